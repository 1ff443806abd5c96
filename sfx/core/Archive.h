#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pw::sfx {

struct Coder {
    std::vector<uint8_t> method;
    uint32_t inStreams = 1;
    uint32_t outStreams = 1;
    std::vector<uint8_t> props;
};

struct BindPair {
    uint32_t inIndex;  // a coder's input...
    uint32_t outIndex; // ...fed by this coder output
};

struct Folder {
    std::vector<Coder> coders;
    std::vector<BindPair> bindPairs;
    std::vector<uint32_t> packedInputs; // coder inputs read from pack streams, in pack order
    std::vector<uint64_t> outSizes;     // one per coder output
    uint32_t firstPackStream = 0;
    bool hasCrc = false;
    uint32_t crc = 0;

    uint32_t mainOutput() const;
    uint64_t size() const { return outSizes[mainOutput()]; }
};

struct Substream {
    uint64_t size = 0;
    bool hasCrc = false;
    uint32_t crc = 0;
};

struct StreamsInfo {
    uint64_t packPos = 0;
    std::vector<uint64_t> packSizes;
    std::vector<Folder> folders;
    std::vector<uint32_t> substreamCounts; // per folder
    std::vector<Substream> substreams;     // all folders, in order
};

struct Entry {
    std::u16string name;
    bool hasStream = true;
    bool isFolder = false;
    bool isAnti = false;
    bool hasAttributes = false;
    uint32_t attributes = 0;
    bool hasMTime = false;
    uint64_t mtime = 0; // FILETIME
};

struct Archive {
    uint64_t start = 0; // file offset of the signature header
    StreamsInfo streams;
    std::vector<Entry> entries;

    uint64_t packStreamOffset(uint32_t index) const;
};

} // namespace pw::sfx
