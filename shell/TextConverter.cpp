/*
 * Wraps one iconv descriptor, opened in the constructor and closed in the destructor, so that many
 * pieces reuse it. convert resets the descriptor's state, converts into a buffer that grows as
 * needed, and reports a failure with an offset instead of substituting. hexBytesText formats
 * failing bytes for a message.
 */
#include "shell/TextConverter.h"

#include "shell/UserError.h"
#include "shell/UserText.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace pw {

namespace {

iconv_t handle(void* cd)
{
    return static_cast<iconv_t>(cd);
}

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

constexpr TextKey kNoEncoding{"text conversion", "no encoding", "这个系统不提供文字编码转换 {1} -> {2}。"};

} // namespace

TextConverter::TextConverter(std::string from, std::string to)
    : from_(std::move(from)), to_(std::move(to)), cd_(iconv_open(to_.c_str(), from_.c_str()))
{
    // When opening fails the object is never constructed, so the destructor only ever closes an
    // open descriptor.
    if (handle(cd_) == kNoHandle)
        throw UserError(say(kNoEncoding, {from_, to_}));
}

TextConverter::~TextConverter()
{
    iconv_close(handle(cd_));
}

bool TextConverter::convert(std::string_view in, std::string& out, std::size_t& badOffset)
{
    // All-null arguments return the descriptor to its initial state, so nothing left by an earlier
    // failed piece carries over.
    iconv(handle(cd_), nullptr, nullptr, nullptr, nullptr);
    // The first guess is twice the input plus 16, so a 10-byte piece starts with 36 bytes; E2BIG
    // below doubles it.
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    for (;;) {
        const std::size_t r = iconv(handle(cd_), srcLeft > 0 ? &src : nullptr, &srcLeft, &dst, &dstLeft);
        if (r == static_cast<std::size_t>(-1) && errno == E2BIG) {
            // The written length is kept as an offset because resize may move the buffer's
            // storage.
            const std::size_t used = static_cast<std::size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        if (r == static_cast<std::size_t>(-1)) { // EILSEQ, or EINVAL: cut off at the end
            badOffset = static_cast<std::size_t>(src - in.data());
            return false;
        }
        if (r > 0) { // iconv substituted somewhere, without saying where
            badOffset = 0;
            return false;
        }
        break;
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return true;
}

std::string hexBytesText(std::string_view bytes, std::size_t limit)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(bytes[i]));
        if (!text.empty())
            text += ' ';
        text += buf;
    }
    return text;
}

} // namespace pw
