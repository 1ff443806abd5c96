/*
 * Converts text between iconv encodings, all or nothing, with the ANSI code page named by
 * PACKWRIGHT_CODEPAGE. Failures become UserError texts naming the text and both encodings.
 */
#include "shell/CodePage.h"

#include "shell/UserError.h"
#include "shell/UserText.h"

#include <cerrno>
#include <cstdlib>
#include <iconv.h>

namespace pw {

namespace {

constexpr TextKey kNoEncoding{"text conversion", "no encoding", "这个系统不提供文字编码转换 {1} -> {2}。"};
constexpr TextKey kNoPlace{"text conversion", "no place", "无法把{1}从 {2} 转换为 {3}：其中有 {3} 无法表示的字符。"};
constexpr TextKey kChanged{"text conversion", "changed", "无法把{1}从 {2} 转换为 {3} 而不改变其中的字符。"};
constexpr TextKey kTextOf{"text conversion", "text of", "{1} 的内容"};

} // namespace

std::string textOf(std::string_view fileName)
{
    return say(kTextOf, {fileName});
}

std::string ansiCodePage()
{
    // Unset or empty gives "CP936"; all digits such as "1252" gives "CP1252"; any other value,
    // e.g. "GBK", is used as given.
    const char* env = std::getenv("PACKWRIGHT_CODEPAGE");
    if (env == nullptr || *env == '\0')
        return "CP936";
    std::string value = env;
    if (value.find_first_not_of("0123456789") == std::string::npos)
        return "CP" + value;
    return value;
}

namespace {

class Iconv {
public:
    // iconv_open takes the target first; this constructor takes source then target. An object owns
    // its descriptor and closes it only when opening succeeded.
    Iconv(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

} // namespace

std::string convertText(std::string_view input, const char* from, const char* to, std::string_view what)
{
    Iconv cd(from, to);
    if (!cd.ok())
        throw UserError(say(kNoEncoding, {from, to}));
    std::string out;
    // Starts at four output bytes per input byte plus 16; on E2BIG the buffer doubles and dst is
    // rebuilt from the byte count already written, because resize may move the storage.
    out.resize(input.size() * 4 + 16);
    // iconv takes a char** but only reads through it.
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        size_t r = iconv(cd.get(), &in, &inLeft, &dst, &outLeft);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                size_t used = static_cast<size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            // Any other failure, an invalid or incomplete sequence or a character the target
            // lacks, ends the whole conversion.
            throw UserError(say(kNoPlace, {what, from, to}));
        }
        // A single substitution fails the conversion rather than returning altered text.
        if (r > 0) // iconv counts irreversible (substituted) conversions here
            throw UserError(say(kChanged, {what, from, to}));
    }
    // Trims the buffer to the bytes actually written.
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

std::string utf8ToAnsi(std::string_view utf8, std::string_view what)
{
    const std::string cp = ansiCodePage();
    return convertText(utf8, "UTF-8", cp.c_str(), what);
}

std::string ansiToUtf8(std::string_view ansi, std::string_view what)
{
    const std::string cp = ansiCodePage();
    return convertText(ansi, cp.c_str(), "UTF-8", what);
}

// Runs the real conversion and turns its error into false; the converted text is discarded.
bool representableInAnsi(std::string_view utf8)
{
    try {
        utf8ToAnsi(utf8, "text");
        return true;
    } catch (const UserError&) {
        return false;
    }
}

} // namespace pw
