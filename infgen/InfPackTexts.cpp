/*
 * Turns a project and its scan into the INF and Entries texts, then writes them into a folder.
 * Both file names come from the software name. Each text is built from an input record filled from
 * the project. writeInfPackTexts converts both texts to the ANSI code page before touching the
 * disk, writes them under temporary sibling names, and renames them only after both writes have
 * succeeded.
 */
#include "infgen/InfPackTexts.h"

#include "infgen/InfWorkFiles.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/SystemErrorText.h"

#include <fstream>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

// The pack name, version and website come from the project, and each advanced file adds its name,
// method and code in project order. The build date comes from the caller.
EntriesFileInput entriesFileInputFrom(const InfPackProject& project, const std::string& buildDate)
{
    EntriesFileInput input;
    input.packName = project.softwareName;
    input.packVersion = project.softwareVersion;
    input.website = project.website;
    input.buildDate = buildDate;
    for (const auto& file : project.advancedFiles())
        input.advancedFiles.push_back({file.name, file.method, file.code});
    return input;
}

ComponentInfInput componentInfInputFrom(const InfPackProject& project, const GenerationWorkLists& lists,
                                        std::vector<std::string> registryLines)
{
    ComponentInfInput input;
    input.packName = project.softwareName;
    input.packVersion = project.softwareVersion;
    input.folders = lists.folders;
    input.registryLines = std::move(registryLines);
    for (const Shortcut& shortcut : project.shortcuts().shortcuts())
        input.shortcuts.push_back(shortcut.texts);
    return input;
}

// For a pack named Foo, the files are Foo.inf and Entries_Foo.ini.
InfPackTexts makeInfPackTexts(const InfPackProject& project, const GenerationWorkLists& lists,
                              std::vector<std::string> registryLines, const std::string& buildDate)
{
    InfPackTexts texts;
    texts.infFileName = componentInfName(project.softwareName);
    texts.infText = writeComponentInf(componentInfInputFrom(project, lists, std::move(registryLines)));
    texts.entriesFileName = entriesFileName(project.softwareName);
    texts.entriesText = writeEntriesFile(entriesFileInputFrom(project, buildDate));
    return texts;
}

namespace {

constexpr TextKey kCannotWrite{"inf messages", "cannot write", "无法写入 {1}。"};
constexpr TextKey kCannotWriteBecause{"inf messages", "cannot write because", "无法写入 {1}：{2}"};
constexpr TextKey kCannotMakeOutputFolder{"inf messages", "cannot make output folder", "无法创建输出文件夹 {1}。"};

void writeBytes(const fs::path& path, const std::string& bytes, const fs::path& shownAs)
{
    // The stream is checked only after close, so one test catches a failed open, a short write and
    // a failed flush alike. The error names the final file, not the temporary one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw UserError(say(kCannotWrite, {displayPath(shownAs)}));
}

} // namespace

std::vector<fs::path> writeInfPackTexts(const fs::path& folder, const InfPackTexts& texts)
{
    // Converting first means a text the code page cannot hold fails before any folder or file is
    // made.
    const std::string infBytes = utf8ToAnsi(texts.infText, textOf(texts.infFileName));
    const std::string entriesBytes = utf8ToAnsi(texts.entriesText, textOf(texts.entriesFileName));

    std::error_code ec;
    // The error code is ignored and the is_directory test decides, so a folder that already exists
    // passes.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder))
        throw UserError(say(kCannotMakeOutputFolder, {displayPath(folder)}));

    const std::vector<fs::path> finals{folder / texts.infFileName, folder / texts.entriesFileName};
    std::vector<fs::path> temps;
    try {
        // Index 0 is the INF and index 1 the Entries file, as in finals. Each temporary is
        // recorded before it is written, so the cleanup also removes a half-written one.
        for (std::size_t i = 0; i < finals.size(); ++i) {
            temps.push_back(temporarySibling(finals[i]));
            writeBytes(temps.back(), i == 0 ? infBytes : entriesBytes, finals[i]);
        }
        for (std::size_t i = 0; i < finals.size(); ++i) {
            fs::rename(temps[i], finals[i], ec);
            if (ec)
                throw UserError(say(kCannotWriteBecause, {displayPath(finals[i]), systemErrorText(ec)}));
        }
    } catch (...) {
        for (const auto& temp : temps)
            removeFileIfPresent(temp);
        throw;
    }
    return finals;
}

} // namespace pw
