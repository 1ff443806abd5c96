/*
 * Writes messages, log lines and progress to stderr for a run without dialogs; questions return
 * the answers fixed at construction. When stderr is a terminal, progress and status share one line
 * redrawn with a carriage return and an erase-to-end escape, and progressShown_ records that the
 * line must be cleared before other output. Otherwise progress lines are printed whole, and only
 * when the progress answer is set.
 */
#include "shell/ConsoleUserInterface.h"

#include "shell/ProgressTexts.h"
#include "shell/RunCancellation.h"

#include <cstdio>
#include <unistd.h>

namespace pw {

ConsoleUserInterface::ConsoleUserInterface(Answers answers)
    : answers_(std::move(answers)), terminal_(::isatty(2) == 1)
{
}

ConsoleUserInterface::~ConsoleUserInterface()
{
    clearProgressLine();
}

void ConsoleUserInterface::clearProgressLine()
{
    if (progressShown_) {
        // Returns to the first column and erases to the end of the line.
        std::fputs("\r\033[K", stderr);
        progressShown_ = false;
    }
}

void ConsoleUserInterface::message(const std::string& text, const std::string&, MessageIcon)
{
    clearProgressLine();
    lastMessage_ = text;
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool ConsoleUserInterface::askYesNo(const std::string&, const std::string&)
{
    return answers_.overwrite;
}

std::optional<std::string> ConsoleUserInterface::chooseSaveFile(const std::string&, const std::string&)
{
    return answers_.saveFile;
}

void ConsoleUserInterface::logLine(const std::string& line)
{
    if (!answers_.verbose)
        return;
    clearProgressLine();
    std::fprintf(stderr, "%s\n", line.c_str());
}

void ConsoleUserInterface::processEvents()
{
    stopIfCancelled();
}

void ConsoleUserInterface::showProgress(const ProgressSnapshot& progress)
{
    if (!terminal_ && !answers_.progress)
        return;
    const int percent = progress.percent();
    // Off a terminal a line is printed only when the percent or the step changes; on a terminal
    // every call redraws.
    if (!terminal_ && percent == lastPercentShown_ && progress.step == lastStepShown_)
        return;
    lastPercentShown_ = percent;
    lastStepShown_ = progress.step;
    std::string text = std::to_string(percent) + "%  " + say(stepText(progress.step)) + "  " + say(kElapsedText) +
                       " " + clockText(progress.elapsed);
    if (progress.remaining)
        text += "  " + say(kRemainingText) + " " + clockText(*progress.remaining);
    if (!progress.file.empty() && !progress.finished)
        text += "  " + progress.file;
    if (!terminal_) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    setStatus(text);
    // A finished run clears the line so the next output starts on a clean line.
    if (progress.finished)
        clearProgressLine();
}

void ConsoleUserInterface::runCancelled()
{
    clearProgressLine();
}

void ConsoleUserInterface::setStatus(const std::string& text)
{
    if (!terminal_)
        return;
    // One line, cut to a width that does not wrap on an ordinary terminal.
    std::string shown = text;
    // The limit is in bytes, not columns: 73 bytes plus "..." makes 76; the cut moves back past
    // continuation bytes (10xxxxxx) so it lands on the first byte of a sequence.
    if (shown.size() > 76) {
        size_t cut = 73;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut; // never split a UTF-8 sequence
        shown = shown.substr(0, cut) + "...";
    }
    std::fprintf(stderr, "\r\033[K%s", shown.c_str());
    std::fflush(stderr);
    progressShown_ = true;
}

} // namespace pw
