// The run keeps the order of the editor's Generate: checks, save choice, overwrite
// question, then behind the busy window: fresh SVCPACK, Entries.ini, the batch file,
// config.txt (re-encoded to UTF-8), the batch run, the clean-up and the result.
//
// Nothing may be lost and no failure may pass for a success: every text is converted
// before anything is written, so a character the code page lacks stops the run early;
// the SFX module and 7-Zip are looked for first; a stale temp.7z is removed; the archive is packed under a temporary name and renamed over the
// chosen file only when it holds the installer and Entries.ini, and the installer every
// program file; an error behind the busy window is reported with its cause after the
// work files are gone.
#include "t13/T13Generator.h"

#include "t13/ConfigUtf8.h"
#include "t13/InnerArchiveMethods.h"
#include "t13/InstallerContents.h"
#include "t13/SevenZipTool.h"
#include "t13/T13Checks.h"
#include "t13/T13Messages.h"
#include "t13/T13Texts.h"
#include "t13/T13WorkFiles.h"

#include "shell/BuildDate.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/Tools.h"
#include "shell/UserError.h"
#include "shell/WorkFileOwnership.h"

#include <algorithm>
#include <cstdlib>

namespace pw {

namespace fs = std::filesystem;

T13GenerateSettings t13SettingsForThisProcess(fs::path programFolder, fs::path sfxModule, std::string overwriteQuestion)
{
    const char* path = std::getenv("PATH");
    return {std::move(programFolder), std::move(sfxModule), path != nullptr ? path : "", std::move(overwriteQuestion),
            todaysBuildDate()};
}

namespace {

const std::string kRemoveInstallerFolder = "cmd /c rd /s /q .\\SVCPACK";

// The work files in the code page they are written in (config.txt before re-encoding).
struct WorkTexts {
    std::string entriesIni;
    std::string batch;
    std::string config;
};

WorkTexts renderWorkTexts(const T13Package& package, const T13GenerateSettings& settings,
                          const fs::path& sfxModule, const fs::path& archive)
{
    const bool sfxInProgramFolder = sfxModule == settings.programFolder / kT13SfxModule;
    const std::string sfxOperand =
        sfxInProgramFolder ? std::string(kT13SfxModule) : "\"" + sfxModule.string() + "\"";
    return {
        utf8ToAnsi(t13EntriesIniText(package, settings.buildDate), kT13EntriesIni),
        utf8ToAnsi(t13BatchText(t13ProgramSources(package), package.compression, package.name,
                                archive.string(), sfxOperand),
                   kT13Batch),
        utf8ToAnsi(t13ConfigText(package), kT13Config),
    };
}

bool isPresent(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

void removeWorkFiles(const fs::path& folder, bool installerFolderIsOurs)
{
    removeFileIfPresent(folder / kT13EntriesIni);
    removeFileIfPresent(folder / kT13Batch);
    removeFileIfPresent(folder / kT13InnerArchive);
    removeFileIfPresent(folder / kT13Config);
    if (installerFolderIsOurs) {
        std::error_code ec;
        removeFolderTree(folder / kT13InstallerFolder, ec);
    }
}

bool holdsPackage(const fs::path& sevenZip, const fs::path& archive, const std::string& name)
{
    if (!isPresent(archive))
        return false;
    std::vector<std::string> entries;
    try {
        entries = listArchiveEntries(sevenZip, archive);
    } catch (const UserError&) {
        return false;
    }
    const auto holds = [&](const std::string& path) {
        return std::find(entries.begin(), entries.end(), path) != entries.end();
    };
    return holds(std::string(kT13InstallerFolder) + "/" + name + ".exe") && holds(std::string(kT13EntriesIni));
}

// Behind the busy window: from a fresh SVCPACK to the archive at `output`. True when made.
bool packAndPlace(const T13Package& package, CommandRunner& runner, const fs::path& folder, const WorkTexts& texts,
                  const fs::path& sevenZip, const fs::path& archive, const fs::path& output, bool& installerFolderIsOurs)
{
    const fs::path installerFolder = folder / kT13InstallerFolder;
    if (isPresent(installerFolder)) {
        runner.runAndWait(kRemoveInstallerFolder, WindowMode::Hidden);
        if (isPresent(installerFolder))
            throw UserError("The folder " + displayPath(installerFolder) + " left by an earlier run cannot be removed.");
    }
    fs::create_directory(installerFolder);
    installerFolderIsOurs = true;

    removeFileIfPresent(folder / kT13Config);
    // A temp.7z left by an interrupted run would be packed into the new installer.
    removeFileIfPresent(folder / kT13InnerArchive);
    if (isPresent(folder / kT13InnerArchive))
        throw UserError("The stale " + displayPath(folder / kT13InnerArchive) + " cannot be removed.");

    writeFileReplacing(folder / kT13EntriesIni, texts.entriesIni);
    writeFileReplacing(folder / kT13Batch, texts.batch);
    writeFileReplacing(folder / kT13Config, texts.config);
    convertConfigToUtf8(folder);

    runner.runAndWait(std::string(kT13Batch), WindowMode::Hidden);

    const fs::path innerArchive = folder / kT13InnerArchive;
    if (isPresent(innerArchive)) {
        const auto missing = firstMissingItem(expectedInstallerItems(t13ProgramSources(package)),
                                              listArchiveEntries(sevenZip, innerArchive));
        if (missing)
            throw UserError("7-Zip could not pack " + missing->sourcePath +
                            " into the installer (unreadable, or a link to nothing).");
        if (auto problem = t13InnerArchiveMethodProblem(innerArchive))
            throw UserError(*problem);
    }
    if (!holdsPackage(sevenZip, archive, package.name)) {
        removeFileIfPresent(archive);
        return false;
    }
    fs::rename(archive, output);
    return true;
}

void cleanUpAfterRun(CommandRunner& runner, const fs::path& folder)
{
    removeFileIfPresent(folder / kT13EntriesIni);
    removeFileIfPresent(folder / kT13Batch);
    removeFileIfPresent(folder / kT13InnerArchive);
    try {
        // Waited for: a folder still being removed would make the next run fail to
        // create it.
        runner.runAndWait(kRemoveInstallerFolder, WindowMode::MinimizedActivate);
    } catch (const UserError&) {
        // removed below all the same
    }
    removeWorkFiles(folder, true);
}

} // namespace

T13Outcome generateT13Package(const T13Package& package, UserInterface& ui, CommandRunner& runner,
                              const T13GenerateSettings& settings)
{
    const fs::path& folder = settings.programFolder;
    if (auto problem = t13PackageProblem(package, folder)) {
        ui.message(*problem);
        return T13Outcome::Refused;
    }
    const fs::path sfxModule =
        settings.sfxModule.empty() ? folder / kT13SfxModule : fs::absolute(settings.sfxModule);
    if (auto problem = t13SfxModuleProblem(sfxModule)) {
        ui.message(*problem);
        return T13Outcome::Refused;
    }
    const auto sevenZip = findSevenZip(settings.searchPath);
    if (!sevenZip) {
        ui.message("7-Zip (" + std::string(kSevenZipProgram) +
                   ") is not installed; it packs the T-13 package. Install the Debian package 7zip.");
        return T13Outcome::Refused;
    }

    const auto chosen = ui.chooseSaveFile(std::string(t13text::kSaveFilter),
                                          package.name + "_" + package.version + "_Addon.7z");
    if (!chosen || chosen->empty())
        return T13Outcome::Cancelled;
    const fs::path output = fs::absolute(*chosen);
    if (auto problem = t13OutputProblem(output, folder)) {
        ui.message(*problem);
        return T13Outcome::Refused;
    }

    // Packed beside the chosen file and renamed over it only when complete.
    const fs::path archive = temporarySibling(output);
    WorkTexts texts;
    try {
        texts = renderWorkTexts(package, settings, sfxModule, archive);
    } catch (const UserError& e) {
        ui.message(e.what());
        return T13Outcome::Refused;
    }

    if (isPresent(output) && !ui.askYesNo(settings.overwriteQuestion))
        return T13Outcome::Cancelled;

    ui.setBusy(true);
    // What killed runs left: their partial archives and temporaries.
    removeDeadRunTemporaries(folder);
    removeDeadRunTemporaries(output.parent_path());
    const RunOutputPermission outputPermission(runner, archive);
    bool installerFolderIsOurs = false;
    bool made = false;
    try {
        made = packAndPlace(package, runner, folder, texts, *sevenZip, archive, output, installerFolderIsOurs);
        cleanUpAfterRun(runner, folder);
    } catch (const std::exception& e) {
        removeFileIfPresent(archive);
        removeWorkFiles(folder, installerFolderIsOurs);
        ui.setBusy(false);
        ui.message(std::string(t13text::kNotMade) + "\n" + e.what(), std::string(t13text::kNotMadeTitle),
                   MessageIcon::Critical);
        return T13Outcome::Failed;
    } catch (...) {
        removeFileIfPresent(archive);
        removeWorkFiles(folder, installerFolderIsOurs);
        ui.setBusy(false);
        throw;
    }
    ui.setBusy(false);

    if (made) {
        ui.message(std::string(t13text::kMade), std::string(t13text::kMadeTitle));
        return T13Outcome::Made;
    }
    ui.message(std::string(t13text::kNotMade), std::string(t13text::kNotMadeTitle));
    return T13Outcome::NotMade;
}

} // namespace pw
