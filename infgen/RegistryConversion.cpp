/*
 * Runs reg2inf.exe on the project's registry export and lifts the AddReg lines out of the reg.bak
 * it leaves in the program folder. convertRegistryFile checks the source and removes any old
 * reg.bak, so a stale file cannot pass for this run's result. It then runs the tool hidden and
 * reads reg.bak from the ANSI code page. The WorkFile guard deletes reg.bak on every way out.
 */
#include "infgen/RegistryConversion.h"

#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/PrintedText.h"
#include "shell/TextLines.h"
#include "shell/UserError.h"
#include "shell/UserText.h"

#include <string_view>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRegBak = "reg.bak";
constexpr std::string_view kAddRegEnd = "_AddReg]";
constexpr std::string_view kStringsStart = "[Strings]";

constexpr TextKey kPathHoldsQuote{"registry conversion", "path holds quote", "注册表文件的路径 {1} 含有双引号，无法传给 reg2inf.exe；请给文件改名。"};
constexpr TextKey kNotAFile{"registry conversion", "not a file", "注册表文件 {1} 不存在或不是文件。"};
constexpr TextKey kOldRegBak{"registry conversion", "old reg.bak", "无法删除旧的 {1}；它会被当作这次转换的结果。"};
constexpr TextKey kCannotRun{"registry conversion", "cannot run", "无法运行 reg2inf.exe 来转换 {1}：{2}"};
constexpr TextKey kNotConverted{"registry conversion", "not converted", "注册表文件 {1} 没有转换成功：\n{2}"};
constexpr TextKey kNoRegBak{"registry conversion", "no reg.bak", "注册表文件 {1} 没有转换成功（reg2inf.exe 没有留下 {2}）。"};
constexpr TextKey kWhatRegBak{"registry conversion", "what reg.bak", "转换后的注册表文件 reg.bak"};

// reg.bak is a work file: it goes when the step ends, however it ends.
class WorkFile {
public:
    explicit WorkFile(fs::path path) : path_(std::move(path)) {}
    ~WorkFile() { removeFileIfPresent(path_); }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

std::string captureRegistryLines(const std::vector<std::string>& regBakLines)
{
    std::string captured;
    bool capturing = false;
    // Test order matters: the [Strings] test stops capture before that line is added, and the
    // _AddReg] line itself is never captured. For example, "[X_AddReg]", "a", "b", "[Strings]"
    // give CR LF a CR LF b.
    for (const std::string& line : regBakLines) {
        if (line.starts_with(kStringsStart))
            capturing = false;
        if (capturing) {
            captured += kCrLf;
            captured += line;
        }
        if (line.ends_with(kAddRegEnd))
            capturing = true;
    }
    return captured;
}

std::string reg2infCommandLine(const fs::path& registryFile)
{
    const std::string path = registryFile.string();
    // A Windows command line has no way to quote a double quote inside a quoted argument.
    if (path.find('"') != std::string::npos)
        throw UserError(say(kPathHoldsQuote, {path}));
    // The tool gets -w -t, the quoted absolute source path and the bare name reg.bak.
    return "reg2inf.exe -w -t \"" + path + "\" " + std::string(kRegBak);
}

std::string convertRegistryFile(const fs::path& registryFile, const fs::path& programFolder,
                                CommandRunner& runner, UserInterface& ui)
{
    // Without a registry file there are no registry lines, and the tool never runs.
    if (registryFile.empty())
        return {};

    // The tool runs in the program folder, so a relative path would point elsewhere.
    const fs::path source = fs::absolute(registryFile);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        throw UserError(say(kNotAFile, {displayPath(source)}));
    const std::string commandLine = reg2infCommandLine(source);

    WorkFile regBak(programFolder / kRegBak);
    removeFileIfPresent(regBak.path());
    // symlink_status also sees a dangling link or a folder at that path, since either would stand
    // where the output is looked for.
    if (fs::exists(fs::symlink_status(regBak.path(), ec)))
        throw UserError(say(kOldRegBak, {displayPath(regBak.path())}));

    try {
        runner.runAndWait(commandLine, WindowMode::Hidden);
    } catch (const UserError& e) {
        // Only a runner UserError is rewrapped to name the registry file; other exceptions pass
        // through.
        throw UserError(say(kCannotRun, {displayPath(source), e.what()}));
    }
    ui.registryConverted();

    // Success is judged by reg.bak existing. The runner's error output, when present, becomes the
    // message.
    if (!fs::is_regular_file(regBak.path(), ec)) {
        const std::string cause = runner.lastErrorOutput();
        throw UserError(cause.empty() ? say(kNoRegBak, {displayPath(source), kRegBak})
                                      : say(kNotConverted, {displayPath(source), cause}));
    }
    const std::string text = ansiToUtf8(readFileBytes(regBak.path()), say(kWhatRegBak));
    return captureRegistryLines(splitTextLines(text));
}

} // namespace pw
