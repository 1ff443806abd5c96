/*
 * Builds the component INF text line by line into one PrintedText, taking every value from a
 * ComponentInfInput. Small helpers format key lines, join the section lists and print the
 * uninstall registry entries. writeComponentInf calls them in a fixed section order, so the same
 * copy-section list and shortcut list appear in [DefaultInstall], in the pack's own section and,
 * for deletion, in [Uninstall]. destinationDirLine is shared with the scan checks, so the line
 * they compare is the very line written here.
 */
#include "infgen/ComponentInfWriter.h"

#include "infgen/InfWorkFiles.h"
#include "shell/InfString.h"
#include "shell/PrintedText.h"

namespace pw {

namespace {

// Install keys are padded to one column; the prompt sections have spacing of their own.
std::string key(std::string_view name, std::string_view value)
{
    std::string line(name);
    // The name is padded with spaces to 16 characters so the "=" lines up: "OptionDesc" (10
    // characters) gets 6 spaces, then "= " and the value.
    line.resize(16, ' ');
    line += "= ";
    line += value;
    return line;
}

// One print step of lines that each begin with a line break: an empty line first.
std::string eachAfterLineBreak(const std::vector<std::string>& texts)
{
    std::string step;
    // Each text is preceded by kCrLf, so {"a","b"} yields kCrLf a kCrLf b, and an empty vector
    // yields an empty string.
    for (const auto& text : texts) {
        step += kCrLf;
        step += text;
    }
    return step;
}

// The install sections list every shortcut section; a first shortcut without a name
// stands for "no shortcuts", whatever follows it.
std::string shortcutSectionNames(const std::vector<ShortcutTexts>& shortcuts)
{
    // Only the front name is tested, so a later empty name is still joined: names {"A", "", "C"}
    // give "A,,C".
    if (shortcuts.empty() || shortcuts.front().sectionName.empty())
        return {};
    std::string joined = shortcuts.front().sectionName;
    for (std::size_t i = 1; i < shortcuts.size(); ++i)
        joined += "," + shortcuts[i].sectionName;
    return joined;
}

// CopyFiles and DelFiles take every copy section, each followed by a comma.
std::string copySectionList(const std::vector<ScannedFolder>& folders)
{
    std::string joined;
    // Every section, the last included, gets a trailing comma: "x.copyfile" and "y.copyfile" give
    // "x.copyfile,y.copyfile,". No folders give an empty value.
    for (const auto& folder : folders)
        joined += folder.section + ",";
    return joined;
}

// Prints the same seven keys for [DefaultInstall] and for the pack's own section, so both install
// the same copy sections and pass the shortcut section names as UpdateInis.
void printInstallKeys(PrintedText& out, const ComponentInfInput& in, const std::string& copyFiles,
                      const std::string& updateInis)
{
    out.print(key("OptionDesc", in.packName));
    out.print(key("Tip", in.packName));
    out.print(key("Modes", "0,1,2,3"));
    out.print(key("CopyFiles", copyFiles));
    out.print(key("AddReg", in.packName + ".Addreg"));
    out.print(key("UpdateInis", updateInis));
    out.print(key("ProfileItems", ""));
}

std::string uninstallRegistryLine(const std::string& packName, std::string_view valueName, const std::string& data)
{
    // With pack "Foo" and value name "DisplayVersion", this yields
    // HKLM,"%au_un_reg%\Foo","DisplayVersion",,"<data>"; the caller has already passed the name
    // through infStringText.
    return "HKLM,\"%au_un_reg%\\" + packName + "\",\"" + std::string(valueName) + "\",,\"" + data + "\"";
}

void printUninstallRegistration(PrintedText& out, const ComponentInfInput& in, std::string_view beforeUninstall)
{
    // Key and data both use the infStringText forms of name and version; DisplayName is the two
    // joined with no separator between them.
    const std::string n = infStringText(in.packName);
    const std::string version = infStringText(in.packVersion);
    out.print(uninstallRegistryLine(n, "DisplayName", n + version));
    out.print(uninstallRegistryLine(n, "DisplayVersion", version));
    // The command ends in "," + beforeUninstall + "Uninstall", so the AddReg copy (" ") writes ",
    // Uninstall" and the DelReg copy ("") writes ",Uninstall".
    out.print(uninstallRegistryLine(n, "UninstallString",
                                    "%11%\\rundll32.exe advpack.dll,LaunchINFSection %17%\\" +
                                        infStringText(componentInfName(in.packName)) + "," +
                                        std::string(beforeUninstall) + "Uninstall"));
}

} // namespace

std::string destinationDirLine(const ScannedFolder& folder)
{
    // Example: section "App.copyfile", code "10" and target "App" give App.copyfile = 10,"App".
    return folder.section + " = " + folder.code + ",\"" + folder.targetFolder + "\"";
}

std::string writeComponentInf(const ComponentInfInput& in)
{
    const std::string& n = in.packName;
    // Computed once and reused for CopyFiles in both install sections and for DelFiles in
    // [Uninstall], so installing and removing name the same sections.
    const std::string copyFiles = copySectionList(in.folders);
    const std::string shortcutNames = shortcutSectionNames(in.shortcuts);
    // The same converted registry step is printed in both the Addreg and the Delreg sections.
    const std::string registryStep = eachAfterLineBreak(in.registryLines);
    PrintedText out;

    out.print("[Version]");
    out.print("signature=\"$Chicago$\"");
    out.blank(3);

    out.print("[DefaultInstall]");
    printInstallKeys(out, in, copyFiles, shortcutNames);
    out.blank();
    out.print("[Optional Components]");
    out.print(n);
    out.blank(3);

    out.print("[Uninstall]");
    out.print(key("BeginPrompt", "BeginPromptUninstall"));
    out.print(key("EndPrompt", "EndPromptUninstall"));
    out.print(key("DelFiles", copyFiles));
    out.print(key("DelReg", n + ".Delreg"));
    out.print(key("UpdateInis", n + ".ShortCut.Delete," + n + ".Sysoc.Inf"));
    out.print(key("DelDirs", n + ".DelDirs"));
    out.print(key("ProfileItems", ""));
    out.blank(3);

    out.print("[" + n + "]");
    printInstallKeys(out, in, copyFiles, shortcutNames);
    out.blank();
    out.print("[SourceDisksNames.x86]");
    // The single source disk 1 names the inner cabinet; every [SourceDisksFiles] entry below
    // points at it with "=1".
    out.print("1=\"" + infStringText(n) + "ProgramFiles\",\"" + infStringText(innerCabinetName(n)) + "\",,\"i386\"");
    out.blank();
    out.print("[DestinationDirs]");
    for (const auto& folder : in.folders)
        out.print(destinationDirLine(folder));
    out.blank(2);
    out.print("  ");
    out.print("   ");
    out.print("  ");
    out.print("[SourceDisksFiles]");
    // Files are listed by packed name in scan order; checkScanResults keeps packed names distinct
    // when case is ignored.
    for (const auto& folder : in.folders)
        for (const auto& file : folder.files)
            out.print(file.packedName + "=1");
    out.blank(2);
    out.print("  ");
    for (const auto& folder : in.folders) {
        out.blank();
        out.print("[" + folder.section + "]");
        for (const auto& file : folder.files)
            out.print(file.source.filename().string() + "," + file.packedName);
    }
    out.blank(2);
    out.blank(2);

    out.print("[" + n + ".Addreg]");
    out.print(";填为注册表导入信息注册表信息可由reg2inf生成");
    out.blank();
    printUninstallRegistration(out, in, " ");
    out.print(registryStep);
    out.blank();
    std::vector<std::string> shortcutSections;
    for (const auto& shortcut : in.shortcuts)
        shortcutSections.push_back(shortcut.sectionText);
    // Shortcut section texts follow the registry lines in the Addreg section, each one after a
    // line break.
    out.print(eachAfterLineBreak(shortcutSections));
    out.blank(2);

    out.print("[" + n + ".Delreg]");
    out.print(";注册表删除信息注册表信息可由reg2inf生成");
    // DelReg repeats the uninstall entries and the same registry lines, so removal names the same
    // keys that install added.
    printUninstallRegistration(out, in, "");
    out.print(registryStep);
    out.blank();

    out.print("[" + n + ".Sysoc.Inf]");
    // This section and the shortcut removal section are reached only through the UpdateInis key of
    // [Uninstall].
    out.print("%17%\\sysoc.inf, Components," + n + " =*,");
    out.blank(2);

    out.print("[" + n + ".ShortCut.Delete]");
    out.print(";删除快捷方式");
    for (const auto& shortcut : in.shortcuts)
        out.print(std::string(kCrLf) + shortcut.removalLine);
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
    for (const auto& folder : in.folders)
        out.print("%" + folder.code + "%\\" + folder.targetFolder);
    out.blank(2);
    out.blank(2);

    out.print("[Strings]");
    // This is the string the uninstall registry lines refer to as %au_un_reg%.
    out.print("au_un_reg  = \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\"");
    out.blank(2);
    return out.utf8();
}

} // namespace pw
