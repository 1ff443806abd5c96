// The run keeps the order of the editor's Generate: checks, save choice, overwrite
// question, then behind the busy window: fresh SVCPACK, Entries.ini, the batch file,
// config.txt (re-encoded to UTF-8), the batch run, the clean-up and the result.
//
// Nothing may be lost and no failure may pass for a success: every text is converted
// before anything is written, so a character the code page lacks stops the run early;
// the SFX module and 7-Zip are looked for first; the work files live in the run's own
// work folder; the archive is packed under a temporary name and renamed over the
// chosen file only when it holds the installer and Entries.ini, and the installer every
// program file; an error behind the busy window is reported with its cause after the
// work files are gone.
#include "t13/T13Generator.h"

#include "t13/ConfigUtf8.h"
#include "t13/InnerArchiveMethods.h"
#include "t13/InstallerContents.h"
#include "t13/SevenZipTool.h"
#include "t13/SfxModulePlaces.h"
#include "t13/T13Checks.h"
#include "t13/T13Messages.h"
#include "t13/T13Texts.h"
#include "t13/T13WorkFiles.h"

#include "shell/BuildDate.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/MadeFileText.h"
#include "shell/RunWorkFolder.h"
#include "shell/RunCancellation.h"
#include "shell/RunProgress.h"
#include "shell/Tools.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/WorkFileOwnership.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace pw::t13 {

namespace fs = std::filesystem;

GenerateSettings settingsForThisProcess(fs::path programFolder, fs::path sfxModule, std::string overwriteQuestion)
{
    const char* path = std::getenv("PATH");
    std::vector<fs::path> places =
        sfxModule.empty() ? defaultSfxModulePlaces(programFolder) : std::vector<fs::path>{fs::absolute(sfxModule)};
    return {{}, std::move(places), path != nullptr ? path : "", std::move(overwriteQuestion), todaysBuildDate()};
}

