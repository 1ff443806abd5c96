/*
 * Starts the opener program without waiting, owned by context. failed gets a problem when the
 * program crashes, when folderOpeningProblem judges its exit code a failure, or when it cannot
 * start. In each of these cases the process is deleted later.
 */
#include "shell/ui/FolderOpenerRun.h"

#include <QProcess>
#include <QStringList>

namespace pw::ui {

void startFolderOpening(const FolderOpening& opening, QObject* context,
                        std::function<void(const std::string& problem)> failed)
{
    auto* process = new QProcess(context);
    QStringList arguments;
    for (const std::string& argument : opening.arguments)
        arguments << QString::fromStdString(argument);
    process->setProgram(QString::fromStdString(opening.program.string()));
    process->setArguments(arguments);
    // xdg-open's own words are English whatever the language: the terminal keeps them
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Giving context as the receiver means neither handler runs once context is gone.
    QObject::connect(process, &QProcess::finished, context,
                     [process, opening, failed](int exitCode, QProcess::ExitStatus status) {
                         // deleteLater, rather than delete, keeps errorString readable in the
                         // lines below.
                         process->deleteLater();
                         if (status == QProcess::CrashExit)
                             failed(folderOpenerFailed(opening, process->errorString().toStdString()));
                         else if (auto problem = folderOpeningProblem(opening, exitCode))
                             failed(*problem);
                     });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [process, opening, failed](QProcess::ProcessError error) {
                         // Only a failure to start is handled here, because then finished never
                         // comes. After other errors, finished follows and reports them.
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         failed(folderOpenerFailed(opening, process->errorString().toStdString()));
                     });
    process->start();
}

} // namespace pw::ui
