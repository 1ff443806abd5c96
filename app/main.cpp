// One executable: no arguments starts the wizard (from its module), a subcommand runs
// the same engine headless. Each subcommand owns its parsing; shell/SubcommandBoundary
// turns its failures into a message and an exit status, alike for all of them.
#include "cabinet/MakecabCommand.h"
#include "cmdhost/CmdCommand.h"
#include "infgen/InfCommand.h"
#include "regconv/Reg2infCommand.h"
#include "app/WizardModule.h"
#include "shell/CommandLineLanguage.h"
#include "shell/CommandLineTexts.h"
#include "shell/LanguageFiles.h"
#include "shell/ProgramFolder.h"
#include "shell/ProjectDocument.h"
#include "t13/T13Command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const pw::TextKey kUsage{
    "command line", "usage",
    "用法：packwright [COMMAND [ARGS...] | PROJECT.pwproj]\n"
    "\n"
    "不带命令时启动向导；给出项目文件时在该项目上启动。\n"
    "命令：\n"
    "  inf      按参数或项目文件生成 INF 整合包\n"
    "  t13      生成 T-13 整合包（7-Zip 自解压安装程序）\n"
    "  makecab  制作 CAB 文件，和 makecab.exe 一样（/f DIRECTIVES 或 SOURCE [DEST]）\n"
    "  reg2inf  把 .reg 导出文件转换为 INF 的 AddReg 行（-w -t IN.reg OUT）\n"
    "  cmd      运行生成的 Windows 命令行或批处理文件\n"
    "\n"
    "运行“packwright COMMAND --help”查看一个命令的选项。\n"};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return pw::runWizardModule(argc, argv, {});
    const std::string command = argv[1];
    // how the desktop entry opens a project file
    if (argc == 2 && command.size() > pw::kProjectExtension.size() && command.ends_with(pw::kProjectExtension))
        return pw::runWizardModule(1, argv, command);
    pw::useCommandLineLanguage(pw::languageFolder(pw::programFolder()));
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "inf")
        return pw::runInfCommand(args);
    if (command == "makecab")
        return pw::runMakecabCommand(args);
    if (command == "reg2inf")
        return pw::runReg2infCommand(args);
    if (command == "t13")
        return pw::runT13Command(args);
    if (command == "cmd")
        return pw::runCmdCommand(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(pw::say(kUsage).c_str(), stdout);
        return 0;
    }
    std::fprintf(stderr, "%s\n\n%s", pw::say(pw::clitext::kUnknownCommand, {command}).c_str(), pw::say(kUsage).c_str());
    return 2;
}
