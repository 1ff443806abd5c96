/*
 * Reads the `packwright t13` arguments into a `CommandLine` in a single left-to-right pass.
 * `--project` may only come first; it loads a saved package and output, which later flags then
 * replace or extend. Each problem throws `UsageError` with a text from the keys below.
 */
#include "t13/T13CommandLine.h"

#include "t13/T13ProjectFile.h"
#include "shell/UsageError.h"
#include "shell/UserText.h"

namespace pw::t13 {

// The usage text is printed for `--help`, and `T13Command.cpp` also passes it to `runSubcommand`.
const TextKey kUsage{
    "t13 command line", "usage",
    "用法：packwright t13 [--project FILE.pwproj]\n"
    "                      --name NAME --version VERSION [--extract-path PATH]\n"
    "                      --program PATH [--program PATH ...] [--run COMMAND ...]\n"
    "                      [--target nlite|rvmi] [--no-compression] [--sfx FILE]\n"
    "                      -o FILE.7z [--overwrite] [--progress] [--save-project FILE.pwproj]\n"
    "\n"
    "制作 T-13 整合包：Windows XP 安装程序从 svcpack.inf 运行的 7-Zip 自解压安装程序\n"
    "SVCPACK\\NAME.exe 和它的 Entries.ini，一起打包为 FILE.7z。\n"
    "\n"
    "  --project FILE       从保存的项目开始（必须是第一个参数）；其后的参数修改它：\n"
    "                       --name 等替换其值，--program 和 --run 添加行，-o 替换输出\n"
    "  --name NAME          软件名；安装程序为 NAME.exe\n"
    "  --version VERSION    软件版本，写入 Entries.ini\n"
    "  --extract-path PATH  安装程序在 Windows 上的解压位置（如 %TEMP%\\App）\n"
    "  --program PATH       要放进安装程序的文件夹（其内容）或文件；可重复，按顺序\n"
    "  --run COMMAND        安装程序解压后运行的命令；可重复\n"
    "  --target nlite|rvmi  Entries.ini 所针对的整合工具（默认 nlite）\n"
    "  --no-compression     只存储程序，不压缩（级别 0）\n"
    "  --sfx FILE           使用 Packwright 自带的 7zs.sfx 以外的安装程序 SFX 模块\n"
    "                       （例如修改版 7-Zip 模块“7z SFX Modified”）\n"
    "  -o FILE.7z           要生成的整合包\n"
    "  --overwrite          FILE.7z 已存在时替换它\n"
    "  --save-project FILE  把这些参数描述的项目写入文件，不生成整合包\n"
    "  --progress           即使标准错误输出不是终端也打印进度行\n"
    "                       （在终端上总是显示一行进度）\n"
    "\n"
    "退出状态：只有生成了整合包时为 0；被 Ctrl-C / SIGTERM 取消时为 130 / 143\n"
    "（这次运行的东西不会留下）。\n"};

namespace {

// The `{1}` in these texts is filled by `say` with the flag or value that was refused.
constexpr TextKey kNeedsValue{"t13 command line", "needs value", "{1} 需要一个值。"};
constexpr TextKey kProjectFirst{"t13 command line", "project first", "--project 必须在所有其他参数之前，其后的参数修改它的项目。"};
constexpr TextKey kNeedsFile{"t13 command line", "needs file", "{1} 需要一个文件。"};
constexpr TextKey kTarget{"t13 command line", "target", "--target 只能是 nlite 或 rvmi，不能是“{1}”。"};
constexpr TextKey kUnknownOption{"t13 command line", "unknown option", "未知的选项“{1}”。"};
constexpr TextKey kOutputRequired{"t13 command line", "output required", "必须给出 -o FILE.7z：它指定要生成的整合包。"};

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Advances `i` past the value, so the value is never read as a flag. For `["--name"]`, `i
        // + 1 = 1` is not below `size() = 1`, so it throws. An empty value is accepted, except
        // where a branch checks for it.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(say(kNeedsValue, {flag}));
            return args[++i];
        };
        // Help does not stop the loop, so an unknown flag after `--help` still throws.
        if (flag == "--help" || flag == "-h")
            line.help = true;
        else if (flag == "--project") {
            // Requiring index 0 lets the loaded package replace `line.package` without losing
            // earlier flags. A second `--project` also fails here.
            if (i != 0)
                throw UsageError(say(kProjectFirst));
            const std::string& file = value();
            if (file.empty())
                throw UsageError(say(kNeedsFile, {"--project"}));
            ProjectFile loaded = loadProject(file);
            line.package = std::move(loaded.package);
            // The project's output stands until a later `-o` replaces it.
            line.output = loaded.output.string();
        } else if (flag == "--save-project") {
            line.saveProject = value();
            if (line.saveProject.empty())
                throw UsageError(say(kNeedsFile, {"--save-project"}));
        }
        else if (flag == "--name")
            line.package.name = value();
        else if (flag == "--version")
            line.package.version = value();
        else if (flag == "--extract-path")
            line.package.extractPath = value();
        else if (flag == "--program")
            line.package.programs.push_back(value());
        else if (flag == "--run")
            line.package.runCommands.push_back(value());
        else if (flag == "--target") {
            // Only the exact lowercase words are accepted; `NLite` is refused.
            const std::string& target = value();
            if (target == "nlite")
                line.package.target = Target::NLite;
            else if (target == "rvmi")
                line.package.target = Target::Rvmi;
            else
                throw UsageError(say(kTarget, {target}));
        } else if (flag == "--no-compression")
            line.package.compression = Compression::None;
        else if (flag == "--sfx")
            line.sfxModule = value();
        else if (flag == "-o" || flag == "--output")
            line.output = value();
        else if (flag == "--overwrite")
            line.overwrite = true;
        else if (flag == "--progress")
            line.progress = true;
        else
            throw UsageError(say(kUnknownOption, {flag}));
    }
    // An output is required only when building. `--help` or `--save-project` without `-o` passes
    // this check.
    if (!line.help && line.output.empty() && line.saveProject.empty())
        throw UsageError(say(kOutputRequired));
    return line;
}

} // namespace pw::t13
