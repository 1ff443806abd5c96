// Generate keeps the editor's order: checks, save choice, overwrite question, then
// behind the busy window: scan, extraction folder, registry lines, texts, copies,
// directive lists and batch files, the two makecab runs, clean-up, result, reset. The
// copies start on a helper thread once the scan is done and run beside the scan's
// checks, the registry lines and the texts.
//
// Nothing may be lost and no failure may pass for a success, so every input check
// happens before anything is written outside the run's work folder, and every text is
// converted before the first one is written; success means
// this run put a new cabinet at the chosen path (makecab builds it under a temporary
// name and renames it, so a failed run leaves an existing file as it was); the work
// files live in the run's private work folder, which no output path can name; an
// advanced file never takes the name of a work file; and an error behind the busy
// window is reported with its cause after every work file and the extraction folder
// are gone, keeping the project.
#include "infgen/InfPackGenerator.h"

#include "infgen/CabinetScripts.h"
#include "infgen/ExtractFolder.h"
#include "infgen/GenerationInputChecks.h"
#include "infgen/InfGenerateMessages.h"
#include "infgen/InfPackTexts.h"
#include "infgen/InstalledPathLimits.h"
#include "infgen/InfWorkFiles.h"
#include "infgen/ProgramFilePlacement.h"
#include "infgen/RegistryConversion.h"
#include "infgen/SourceScanner.h"

#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/MadeFileText.h"
#include "shell/PrintedText.h"
#include "shell/RunWorkFolder.h"
#include "shell/RunCancellation.h"
#include "shell/RunProgress.h"
#include "shell/UserError.h"
#include "shell/WorkFileOwnership.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kHoldsQuote{"inf messages", "holds quote", "{1} {2} 含有双引号（\"），生成的命令行无法传递。请改名。"};
constexpr TextKey kWhatWorkBase{"inf messages", "what work base", "放工作文件夹的文件夹"};
constexpr TextKey kWhatRegistryFile{"inf messages", "what registry file", "注册表文件"};
constexpr TextKey kWhatOutput{"inf messages", "what output", "输出路径"};
constexpr TextKey kWhatOutputText{"inf messages", "what output text", "输出路径 {1}"};
constexpr TextKey kWhatDirectiveList{"inf messages", "what directive list", "整合包的 CAB 指令列表"};
constexpr TextKey kSourceHoldsWorkBase{"inf messages", "source holds work base", "源文件夹 {1} 包含 {2}，Packwright 在那里建立工作文件夹，其中的文件会被打进整合包。请选择要打包的软件所在的文件夹。"};
constexpr TextKey kOutputIsFolder{"inf messages", "output is folder", "整合包不能保存为 {1}：这是一个文件夹。"};
constexpr TextKey kOutputFolderMissing{"inf messages", "output folder missing", "整合包不能保存为 {1}：文件夹 {2} 不存在。"};
constexpr TextKey kAdvancedMissing{"inf messages", "advanced missing", "高级文件 {1} 不存在或不是文件。"};
constexpr TextKey kAdvancedWorkName{"inf messages", "advanced work name", "高级文件 {1} 无法打包：生成时要用到同名的工作文件。请给高级文件改名。"};
constexpr TextKey kStaleInner{"inf messages", "stale inner", "无法删除旧的工作文件 {1}。"};

