/*
 * Carries the core's calls over to the Qt side. Questions and messages become dialogs owned by the
 * editor, or by the busy window while a run is busy. Log, status and registry news go to the
 * editor's callbacks, and each call is skipped when its callback is unset. setBusy brackets a run:
 * it starts cancellation, disables the editor, shows the busy window and clears the log, and at
 * the end it re-enables the editor and hides the busy window.
 */
#include "shell/ui/QtUserInterface.h"

#include "shell/ProgressTexts.h"
#include "shell/RunCancellation.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/Captions.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/FolderOpenerRun.h"

#include <QCoreApplication>
#include <QWidget>

#include <filesystem>

namespace pw::ui {

namespace {
constexpr TextKey kOpenFolderText{"open folder", "button", "打开所在文件夹"};
} // namespace

QtUserInterface::QtUserInterface(QWidget& editor, Dialogs& dialogs, BusyWindow& busyWindow, EditorOutputs outputs)
    : editor_(editor), dialogs_(dialogs), busyWindow_(busyWindow), outputs_(std::move(outputs))
{
}

QtUserInterface::~QtUserInterface()
{
    if (busy_)
        setBusy(false);
}

QWidget* QtUserInterface::dialogOwner() const
{
    // A disabled editor would take its dialogs down with it.
    return busy_ ? static_cast<QWidget*>(&busyWindow_) : &editor_;
}

void QtUserInterface::message(const std::string& text, const std::string& title, MessageIcon icon)
{
    // a failure stays readable in the run log after its box is gone
    if (icon == MessageIcon::Critical)
        for (const QString& line : qs(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            logLine(line.toStdString());
    dialogs_.message(dialogOwner(), qs(text), qs(title), icon);
}

void QtUserInterface::fileMade(const std::string& text, const std::string& title, const std::filesystem::path& file)
{
    // Without a folder opener, the message is shown plainly, with nothing offered.
    const auto opener = findFolderOpener();
    if (!opener) {
        dialogs_.message(dialogOwner(), qs(text), qs(title), MessageIcon::None);
        return;
    }
    // Nothing more happens unless the user picks the offered button.
    if (!dialogs_.messageOffering(dialogOwner(), qs(text), qs(title), MessageIcon::None, qs(say(kOpenFolderText))))
        return;
    // the editor outlives this run's seam; the answer comes after the run has ended
    Dialogs& dialogs = dialogs_;
    QWidget* editor = &editor_;
    // The failure callback captures the dialogs and the editor, not this object. The editor, as
    // context, keeps the callback from running after the editor is gone.
    startFolderOpening(openingFolderOf(*opener, file), editor, [&dialogs, editor](const std::string& problem) {
        dialogs.message(editor, qs(problem), {}, MessageIcon::Critical);
    });
}

bool QtUserInterface::askYesNo(const std::string& text, const std::string& title)
{
    return dialogs_.askYesNo(dialogOwner(), qs(text), qs(title));
}

std::optional<std::string> QtUserInterface::chooseSaveFile(const std::string& filter, const std::string& defaultName)
{
    // the generator's name, in the folder the project's pack went to last
    const std::string suggested =
        outputs_.outputFolder.empty() ? defaultName : (std::filesystem::path(outputs_.outputFolder) / defaultName).string();
    const auto file = dialogs_.saveFile(dialogOwner(), qs(filter), qs(suggested));
    if (!file)
        return std::nullopt;
    // Only a chosen file is reported; a cancel reports nothing.
    if (outputs_.outputChosen)
        outputs_.outputChosen(file->toStdString());
    return file->toStdString();
}

void QtUserInterface::logLine(const std::string& line)
{
    if (outputs_.logLine)
        outputs_.logLine(line);
}

void QtUserInterface::setStatus(const std::string& text)
{
    if (outputs_.status)
        outputs_.status(text);
}

void QtUserInterface::registryConverted()
{
    if (outputs_.registryConverted)
        outputs_.registryConverted();
}

void QtUserInterface::processEvents()
{
    QCoreApplication::processEvents();
    // Pending events are handled before stopIfCancelled is called, so it sees whatever those
    // events changed.
    stopIfCancelled();
}

void QtUserInterface::showProgress(const ProgressSnapshot& progress)
{
    busyWindow_.showProgress(progress);
}

void QtUserInterface::runCancelled()
{
    if (outputs_.logLine)
        outputs_.logLine(say(kCancelledText));
}

void QtUserInterface::setBusy(bool busy)
{
    // A repeated call with the same state does nothing: it starts no second cancellable run and
    // clears no log.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy) {
        beginCancellableRun();
        editor_.setEnabled(false);
        busyWindow_.showBusy(&editor_);
        if (outputs_.clearLog)
            outputs_.clearLog();
    } else {
        editor_.setEnabled(true);
        busyWindow_.hideBusy();
    }
    // The new state is drawn before control goes back to the run.
    QCoreApplication::processEvents();
}

} // namespace pw::ui
