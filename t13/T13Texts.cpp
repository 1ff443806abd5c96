/*
 * Builds the three texts a generation writes, line by line, with PrintedText and returns them as
 * UTF-8. entriesIniText and configText read the Package. batchText takes the program sources
 * already marked as folder or file, together with the names of the archive and the module. Every
 * value placed in the SFX configuration goes through sfxConfigEscaped, so that quotes and
 * backslashes survive the module's reading.
 */
#include "t13/T13Texts.h"

#include "shell/PrintedText.h"


namespace pw::t13 {

namespace {

// None maps to 7-Zip's -mx0, which stores without compressing, and High maps to -mx9; batchText
// adds the -mx prefix.
char levelDigit(Compression compression)
{
    return compression == Compression::None ? '0' : '9';
}

// No escaping happens here; where the module needs it, callers pass the text through
// sfxConfigEscaped first.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

} // namespace

std::string entriesIniText(const Package& package, std::string_view buildDate)
{
    PrintedText t;
    t.print("[general]");
    t.print("builddate=" + std::string(buildDate));
    t.print("description=" + package.name + " 整合包");
    t.print("title=" + package.name);
    t.print("version=" + package.version);
    t.print(kCrLf); // a printed CR LF: two empty lines
    t.print("[EditFile]");
    // The installer list the tools edit lies at a different path for each target: at the root for
    // NLite, under I386 for RVMI.
    t.print(package.target == Target::NLite ? "SVCPACK.INF,SetupHotfixesToRun,AddProgram"
                                               : "I386\\SVCPACK.INF,SetupHotfixesToRun,AddProgram");
    t.print(kCrLf);
    t.print("[AddProgram]");
    t.print(package.name + ".exe");
    return t.utf8();
}

std::string configText(const Package& package)
{
    // The value is escaped once here. An empty extract path leaves the InstallPath line out
    // entirely.
    const std::string extractPath = sfxConfigEscaped(package.extractPath);
    PrintedText t;
    t.print(";!@Install@!UTF-8!");
    if (!extractPath.empty())
        t.print("InstallPath=" + quoted(extractPath));
    t.print("GUIMode=\"1\"");
    // One RunProgram line per command, in list order; e.g. setup "a b" is written as RunProgram
    // ="setup \"a b\"".
    for (const std::string& command : package.runCommands)
        t.print("RunProgram =" + quoted(sfxConfigEscaped(command)));
    t.print("ExtractPathText=\"程序正在解压安装中...\"");
    t.print("ExtractPathTitle=\"程序正在解压安装中...\"");
    t.print("ExtractTitle=\"程序正在解压安装中...\"");
    t.print("GUIFlags =\"63\"");
    t.print(";!@InstallEnd@!");
    return t.utf8();
}

std::string batchText(const std::vector<ProgramSource>& sources, Compression compression,
                         std::string_view name, std::string_view archive, std::string_view sfxModule)
{
    // e.g. High gives -mx9 on every program's add line.
    const std::string level = std::string("-mx") + levelDigit(compression);
    PrintedText t;
    for (const ProgramSource& source : sources) {
        // "<folder>/*" packs a folder's contents; on a file it would match nothing.
        const std::string operand = source.isFolder ? source.path + "/*" : source.path;
        // Each source is added to the same temp.7z in turn, so the sources accumulate in one inner
        // archive.
        t.print("7z a -t7z \"temp.7z\" " + quoted(operand) + " " + level);
    }
    // The executable is the SFX module, config.txt and temp.7z joined in that order; /b makes copy
    // treat them as binary.
    t.print("copy /b " + std::string(sfxModule) + " + config.txt + temp.7z SVCPACK\\" + std::string(name) + ".exe");
    // The installer folder is stored uncompressed with -mx0, and Entries.ini is then added to the
    // same archive at -mx9.
    t.print("7z a -t7z " + quoted(archive) + " SVCPACK\\* -mx0");
    t.print("7z a -t7z " + quoted(archive) + " \"Entries.ini\" -mx9");
    return t.utf8();
}

// Only backslash and double quote are escaped; e.g. C:\Tools becomes C:\\Tools. Every other byte,
// UTF-8 sequences included, is copied unchanged. The input size is reserved as a lower bound for
// the output.
std::string sfxConfigEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace pw::t13
