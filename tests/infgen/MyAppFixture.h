/*
 * Creates the worked example on disk and holds the exact texts the inf command must write for it,
 * along with helpers that join and split CR LF lines. makeMyApp fills soft/MyApp inside a test's
 * TempDir and returns that folder, which the tests pass as --source. The expected INF and Entries
 * texts are kept as lists of UTF-8 lines joined by crlfLines, and the tests convert them to CP936
 * before comparing. The empty and space-only lines are part of the expected output and must be
 * kept exactly as written.
 */
#pragma once
// The worked example: MyApp with app.exe and readme.txt, and bin/x.dll, made fresh on
// disk for each test, and the texts it must give.
#include "support/TempDir.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace pwtest {

inline std::filesystem::path makeMyApp(const TempDir& dir)
{
    // The folder must be named MyApp: the expected texts name MyApp.copyfile and
    // MyApp.bin.copyfile after this folder and its bin subfolder.
    const auto root = dir / "soft" / "MyApp";
    writeFile(root / "app.exe", "MZ app");
    writeFile(root / "readme.txt", "read me\r\n");
    writeFile(root / "bin" / "x.dll", "MZ dll");
    return root;
}

// Joins lines with CR LF after each, as the files hold them.
inline std::string crlfLines(std::initializer_list<const char*> lines)
{
    // Every line, the last included, is followed by CR LF, so {"a", ""} gives "a\r\n\r\n" and an
    // empty list gives an empty string.
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

inline std::string expectedMyAppInf()
{
    // This is the INF for --name MyApp --version 1.0 with the default code 16422 and no shortcuts.
    // Each folder gets its own .copyfile section and DestinationDirs entry, and each file gets a
    // disk name made of its path from MyApp joined with underscores, as in MyApp_bin_x.dll.
    return crlfLines({
        "[Version]",
        "signature=\"$Chicago$\"",
        "",
        "",
        "",
        "[DefaultInstall]",
        "OptionDesc      = MyApp",
        "Tip             = MyApp",
        "Modes           = 0,1,2,3",
        "CopyFiles       = MyApp.copyfile,MyApp.bin.copyfile,",
        "AddReg          = MyApp.Addreg",
        "UpdateInis      = ",
        "ProfileItems    = ",
        "",
        "[Optional Components]",
        "MyApp",
        "",
        "",
        "",
        "[Uninstall]",
        "BeginPrompt     = BeginPromptUninstall",
        "EndPrompt       = EndPromptUninstall",
        "DelFiles        = MyApp.copyfile,MyApp.bin.copyfile,",
        "DelReg          = MyApp.Delreg",
        "UpdateInis      = MyApp.ShortCut.Delete,MyApp.Sysoc.Inf",
        "DelDirs         = MyApp.DelDirs",
        "ProfileItems    = ",
        "",
        "",
        "",
        "[MyApp]",
        "OptionDesc      = MyApp",
        "Tip             = MyApp",
        "Modes           = 0,1,2,3",
        "CopyFiles       = MyApp.copyfile,MyApp.bin.copyfile,",
        "AddReg          = MyApp.Addreg",
        "UpdateInis      = ",
        "ProfileItems    = ",
        "",
        "[SourceDisksNames.x86]",
        "1=\"MyAppProgramFiles\",\"MyApp.cab\",,\"i386\"",
        "",
        "[DestinationDirs]",
        "MyApp.copyfile = 16422,\"MyApp\"",
        "MyApp.bin.copyfile = 16422,\"MyApp\\bin\"",
        "",
        "",
        "  ",
        "   ",
        "  ",
        "[SourceDisksFiles]",
        "MyApp_app.exe=1",
        "MyApp_readme.txt=1",
        "MyApp_bin_x.dll=1",
        "",
        "",
        "  ",
        "",
        "[MyApp.copyfile]",
        "app.exe,MyApp_app.exe",
        "readme.txt,MyApp_readme.txt",
        "",
        "[MyApp.bin.copyfile]",
        "x.dll,MyApp_bin_x.dll",
        "",
        "",
        "",
        "",
        "[MyApp.Addreg]",
        ";填为注册表导入信息注册表信息可由reg2inf生成",
        "",
        "HKLM,\"%au_un_reg%\\MyApp\",\"DisplayName\",,\"MyApp1.0\"",
        "HKLM,\"%au_un_reg%\\MyApp\",\"DisplayVersion\",,\"1.0\"",
        "HKLM,\"%au_un_reg%\\MyApp\",\"UninstallString\",,\"%11%\\rundll32.exe advpack.dll,LaunchINFSection "
        "%17%\\MyApp.inf, Uninstall\"",
        "",
        "",
        "",
        "",
        "",
        "[MyApp.Delreg]",
        ";注册表删除信息注册表信息可由reg2inf生成",
        "HKLM,\"%au_un_reg%\\MyApp\",\"DisplayName\",,\"MyApp1.0\"",
        "HKLM,\"%au_un_reg%\\MyApp\",\"DisplayVersion\",,\"1.0\"",
        "HKLM,\"%au_un_reg%\\MyApp\",\"UninstallString\",,\"%11%\\rundll32.exe advpack.dll,LaunchINFSection "
        "%17%\\MyApp.inf,Uninstall\"",
        "",
        "",
        "[MyApp.Sysoc.Inf]",
        "%17%\\sysoc.inf, Components,MyApp =*,",
        "",
        "",
        "[MyApp.ShortCut.Delete]",
        ";删除快捷方式",
        "",
        "",
        "",
        "",
        "[BeginPromptUninstall]",
        "Prompt     =\"准备卸载MyApp?\"",
        "ButtonType = YESNO",
        "Title      = MyApp",
        "",
        "",
        "[EndPromptUninstall]",
        "Prompt     =\"成功卸载MyApp!\"",
        "Title      =MyApp",
        "",
        "",
        "[MyApp.DelDirs]",
        "%16422%\\MyApp",
        "%16422%\\MyApp\\bin",
        "",
        "",
        "",
        "",
        "[Strings]",
        "au_un_reg  = \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\"",
        "",
        "",
    });
}

// Everything after the builddate line of the Entries file without advanced files.
inline std::string expectedMyAppEntriesAfterDate()
{
    // The description and version come from --version 1.0; website stays empty when no --website
    // is given.
    return crlfLines({
        "description=MyApp 1.0 整合包",
        "title=MyApp",
        "version=1.0",
        "website=",
        "",
        "[sysoc]",
        "MyApp=ocgen.dll,OcEntry,MyApp.inf,HIDE,7",
        "",
        "[dosnet_files]",
        "d1,MyApp.inf",
        "d1,MyApp.cab",
        "",
        "[txtsetup_files]",
        "MyApp.inf = 100,,,,,,,20,0,0",
        "MyApp.cab = 100,,,,,,_x,,3,3",
        "",
        "[i386_compress]",
        "rvmtemp\\extracted\\MyApp.inf",
        "",
        "",
    });
}

// Splits a text with CR LF line ends into its lines (a last line without one included).
inline std::vector<std::string> splitCrlf(const std::string& text)
{
    // Each CR LF ends a line, so "a\r\n\r\nb" gives a, an empty line and b; a text ending in CR LF
    // gives no empty last line, and an empty text gives no lines at all.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace pwtest
