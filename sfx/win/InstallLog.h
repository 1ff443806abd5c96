#pragma once

#include <string>

namespace pw::sfx {

// %TEMP%\<installer name>.log, appended to with a time on each line.
class InstallLog {
public:
    explicit InstallLog(std::wstring path) : path_(std::move(path)) {}
    void line(const std::string& text);
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

} // namespace pw::sfx
