/*
 * Opens the inner archive through the installer module's own 7z reader and reports either the
 * compression methods that reader lacks or why it could not read the headers. InputFile adapts a
 * file stream to the reader's random-access interface. It turns out-of-range or failed reads into
 * DecodeError, and the catch below turns any such exception into the "module cannot read" message.
 */
#include "t13/InnerArchiveMethods.h"

#include "sfx/core/ArchiveReader.h"
#include "sfx/core/DecodeError.h"
#include "sfx/core/FolderDecoder.h"

#include "shell/UserText.h"

#include <fstream>
#include <set>

namespace pw::t13 {

namespace {

constexpr TextKey kTruncated{"t13 messages", "archive truncated", "它不完整"};
constexpr TextKey kUnreadable{"t13 messages", "archive unreadable", "无法读取它"};
constexpr TextKey kUnknownMethods{"t13 messages", "unknown methods", "7-Zip 用 {1} 压缩了程序，安装程序模块无法解压；请用 --sfx 选择能解压的模块。"};
constexpr TextKey kModuleCannotRead{"t13 messages", "module cannot read", "安装程序模块无法读取 7-Zip 生成的压缩包：{1}。"};

class InputFile : public sfx::ArchiveFile {
public:
    explicit InputFile(const std::filesystem::path& path) : in_(path, std::ios::binary), size_(std::filesystem::file_size(path)) {}
    uint64_t size() const override { return size_; }
    void readAt(uint64_t offset, uint8_t* out, size_t size) override
    {
        // Written as size > size_ - offset so that offset + size cannot overflow; e.g. size_ 100,
        // offset 90 and size 20 fail because 20 > 10.
        if (offset > size_ || size > size_ - offset)
            throw sfx::DecodeError(say(kTruncated));
        in_.seekg(std::streamoff(offset));
        in_.read(reinterpret_cast<char*>(out), std::streamsize(size));
        if (!in_)
            throw sfx::DecodeError(say(kUnreadable));
    }

private:
    std::ifstream in_;
    uint64_t size_;
};

} // namespace

std::optional<std::string> innerArchiveMethodProblem(const std::filesystem::path& innerArchive)
{
    try {
        InputFile file(innerArchive);
        const sfx::Archive archive = sfx::readArchive(file, 0);
        // A set drops methods that several folders share and keeps the names sorted, so the
        // message lists each one once in a fixed order.
        std::set<std::string> unknown;
        for (const sfx::Folder& folder : archive.streams.folders)
            for (const sfx::Coder& coder : folder.coders)
                if (!sfx::methodSupported(coder.method))
                    unknown.insert(sfx::methodName(coder.method));
        if (unknown.empty())
            return std::nullopt;
        std::string names;
        for (const std::string& name : unknown)
            names += (names.empty() ? "" : ", ") + name;
        return say(kUnknownMethods, {names});
    } catch (const std::exception& e) {
        return say(kModuleCannotRead, {e.what()});
    }
}

} // namespace pw::t13
