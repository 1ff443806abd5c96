#include "t13/T13CommandLine.h"

#include "t13/T13ProjectFile.h"
#include "shell/UsageError.h"

namespace pw::t13 {

const char* const kUsage =
    "Usage: packwright t13 [--project FILE.pwproj]\n"
    "                      --name NAME --version VERSION [--extract-path PATH]\n"
    "                      --program PATH [--program PATH ...] [--run COMMAND ...]\n"
    "                      [--target nlite|rvmi] [--no-compression] [--sfx FILE]\n"
    "                      -o FILE.7z [--overwrite] [--progress] [--save-project FILE.pwproj]\n"
    "\n"
    "Makes a T-13 add-on pack: a 7-Zip self-extracting installer SVCPACK\\NAME.exe that\n"
    "Windows XP setup runs from svcpack.inf, and its Entries.ini, packed into FILE.7z.\n"
    "\n"
    "  --project FILE       start from a saved project (first of all flags); the flags\n"
    "                       after it change it: --name and the like replace its values,\n"
    "                       --program and --run add lines, -o replaces its output\n"
    "  --name NAME          software name; the installer is NAME.exe\n"
    "  --version VERSION    software version, written into Entries.ini\n"
    "  --extract-path PATH  where the installer extracts itself on Windows (e.g. %TEMP%\\App)\n"
    "  --program PATH       a folder (its contents) or a file to put into the installer;\n"
    "                       repeat for more, in order\n"
    "  --run COMMAND        a command the installer runs after extracting; repeat for more\n"
    "  --target nlite|rvmi  the integration tool Entries.ini is written for (nlite)\n"
    "  --no-compression     store the programs instead of compressing them (level 0)\n"
    "  --sfx FILE           another installer SFX module than Packwright's own 7zs.sfx\n"
    "                       (for example the modified 7-Zip one, \"7z SFX Modified\")\n"
    "  -o FILE.7z           the add-on pack to make\n"
    "  --overwrite          replace FILE.7z if it exists\n"
    "  --save-project FILE  write the project these flags describe and build nothing\n"
    "  --progress           print progress lines even when stderr is not a terminal\n"
    "                       (on a terminal one progress line is always shown)\n"
    "\n"
    "Exit status 0 only when the pack was made; 130 / 143 when Ctrl-C / SIGTERM cancelled\n"
    "the run (nothing of it is left).\n";

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(flag + " needs a value.");
            return args[++i];
        };
        if (flag == "--help" || flag == "-h")
            line.help = true;
        else if (flag == "--project") {
            if (i != 0)
                throw UsageError("--project comes before all other flags, which then change its project.");
            const std::string& file = value();
            if (file.empty())
                throw UsageError("--project needs a file.");
            ProjectFile loaded = loadProject(file);
            line.package = std::move(loaded.package);
            line.output = loaded.output.string();
        } else if (flag == "--save-project") {
            line.saveProject = value();
            if (line.saveProject.empty())
                throw UsageError("--save-project needs a file.");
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
            const std::string& target = value();
            if (target == "nlite")
                line.package.target = Target::NLite;
            else if (target == "rvmi")
                line.package.target = Target::Rvmi;
            else
                throw UsageError("--target is nlite or rvmi, not \"" + target + "\".");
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
            throw UsageError("Unknown option \"" + flag + "\".");
    }
    if (!line.help && line.output.empty() && line.saveProject.empty())
        throw UsageError("-o FILE.7z is required: it names the add-on pack to make.");
    return line;
}

} // namespace pw::t13