bool isPresent(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The generated command lines and directive lists quote paths; a path holding a
// double quote cannot be carried.
void checkQuotable(const fs::path& path, const TextKey& what)
{
    if (path.string().find('"') != std::string::npos)
        throw UserError(say(kHoldsQuote, {say(what), displayPath(path)}));
}

// Which file is at a path: enough to tell a new file from the one that was there.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

std::optional<FileIdentity> identityOf(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

bool isCabinet(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    return in.gcount() == 4 && std::string_view(magic, 4) == "MSCF";
}

std::vector<std::string> advancedNamesOf(const InfPackProject& project)
{
    std::vector<std::string> names;
    for (const auto& file : project.advancedFiles())
        names.push_back(file.name);
    return names;
}

bool hasAdvancedFiles(const InfPackProject& project)
{
    return !project.advancedFiles().empty() && !project.advancedFiles().front().name.empty();
}

// RegistryLines holds each line after a CR LF; the INF writer takes the lines.
std::vector<std::string> registryLinesOf(const std::string& captured)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (captured.compare(pos, kCrLf.size(), kCrLf) == 0) {
        pos += kCrLf.size();
        size_t end = captured.find(kCrLf, pos);
        if (end == std::string::npos)
            end = captured.size();
        lines.push_back(captured.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

std::vector<std::string> workFileNames(const std::string& packName)
{
    return {componentInfName(packName),         entriesFileName(packName),   innerCabinetName(packName),
            std::string(kInnerDirectiveList),   std::string(kInnerBatch),    std::string(kOuterDirectiveList),
            std::string(kOuterBatch),           std::string(kMakecabInformationFile),
            std::string(kMakecabReportFile),    std::string(kRegistryWorkFile)};
}

// A source folder holding the work folders would pack this run's own work files (and
// other runs').
void checkSourcesAvoidWorkBase(const InfPackProject& project, const fs::path& workBase)
{
    for (const auto& source : project.sourceFolders())
        if (isSameOrWithin(workBase, source.path))
            throw UserError(say(kSourceHoldsWorkBase, {displayPath(source.path), displayPath(workBase)}));
}

void checkOutputPath(const fs::path& output)
{
    std::error_code ec;
    if (fs::is_directory(output, ec))
        throw UserError(say(kOutputIsFolder, {displayPath(output)}));
    if (!fs::is_directory(output.parent_path(), ec))
        throw UserError(say(kOutputFolderMissing, {displayPath(output), displayPath(output.parent_path())}));
}

// Advanced files are copied into the work folder for packing, beside the run's own
// work files, so one must never take the place of such a file.
void checkAdvancedFileCopies(const InfPackProject& project)
{
    if (!hasAdvancedFiles(project))
        return;
    const std::vector<std::string> workNames = workFileNames(project.softwareName);
    for (const auto& file : project.advancedFiles()) {
        if (!fs::is_regular_file(file.path))
            throw UserError(say(kAdvancedMissing, {displayPath(file.path)}));
        for (const auto& name : workNames)
            if (asciiLower(file.name) == asciiLower(name) || isExtractFolderName(file.name))
                throw UserError(say(kAdvancedWorkName, {file.name}));
    }
}

// What one run has put into its work folder, so that any ending can take it away.
class WorkArea {
public:
    WorkArea(fs::path folder, std::string packName) : folder_(std::move(folder)), packName_(std::move(packName)) {}

    const fs::path& folder() const { return folder_; }
    fs::path file(std::string_view name) const { return folder_ / fs::path(std::string(name)); }

    void setExtractFolder(fs::path path) { extractFolder_ = std::move(path); }
    const fs::path& extractFolder() const { return extractFolder_; }
    void noteAdvancedCopy(const fs::path& path) { advancedCopies_.push_back(path); }

    void removeInnerScript() const
    {
        removeFileIfPresent(file(kInnerDirectiveList));
        removeFileIfPresent(file(kInnerBatch));
    }
    void removeOuterScript() const
    {
        removeFileIfPresent(file(kOuterDirectiveList));
        removeFileIfPresent(file(kOuterBatch));
    }
    void removeMakecabLeftovers() const
    {
        removeFileIfPresent(file(kMakecabInformationFile));
        removeFileIfPresent(file(kMakecabReportFile));
    }
    void removeTexts() const
    {
        removeFileIfPresent(file(entriesFileName(packName_)));
        removeFileIfPresent(file(componentInfName(packName_)));
    }
    void removeAdvancedCopies()
    {
        for (const auto& path : advancedCopies_)
            removeFileIfPresent(path);
        advancedCopies_.clear();
    }
    // Everything, at once and waited for: the ending of a run that failed.
    void removeEverything()
    {
        removeInnerScript();
        removeOuterScript();
        removeMakecabLeftovers();
        removeTexts();
        removeFileIfPresent(file(innerCabinetName(packName_)));
        removeFileIfPresent(file(kRegistryWorkFile));
        removeAdvancedCopies();
        if (!extractFolder_.empty()) {
            std::error_code ec;
            removeFolderTree(extractFolder_, ec);
        }
    }

private:
    fs::path folder_;
    std::string packName_;
    fs::path extractFolder_;
    std::vector<fs::path> advancedCopies_;
};

// The cause stays in the message ("No space left on device"), with the file.
void copyFileReplacing(const fs::path& from, const fs::path& to)
{
    copyFileContents(from, to);
}

void writeScript(const WorkArea& area, std::string_view listName, std::string_view batchName,
                 const CabinetScriptTexts& texts)
{
    writeAnsiTextFile(area.file(listName), texts.directiveList);
    writeAnsiTextFile(area.file(batchName), texts.batch);
}

void startFolderRemoval(CommandRunner& runner, const fs::path& extractFolder)
{
    runner.startCommand("cmd /c rd /s /q .\\" + extractFolder.filename().string(), WindowMode::Hidden);
}

// Runs one batch file with the cabinet writer's reports feeding `step`; `sourcesOpen`
// hears when the cabinet writer has opened every file it packs.
void runCabinetBatch(CommandRunner& runner, RunProgress& progress, RunStep step, std::string_view batch,
                     const std::function<void()>& sourcesOpen = {})
{
    progress.enter(step);
    const ToolProgressListening listening(runner, [&](const ToolProgress& report) {
        if (report.kind == ToolProgress::Kind::Bytes)
            progress.advance(report.done, report.file, report.total);
        else if (report.kind == ToolProgress::Kind::SourcesOpen && sourcesOpen)
            sourcesOpen();
    });
    runner.runAndWait(std::string(batch), WindowMode::MinimizedNoActivate);
}

// Runs both batch files: whether this run made a new cabinet at `output`, and if not,
// the failure's text (shown once the busy window is gone, on the editor).
struct CabinetOutcome {
    bool made = false;
    std::string failure;
};

CabinetOutcome buildCabinets(WorkArea& area, CommandRunner& runner, RunProgress& progress,
                             const std::string& packName, const fs::path& output)
{
    // The extraction folder goes as soon as the cabinet writer has opened every file in
    // it, while it compresses the rest, or else once it has ended.
    bool removing = false;
    const auto removeExtractFolder = [&] {
        if (!std::exchange(removing, true))
            startFolderRemoval(runner, area.extractFolder());
    };
    runCabinetBatch(runner, progress, RunStep::InnerCabinet, kInnerBatch, removeExtractFolder);
    const std::string innerCause = runner.lastErrorOutput();
    const fs::path innerCabinet = area.file(innerCabinetName(packName));
    if (!isPresent(innerCabinet)) {
        area.removeMakecabLeftovers();
        area.removeInnerScript();
        area.removeTexts();
        // Leaving the outer script behind served nothing; it goes too.
        area.removeOuterScript();
        removeExtractFolder();
        return {false, withCause(say(inftext::kInnerCabinetFailed), innerCause)};
    }
    area.removeMakecabLeftovers();
    removeExtractFolder();
    area.removeInnerScript();

    const auto before = identityOf(output);
    runCabinetBatch(runner, progress, RunStep::OuterCabinet, kOuterBatch);
    const std::string outerCause = runner.lastErrorOutput();
    area.removeMakecabLeftovers();
    area.removeTexts();
    removeFileIfPresent(innerCabinet);
    area.removeOuterScript();

    const auto after = identityOf(output);
    const bool made = after && (!before || before->inode != after->inode || before->device != after->device) &&
                      isCabinet(output);
    if (!made)
        return {false, withCause(say(inftext::kPackNotMade), outerCause)};
    progress.finish();
    return {true, {}};
}

} // namespace

InfOutcome generateInfPack(InfPackProject& project, UserInterface& ui, CommandRunner& runner,
                           const InfGenerateSettings& settings)
{
    if (auto failure = generationCheckFailure(project)) {
        ui.message(*failure);
        return InfOutcome::Refused;
    }
    const fs::path workBase = settings.workFolderBase.empty() ? defaultWorkFolderBase() : settings.workFolderBase;
    try {
        checkPackInputs(project);
        if (auto problem = workFolderBaseProblem(workBase))
            throw UserError(*problem);
        checkQuotable(workBase, kWhatWorkBase);
        checkSourcesAvoidWorkBase(project, workBase);
        checkQuotable(project.registryFile, kWhatRegistryFile);
    } catch (const UserError& e) {
        ui.message(e.what());
        return InfOutcome::Refused;
    }
    const std::string packName = project.softwareName;
    const std::string packVersion = project.softwareVersion;

    const auto chosen = ui.chooseSaveFile(say(inftext::kSaveFilter), packName + "_" + packVersion + "_Addon.cab");
    if (!chosen || chosen->empty())
        return InfOutcome::Cancelled;
    const fs::path output = fs::absolute(*chosen);
    try {
        checkQuotable(output, kWhatOutput);
        checkOutputPath(output);
        checkAdvancedFileCopies(project);
        utf8ToAnsi(output.string(), say(kWhatOutputText, {output.string()}));
    } catch (const UserError& e) {
        ui.message(e.what());
        return InfOutcome::Refused;
    }
    if (isPresent(output) && !ui.askYesNo(settings.overwriteQuestion))
        return InfOutcome::Cancelled;

    ui.setBusy(true);
    // What killed runs left beside the output: their partial cabinets.
    removeDeadRunTemporaries(output.parent_path());
    const RunOutputPermission outputPermission(runner, output);
    std::optional<RunWorkFolder> work;
    try {
        work.emplace(runner, workBase);
    } catch (const UserError& e) {
        ui.setBusy(false);
        ui.message(say(inftext::kPackNotMade) + "\n" + e.what(), {}, MessageIcon::Critical);
        return InfOutcome::Failed;
    }
    const fs::path& workFolder = work->path();
    WorkArea area(workFolder, packName);
    CabinetOutcome cabinets;
    RunProgress progress(kInfPackSteps, ui);
    try {
        UserInterfaceScanProgress scanProgress(ui);
        const GenerationWorkLists lists = scanAllSourceFolders(project, scanProgress);
        stopIfCancelled();

        // An inner cabinet left by an interrupted run would pass for this run's.
        const fs::path staleInner = area.file(innerCabinetName(packName));
        removeFileIfPresent(staleInner);
        if (isPresent(staleInner))
            throw UserError(say(kStaleInner, {displayPath(staleInner)}));
        // The program files go into the extraction folder while the scan is checked and
        // the texts are made; a failure takes the folder away with the rest.
        area.setExtractFolder(makeExtractFolder(freeExtractFolder(workFolder)));
        ProgramFilePlacement placement(lists, area.extractFolder());

        checkScanResults(lists);
        checkCabinetFileCount(project, lists);
        warnAboutInstalledPaths(lists, ui);
        const std::string registryLines =
            convertRegistryFile(project.registryFile, workFolder, runner, ui);
        // Every text is made and converted before the first text is written.
        const InfPackTexts texts =
            makeInfPackTexts(project, lists, registryLinesOf(registryLines), settings.buildDate);
        const CabinetScriptTexts inner = innerCabinetScript(area.extractFolder(), lists.folders, packName);
        const CabinetScriptTexts outer = outerCabinetScript(packName, advancedNamesOf(project), output);
        for (const auto* text : {&inner.directiveList, &inner.batch, &outer.directiveList, &outer.batch})
            utf8ToAnsi(*text, say(kWhatDirectiveList));

        writeInfPackTexts(workFolder, texts);
        placement.finish(ui, progress);
        if (hasAdvancedFiles(project))
            for (const auto& file : project.advancedFiles()) {
                area.noteAdvancedCopy(workFolder / file.name);
                copyFileReplacing(file.path, workFolder / file.name);
            }
        writeScript(area, kInnerDirectiveList, kInnerBatch, inner);
        writeScript(area, kOuterDirectiveList, kOuterBatch, outer);

        cabinets = buildCabinets(area, runner, progress, packName, output);
        area.removeAdvancedCopies();
    } catch (const RunCancelled&) {
        area.removeEverything();
        // the tool that was ended could not take its partial output away
        removeDeadRunTemporaries(output.parent_path());
        ui.setBusy(false);
        ui.runCancelled();
        return InfOutcome::Stopped;
    } catch (const std::exception& e) {
        area.removeEverything();
        ui.setBusy(false);
        ui.message(say(inftext::kPackNotMade) + "\n" + e.what(), {}, MessageIcon::Critical);
        return InfOutcome::Failed;
    } catch (...) {
        area.removeEverything();
        ui.setBusy(false);
        throw;
    }
    ui.setBusy(false);
    if (!cabinets.made) {
        // the user mends the cause and tries again with everything still entered
        ui.message(cabinets.failure, {}, MessageIcon::Critical);
        return InfOutcome::NotMade;
    }
    ui.fileMade(madeFileText(say(inftext::kPackMade), output), {}, output);
    project.resetAfterGeneration();
    return InfOutcome::Made;
}

} // namespace pw
