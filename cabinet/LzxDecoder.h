#pragma once
// Decodes one folder of LZX data, a frame (one data block: 32,768 bytes of output, the
// folder's last maybe fewer) at a time. Memory is the window plus one frame.
//
// Stricter than the format needs in one way: a match or a block's bits must not run past
// the end of their frame, as every frame is coded on its own in a cabinet.
#include "cabinet/LzxBitInput.h"
#include "cabinet/LzxDecodeTable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pw::cab {

class LzxDecoder {
public:
    static constexpr std::size_t kFrameSize = 32768;

    // windowBits 15..21; throws CabinetFormatError otherwise.
    explicit LzxDecoder(int windowBits);

    // `compressed` is one frame's data; `frameSize` its output size (1..32768, 32768 for
    // all but the last). The result stays valid until the next call. Throws
    // CabinetFormatError.
    std::span<const std::uint8_t> decodeFrame(std::span<const std::uint8_t> compressed, std::size_t frameSize);

private:
    enum class BlockType { None = 0, Verbatim = 1, Aligned = 2, Stored = 3 };

    void readBlockHeader();
    void readLengths(LzxDecodeTable& pretreeScratch, std::uint8_t* lengths, std::size_t first, std::size_t end);
    void decodeCompressed(std::size_t count);
    void copyStored(std::size_t count);
    std::uint32_t matchOffset(std::uint32_t slot);
    void undoCallTranslation(std::uint64_t frameStart);

    std::uint32_t windowSize_;
    std::uint32_t positionSlots_;
    std::vector<std::uint8_t> window_;
    std::vector<std::uint8_t> frame_;
    std::uint64_t produced_ = 0; // folder bytes decoded so far
    std::uint32_t windowPos_ = 0;

    LzxBitInput in_;
    bool headerRead_ = false;
    std::uint32_t translationSize_ = 0; // 0: no call translation
    bool framesEnded_ = false;

    BlockType blockType_ = BlockType::None;
    std::uint32_t blockLength_ = 0;
    std::uint32_t blockRemaining_ = 0;
    bool storedMode_ = false; // reading a stored block's bytes
    std::size_t storedPos_ = 0;
    bool padPending_ = false;
    std::uint32_t r0_ = 1, r1_ = 1, r2_ = 1;

    std::vector<std::uint8_t> mainLengths_;
    std::vector<std::uint8_t> lengthLengths_;
    LzxDecodeTable pretree_{6, "pretree"};
    LzxDecodeTable main_{11, "main tree"};
    LzxDecodeTable length_{9, "length tree"};
    LzxDecodeTable aligned_{7, "aligned offset tree"};
};

} // namespace pw::cab
