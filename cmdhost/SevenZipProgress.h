#pragma once
// 7-Zip's progress (-bsp1) on its standard output: each report is a short text such as
// "  42% 3 + dir/file.bin", rubbed out again with backspaces before the next. Text that
// ends in a line break instead is 7-Zip's ordinary output and is passed on as it came.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pw::cmd {

class SevenZipProgressReader {
public:
    using OnPercent = std::function<void(std::uint64_t percent, std::string_view file)>;
    using OnText = std::function<void(std::string_view text)>;

    SevenZipProgressReader(OnPercent onPercent, OnText onText);

    void feed(std::string_view bytes);
    // What is left when 7-Zip has ended.
    void finish();

private:
    void endOfReport();

    OnPercent onPercent_;
    OnText onText_;
    std::string pending_;
};

} // namespace pw::cmd