namespace {

constexpr TextKey kNoSevenZip{"t13 messages", "no 7-zip", "没有安装 7-Zip ({1})；T-13 整合包要用它打包。请安装 Debian 软件包 7zip。"};
constexpr TextKey kOldInstallerFolder{"t13 messages", "old installer folder", "无法删除以前的运行留下的文件夹 {1}。"};
constexpr TextKey kStaleInnerArchive{"t13 messages", "stale inner archive", "无法删除旧的 {1}。"};
constexpr TextKey kNotPacked{"t13 messages", "not packed", "7-Zip 无法把 {1} 打进安装程序（无法读取，或是指向不存在之处的链接）。"};

const std::string kRemoveInstallerFolder = "cmd /c rd /s /q .\\SVCPACK";

// The work files in the code page they are written in (config.txt before re-encoding).
struct WorkTexts {
    std::string entriesIni;
    std::string batch;
    std::string config;
};

// The module is copied into the work folder, so the batch file names it as specified.
WorkTexts renderWorkTexts(const Package& package, const GenerateSettings& settings, const fs::path& archive)
{
    return {
        utf8ToAnsi(entriesIniText(package, settings.buildDate), kEntriesIni),
        utf8ToAnsi(batchText(programSources(package), package.compression, package.name, archive.string()), kBatch),
        utf8ToAnsi(configText(package), kConfig),
    };
}

bool isPresent(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

void removeWorkFiles(const fs::path& folder, bool installerFolderIsOurs)
{
    removeFileIfPresent(folder / kEntriesIni);
    removeFileIfPresent(folder / kBatch);
    removeFileIfPresent(folder / kInnerArchive);
    removeFileIfPresent(folder / kConfig);
    if (installerFolderIsOurs) {
        std::error_code ec;
        removeFolderTree(folder / kInstallerFolder, ec);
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
    return holds(std::string(kInstallerFolder) + "/" + name + ".exe") && holds(std::string(kEntriesIni));
}

// The batch file packs each program with 7-Zip, joins the installer with copy, then
// packs the output with two more 7-Zip runs; the tools' begin reports say which is on.
class BatchProgress {
public:
    BatchProgress(RunProgress& progress, std::size_t programCount)
        : progress_(progress), programCount_(std::max<std::size_t>(programCount, 1))
    {
    }

    void hear(const ToolProgress& report)
    {
        if (report.kind == ToolProgress::Kind::Begin) {
            if (report.tool == "copy") {
                joined_ = true;
                progress_.enter(RunStep::Joining);
            } else if (report.tool == "7z" && !joined_) {
                ++packingRuns_;
            } else if (report.tool == "7z" && ++finalRuns_ == 1) {
                progress_.enter(RunStep::FinalArchive);
            }
            return;
        }
        if (report.kind != ToolProgress::Kind::Bytes)
            return;
        const double part = static_cast<double>(report.done) / static_cast<double>(std::max<std::uint64_t>(report.total, 1));
        if (!joined_) {
            const double before = static_cast<double>(packingRuns_ > 0 ? packingRuns_ - 1 : 0);
            progress_.advanceFraction((before + part) / static_cast<double>(programCount_), report.file);
        } else if (finalRuns_ == 0) {
            progress_.advance(report.done, report.file, report.total);
        } else if (finalRuns_ == 1) {
            // the stored installer holds nearly all of the final archive's bytes
            progress_.advanceFraction(0.95 * part, report.file);
        } else {
            progress_.advanceFraction(0.95 + 0.05 * part, report.file);
        }
    }

private:
    RunProgress& progress_;
    std::size_t programCount_;
    bool joined_ = false;
    std::size_t packingRuns_ = 0;
    std::size_t finalRuns_ = 0;
};

// Behind the busy window: from a fresh SVCPACK to the archive at `output`. True when made.
bool packAndPlace(const Package& package, CommandRunner& runner, RunProgress& progress, const fs::path& folder,
                  const WorkTexts& texts, const fs::path& sevenZip, const fs::path& archive, const fs::path& output,
                  bool& installerFolderIsOurs, std::string& toolCause)
{
    const fs::path installerFolder = folder / kInstallerFolder;
    if (isPresent(installerFolder)) {
        runner.runAndWait(kRemoveInstallerFolder, WindowMode::Hidden);
        if (isPresent(installerFolder))
            throw UserError(say(kOldInstallerFolder, {displayPath(installerFolder)}));
    }
    fs::create_directory(installerFolder);
    installerFolderIsOurs = true;

    removeFileIfPresent(folder / kConfig);
    // A temp.7z left by an interrupted run would be packed into the new installer.
    removeFileIfPresent(folder / kInnerArchive);
    if (isPresent(folder / kInnerArchive))
        throw UserError(say(kStaleInnerArchive, {displayPath(folder / kInnerArchive)}));

    writeFileReplacing(folder / kEntriesIni, texts.entriesIni);
    writeFileReplacing(folder / kBatch, texts.batch);
    writeFileReplacing(folder / kConfig, texts.config);
    convertConfigToUtf8(folder);

    {
        BatchProgress batchProgress(progress, programSources(package).size());
        const ToolProgressListening listening(runner,
                                              [&batchProgress](const ToolProgress& report) { batchProgress.hear(report); });
        runner.runAndWait(std::string(kBatch), WindowMode::Hidden);
    }
    toolCause = runner.lastErrorOutput();

    const fs::path innerArchive = folder / kInnerArchive;
    if (isPresent(innerArchive)) {
        const auto missing = firstMissingItem(expectedInstallerItems(programSources(package)),
                                              listArchiveEntries(sevenZip, innerArchive));
        if (missing)
            throw UserError(say(kNotPacked, {missing->sourcePath}));
        if (auto problem = innerArchiveMethodProblem(innerArchive))
            throw UserError(*problem);
    }
    if (!holdsPackage(sevenZip, archive, package.name)) {
        removeFileIfPresent(archive);
        return false;
    }
    fs::rename(archive, output);
    progress.finish();
    return true;
}

void cleanUpAfterRun(CommandRunner& runner, const fs::path& folder)
{
    removeFileIfPresent(folder / kEntriesIni);
    removeFileIfPresent(folder / kBatch);
    removeFileIfPresent(folder / kInnerArchive);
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

Outcome generatePackage(const Package& package, UserInterface& ui, CommandRunner& runner,
                              const GenerateSettings& settings)
{
    const fs::path workBase = settings.workFolderBase.empty() ? defaultWorkFolderBase() : settings.workFolderBase;
    if (auto problem = packageProblem(package, workBase)) {
        ui.message(*problem);
        return Outcome::Refused;
    }
    if (auto problem = workFolderBaseProblem(workBase)) {
        ui.message(*problem);
        return Outcome::Refused;
    }
    if (auto problem = sfxModuleProblem(settings.sfxModulePlaces)) {
        ui.message(*problem);
        return Outcome::Refused;
    }
    const fs::path sfxModule = firstSfxModule(settings.sfxModulePlaces);
    const auto sevenZip = findSevenZip(settings.searchPath);
    if (!sevenZip) {
        ui.message(say(kNoSevenZip, {kSevenZipProgram}));
        return Outcome::Refused;
    }

    const auto chosen = ui.chooseSaveFile(say(text::kSaveFilter),
                                          package.name + "_" + package.version + "_Addon.7z");
    if (!chosen || chosen->empty())
        return Outcome::Cancelled;
    const fs::path output = fs::absolute(*chosen);
    auto problem = outputProblem(output);
    if (!problem)
        problem = outputInsideProgramsProblem(package, output);
    if (problem) {
        // the package cannot be made where the user asked: a failure, with its reason
        ui.message(say(text::kNotMade) + "\n" + *problem, say(text::kNotMadeTitle), MessageIcon::Critical);
        return Outcome::Refused;
    }

    // Packed beside the chosen file and renamed over it only when complete.
    const fs::path archive = temporarySibling(output);
    WorkTexts texts;
    try {
        texts = renderWorkTexts(package, settings, archive);
    } catch (const UserError& e) {
        ui.message(e.what());
        return Outcome::Refused;
    }

    if (isPresent(output) && !ui.askYesNo(settings.overwriteQuestion))
        return Outcome::Cancelled;

    ui.setBusy(true);
    // What killed runs left beside the output: their partial archives.
    removeDeadRunTemporaries(output.parent_path());
    const RunOutputPermission outputPermission(runner, archive);
    std::optional<RunWorkFolder> work;
    try {
        work.emplace(runner, workBase);
        copyFileContents(sfxModule, work->path() / kSfxModule);
    } catch (const UserError& e) {
        ui.setBusy(false);
        ui.message(say(text::kNotMade) + "\n" + e.what(), say(text::kNotMadeTitle),
                   MessageIcon::Critical);
        return Outcome::Failed;
    }
    const fs::path& folder = work->path();
    bool installerFolderIsOurs = false;
    bool made = false;
    std::string toolCause; // what 7-Zip and the host said, for a failure's message
    RunProgress progress(kT13Steps, ui);
    try {
        made = packAndPlace(package, runner, progress, folder, texts, *sevenZip, archive, output,
                            installerFolderIsOurs, toolCause);
        cleanUpAfterRun(runner, folder);
    } catch (const RunCancelled&) {
        removeFileIfPresent(archive);
        removeWorkFiles(folder, installerFolderIsOurs);
        // the tool that was ended could not take its partial output away
        removeDeadRunTemporaries(output.parent_path());
        ui.setBusy(false);
        ui.runCancelled();
        return Outcome::Stopped;
    } catch (const std::exception& e) {
        removeFileIfPresent(archive);
        removeWorkFiles(folder, installerFolderIsOurs);
        ui.setBusy(false);
        ui.message(withCause(say(text::kNotMade) + "\n" + e.what(), toolCause),
                   say(text::kNotMadeTitle), MessageIcon::Critical);
        return Outcome::Failed;
    } catch (...) {
        removeFileIfPresent(archive);
        removeWorkFiles(folder, installerFolderIsOurs);
        ui.setBusy(false);
        throw;
    }
    ui.setBusy(false);

    if (made) {
        ui.fileMade(madeFileText(say(text::kMade), output), say(text::kMadeTitle), output);
        return Outcome::Made;
    }
    ui.message(withCause(say(text::kNotMade), toolCause), say(text::kNotMadeTitle),
               MessageIcon::Critical);
    return Outcome::NotMade;
}

} // namespace pw::t13
