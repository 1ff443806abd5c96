/*
 * Builds the decoded stream of one folder by wiring its coders into a tree of ByteSources.
 * openFolder starts from the folder's main output. FolderGraph::output builds a coder after
 * resolving each of its inputs, either through a bind pair to another coder's output or to a pack
 * stream read straight from the archive file. Coders are matched to decoders by method id through
 * one shared table, which also supplies readable names for errors. Each coder's result is wrapped
 * in a SizedSource holding the output size the folder declares for that coder.
 */
#include "sfx/core/FolderDecoder.h"

#include "sfx/core/DecodeError.h"
#include "sfx/core/FilterSources.h"
#include "sfx/core/LzmaSources.h"
#include "sfx/core/StreamSources.h"

namespace pw::sfx {

namespace {

// Unknown stands for any id missing from the table.
enum class Method { Copy, Lzma, Lzma2, X86, Bcj2, Arm, ArmThumb, Arm64, Delta, Unknown };

struct MethodId {
    Method method;
    std::vector<uint8_t> id;
    const char* name;
};

// Several methods appear under two ids, and lookups compare whole byte vectors, so a short id
// never matches the first bytes of a longer one.
const std::vector<MethodId>& methodTable()
{
    static const std::vector<MethodId> table = {
        {Method::Copy, {0x00}, "Copy"},
        {Method::Delta, {0x03}, "Delta"},
        {Method::X86, {0x04}, "BCJ"},
        {Method::X86, {0x03, 0x03, 0x01, 0x03}, "BCJ"},
        {Method::Arm, {0x07}, "ARM"},
        {Method::Arm, {0x03, 0x03, 0x05, 0x01}, "ARM"},
        {Method::ArmThumb, {0x08}, "ARMT"},
        {Method::ArmThumb, {0x03, 0x03, 0x07, 0x01}, "ARMT"},
        {Method::Arm64, {0x0A}, "ARM64"},
        {Method::Lzma2, {0x21}, "LZMA2"},
        {Method::Lzma, {0x03, 0x01, 0x01}, "LZMA"},
        {Method::Bcj2, {0x03, 0x03, 0x01, 0x1B}, "BCJ2"},
    };
    return table;
}

Method methodOf(const std::vector<uint8_t>& id)
{
    for (const MethodId& m : methodTable())
        if (m.id == id)
            return m.method;
    return Method::Unknown;
}

// Branch filters take an optional 4-byte little-endian start offset, and no properties means 0.
// Example: bytes 00 10 00 00 give 0x1000.
uint32_t startOffset(const Coder& c)
{
    if (c.props.empty())
        return 0;
    if (c.props.size() != 4)
        throw DecodeError(methodName(c.method) + " has bad properties");
    return uint32_t(c.props[0]) | uint32_t(c.props[1]) << 8 | uint32_t(c.props[2]) << 16 |
           uint32_t(c.props[3]) << 24;
}

class FolderGraph {
public:
    FolderGraph(ArchiveFile& file, const Archive& archive, const Folder& folder, const DecodeLimits& limits)
        : file_(file), archive_(archive), folder_(folder), limits_(limits)
    {
        // Only single-output coders are accepted, which lets output indices double as coder
        // indices. firstInput_ records where each coder's inputs begin in the folder's flat input
        // numbering; coders with 1, 4 and 1 inputs start at 0, 1 and 5.
        for (const Coder& c : folder.coders) {
            if (c.outStreams != 1)
                throw DecodeError("unsupported coder with " + std::to_string(c.outStreams) + " outputs");
            firstInput_.push_back(inputCount_);
            inputCount_ += c.inStreams;
        }
        // Marks coders already built, so a bind-pair cycle or a coder bound twice throws instead
        // of recursing forever.
        used_.assign(folder.coders.size(), false);
    }

