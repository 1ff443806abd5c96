#pragma once
// Generated text files are made of print steps: each step writes its text and then
// CR LF, so a text that itself begins with CR LF yields an empty line first. The
// layouts of the INF and INI files count on exactly this, so writers build them here.
#include <string>
#include <string_view>

namespace pw {

inline constexpr std::string_view kCrLf = "\r\n";

class PrintedText {
public:
    // One print step: the text, then CR LF.
    void print(std::string_view text = {})
    {
        text_ += text;
        text_ += kCrLf;
    }
    // `count` empty lines.
    void blank(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            text_ += kCrLf;
    }
    const std::string& utf8() const { return text_; }

private:
    std::string text_;
};

} // namespace pw
