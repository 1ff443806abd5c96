#include "infgen/ComponentInfWriter.h"

#include "shell/InfString.h"
#include "shell/PrintedText.h"

namespace pw {

namespace {

// Install keys are padded to one column; the prompt sections have spacing of their own.
std::string key(std::string_view name, std::string_view value)
{
    std::string line(name);
    line.resize(16, ' ');
    line += "= ";
    line += value;
    return line;
}

void printAll(PrintedText& out, const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        out.print(line);
}

// One print step of lines that each begin with a line break: an empty line first.
std::string eachAfterLineBreak(const std::vector<std::string>& texts)
{
    std::string step;
    for (const auto& text : texts) {
        step += kCrLf;
        step += text;
    }
    return step;
}

std::string joinedNames(const std::vector<std::string>& names)
{
    if (names.empty() || names.front().empty())
        return {};
    std::string joined = names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
        joined += "," + names[i];
    return joined;
}

void printInstallKeys(PrintedText& out, const ComponentInfInput& in, const std::string& updateInis)
{
    out.print(key("OptionDesc", in.packName));
    out.print(key("Tip", in.packName));
    out.print(key("Modes", "0,1,2,3"));
    out.print(key("CopyFiles", in.copyFilesList));
    out.print(key("AddReg", in.packName + ".Addreg"));
    out.print(key("UpdateInis", updateInis));
    out.print(key("ProfileItems", ""));
}

std::string uninstallRegistryLine(const std::string& packName, std::string_view valueName, const std::string& data)
{
    return "HKLM,\"%au_un_reg%\\" + packName + "\",\"" + std::string(valueName) + "\",,\"" + data + "\"";
}

void printUninstallRegistration(PrintedText& out, const ComponentInfInput& in, std::string_view beforeUninstall)
{
    const std::string n = infStringText(in.packName);
    const std::string version = infStringText(in.packVersion);
    out.print(uninstallRegistryLine(n, "DisplayName", n + version));
    out.print(uninstallRegistryLine(n, "DisplayVersion", version));
    out.print(uninstallRegistryLine(n, "UninstallString",
                                    "%11%\\rundll32.exe advpack.dll,LaunchINFSection %17%\\" + n + ".inf," +
                                        std::string(beforeUninstall) + "Uninstall"));
}

} // namespace

ComponentInfInput componentInfInputFrom(const std::string& packName, const std::string& packVersion,
                                        const GenerationWorkLists& lists,
                                        std::vector<std::string> registryLines, ShortcutInfTexts shortcuts)
{
    ComponentInfInput input;
    input.packName = packName;
    input.packVersion = packVersion;
    input.copyFilesList = lists.copyFilesList();
    input.destinationDirLines = lists.destinationDirLines;
    input.sourceFileLines = lists.sourceFileLines;
    input.copySectionLines = lists.copySectionLines;
    input.folderPathLines = lists.folderPathLines;
    input.registryLines = std::move(registryLines);
    input.shortcuts = std::move(shortcuts);
    return input;
}

std::string componentInfFileName(const std::string& packName)
{
    return packName + ".inf";
}

std::string writeComponentInf(const ComponentInfInput& in)
{
    const std::string& n = in.packName;
    const std::string shortcutNames = joinedNames(in.shortcuts.sectionNames);
    const std::string registryStep = eachAfterLineBreak(in.registryLines);
    PrintedText out;

    out.print("[Version]");
    out.print("signature=\"$Chicago$\"");
    out.blank(3);

    out.print("[DefaultInstall]");
    printInstallKeys(out, in, shortcutNames);
    out.blank();
    out.print("[Optional Components]");
    out.print(n);
    out.blank(3);

    out.print("[Uninstall]");
    out.print(key("BeginPrompt", "BeginPromptUninstall"));
    out.print(key("EndPrompt", "EndPromptUninstall"));
    out.print(key("DelFiles", in.copyFilesList));
    out.print(key("DelReg", n + ".Delreg"));
    out.print(key("UpdateInis", n + ".ShortCut.Delete," + n + ".Sysoc.Inf"));
    out.print(key("DelDirs", n + ".DelDirs"));
    out.print(key("ProfileItems", ""));
    out.blank(3);

    out.print("[" + n + "]");
    printInstallKeys(out, in, shortcutNames);
    out.blank();
    out.print("[SourceDisksNames.x86]");
    out.print("1=\"" + infStringText(n) + "ProgramFiles\",\"" + infStringText(n) + ".cab\",,\"i386\"");
    out.blank();
    out.print("[DestinationDirs]");
    printAll(out, in.destinationDirLines);
    out.blank(2);
    out.print("  ");
    out.print("   ");
    out.print("  ");
    out.print("[SourceDisksFiles]");
    printAll(out, in.sourceFileLines);
    out.blank(2);
    out.print("  ");
    printAll(out, in.copySectionLines);
    out.blank(2);
    out.blank(2);

    out.print("[" + n + ".Addreg]");
    out.print(";填为注册表导入信息注册表信息可由reg2inf生成");
    out.blank();
    printUninstallRegistration(out, in, " ");
    out.print(registryStep);
    out.blank();
    out.print(eachAfterLineBreak(in.shortcuts.sectionTexts));
    out.blank(2);

    out.print("[" + n + ".Delreg]");
    out.print(";注册表删除信息注册表信息可由reg2inf生成");
    printUninstallRegistration(out, in, "");
    out.print(registryStep);
    out.blank();

    out.print("[" + n + ".Sysoc.Inf]");
    out.print("%17%\\sysoc.inf, Components," + n + " =*,");
    out.blank(2);

    out.print("[" + n + ".ShortCut.Delete]");
    out.print(";删除快捷方式");
    for (const auto& line : in.shortcuts.removalLines)
        out.print(std::string(kCrLf) + line);
    out.blank(4);

    out.print("[BeginPromptUninstall]");
    out.print("Prompt     =\"准备卸载" + infStringText(n) + "?\"");
    out.print("ButtonType = YESNO");
    out.print("Title      = " + n);
    out.blank(2);

    out.print("[EndPromptUninstall]");
    out.print("Prompt     =\"成功卸载" + infStringText(n) + "!\"");
    out.print("Title      =" + n);
    out.blank(2);

    out.print("[" + n + ".DelDirs]");
    printAll(out, in.folderPathLines);
    out.blank(2);
    out.blank(2);

    out.print("[Strings]");
    out.print("au_un_reg  = \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\"");
    out.blank(2);
    return out.utf8();
}

} // namespace pw