    // With one output per coder, output index and coder index coincide.
    std::unique_ptr<ByteSource> output(uint32_t coderIndex)
    {
        if (coderIndex >= folder_.coders.size() || used_[coderIndex])
            throw DecodeError("the archive header is corrupt (coders bound in a loop)");
        used_[coderIndex] = true;
        const Coder& c = folder_.coders[coderIndex];
        std::vector<std::unique_ptr<ByteSource>> inputs;
        for (uint32_t k = 0; k < c.inStreams; ++k)
            inputs.push_back(input(firstInput_[coderIndex] + k));
        // outSizes is indexed by coder, again relying on one output per coder.
        const uint64_t size = folder_.outSizes[coderIndex];
        return std::make_unique<SizedSource>(coder(c, std::move(inputs), size), size);
    }

private:
    std::unique_ptr<ByteSource> input(uint32_t inIndex)
    {
        // A bind pair wins over a packed input that names the same index.
        for (const BindPair& b : folder_.bindPairs)
            if (b.inIndex == inIndex)
                return output(b.outIndex);
        for (size_t k = 0; k < folder_.packedInputs.size(); ++k) {
            if (folder_.packedInputs[k] != inIndex)
                continue;
            // Packed inputs map in order onto consecutive pack streams, starting at the folder's
            // first one.
            const uint32_t pack = folder_.firstPackStream + uint32_t(k);
            if (pack >= archive_.streams.packSizes.size())
                throw DecodeError("the archive header is corrupt (missing pack stream)");
            return std::make_unique<PackedSource>(file_, archive_.packStreamOffset(pack),
                                                  archive_.streams.packSizes[pack]);
        }
        throw DecodeError("the archive header is corrupt (a coder input without data)");
    }

    std::unique_ptr<ByteSource> coder(const Coder& c, std::vector<std::unique_ptr<ByteSource>> inputs, uint64_t size)
    {
        const Method m = methodOf(c.method);
        // BCJ2 takes all of its inputs; every other method needs exactly one.
        if (m == Method::Bcj2)
            return std::make_unique<Bcj2Source>(std::move(inputs), size);
        if (inputs.size() != 1)
            throw DecodeError(methodName(c.method) + " with " + std::to_string(inputs.size()) + " inputs");
        std::unique_ptr<ByteSource> in = std::move(inputs[0]);
        switch (m) {
        case Method::Copy:
            // Copy returns its input unchanged, and the SizedSource around it still bounds the
            // length.
            return in;
        case Method::Lzma:
            return std::make_unique<LzmaSource>(std::move(in), c.props, size, limits_);
        case Method::Lzma2:
            return std::make_unique<Lzma2Source>(std::move(in), c.props, size, limits_);
        case Method::X86:
            return std::make_unique<FilterSource>(std::move(in), std::make_unique<X86Converter>(startOffset(c)));
        case Method::Arm:
            return std::make_unique<FilterSource>(std::move(in), std::make_unique<ArmConverter>(startOffset(c)));
        case Method::ArmThumb:
            return std::make_unique<FilterSource>(std::move(in),
                                                  std::make_unique<ArmThumbConverter>(startOffset(c)));
        case Method::Arm64:
            return std::make_unique<FilterSource>(std::move(in), std::make_unique<Arm64Converter>(startOffset(c)));
        case Method::Delta:
            if (c.props.size() != 1)
                throw DecodeError("Delta has bad properties");
            // The stored byte is the distance minus one, so 0 gives distance 1 and 255 gives 256.
            return std::make_unique<FilterSource>(std::move(in), std::make_unique<DeltaConverter>(c.props[0] + 1u));
        default:
            throw DecodeError("the archive uses the method " + methodName(c.method) +
                              ", which this installer cannot unpack");
        }
    }

    ArchiveFile& file_;
    const Archive& archive_;
    const Folder& folder_;
    const DecodeLimits& limits_;
    std::vector<uint32_t> firstInput_;
    uint32_t inputCount_ = 0;
    std::vector<bool> used_;
};

} // namespace

// Falls back to uppercase hex of the id bytes, so {0x12, 0xAB} gives "12AB", and an empty id gives
// "(empty)".
std::string methodName(const std::vector<uint8_t>& method)
{
    for (const MethodId& m : methodTable())
        if (m.id == method)
            return m.name;
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t b : method) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex.empty() ? std::string("(empty)") : hex;
}

bool methodSupported(const std::vector<uint8_t>& method) { return methodOf(method) != Method::Unknown; }

std::unique_ptr<ByteSource> openFolder(ArchiveFile& file, const Archive& archive, uint32_t folderIndex,
                                       const DecodeLimits& limits)
{
    // at() throws std::out_of_range for a bad folder index rather than DecodeError.
    const Folder& folder = archive.streams.folders.at(folderIndex);
    FolderGraph graph(file, archive, folder, limits);
    return graph.output(folder.mainOutput());
}

} // namespace pw::sfx
