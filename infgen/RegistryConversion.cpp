#include "infgen/RegistryConversion.h"

#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/PrintedText.h"
#include "shell/TextLines.h"
#include "shell/UserError.h"

#include <string_view>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRegBak = "reg.bak";
constexpr std::string_view kAddRegEnd = "_AddReg]";
constexpr std::string_view kStringsStart = "[Strings]";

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
        throw UserError("The registry file path " + path +
                        " contains a double quote, which cannot be passed to reg2inf.exe; rename the file.");
    return "reg2inf.exe -w -t \"" + path + "\" " + std::string(kRegBak);
}

std::string convertRegistryFile(const fs::path& registryFile, const fs::path& programFolder,
                                CommandRunner& runner, UserInterface& ui)
{
    if (registryFile.empty())
        return {};

    // The tool runs in the program folder, so a relative path would point elsewhere.
    const fs::path source = fs::absolute(registryFile);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        throw UserError("The registry file " + displayPath(source) + " does not exist or is not a file.");
    const std::string commandLine = reg2infCommandLine(source);

    WorkFile regBak(programFolder / kRegBak);
    removeFileIfPresent(regBak.path());
    if (fs::exists(fs::symlink_status(regBak.path(), ec)))
        throw UserError("Cannot delete the old " + displayPath(regBak.path()) +
                        "; it would be taken for the new conversion.");

    try {
        runner.runAndWait(commandLine, WindowMode::Hidden);
    } catch (const UserError& e) {
        throw UserError("reg2inf.exe could not be run to convert " + displayPath(source) + ": " + e.what());
    }
    ui.registryConverted();

    if (!fs::is_regular_file(regBak.path(), ec)) {
        const std::string cause = runner.lastErrorOutput();
        throw UserError("The registry file " + displayPath(source) + " was not converted" +
                        (cause.empty() ? " (reg2inf.exe left no " + std::string(kRegBak) + ")." : ":\n" + cause));
    }
    const std::string text = ansiToUtf8(readFileBytes(regBak.path()), "the converted registry file reg.bak");
    return captureRegistryLines(splitTextLines(text));
}

} // namespace pw
