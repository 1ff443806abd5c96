#pragma once
// One iconv conversion kept open for many small pieces of text (the lines of a file),
// where convertText opens one per call. A piece that does not convert is reported with
// the offset of the first byte that failed, so that a message can name the line and
// show the bytes; nothing is ever substituted.
#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

class TextConverter {
public:
    // iconv encoding names; throws UserError when this system lacks the pair.
    TextConverter(std::string from, std::string to);
    ~TextConverter();
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    // Replaces `out` with the converted piece and returns true, or returns false with
    // `badOffset` at the first byte of `in` that has no conversion (or starts a
    // sequence cut off by the end of the piece). Every piece starts afresh.
    bool convert(std::string_view in, std::string& out, std::size_t& badOffset);

    const std::string& from() const { return from_; }
    const std::string& to() const { return to_; }

private:
    std::string from_;
    std::string to_;
    void* cd_;
};

// Up to `limit` bytes as two-digit hex numbers apart, e.g. "C3 28", for messages.
std::string hexBytesText(std::string_view bytes, std::size_t limit = 4);

} // namespace pw
