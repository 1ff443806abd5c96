#pragma once
// The dialog seam answered from a script: each kind of dialog takes its answers from a
// queue, and every dialog shown is recorded. A dialog with no answer left is recorded
// as unexpected and cancelled.
#include "shell/ui/Dialogs.h"

#include <deque>
#include <vector>

namespace pwtest {

struct ShownDialog {
    QString kind; // message, okCancel, yesNo, openFile, openFiles, saveFile, folder
    QString text;
    QString title;
    pw::MessageIcon icon = pw::MessageIcon::None;
    QWidget* owner = nullptr;
    QString offer = {}; // a message's button beside OK, if it had one
};

class ScriptedDialogs : public pw::ui::Dialogs {
public:
    std::deque<std::optional<QString>> openFileAnswers;
    std::deque<QStringList> openFilesAnswers;
    std::deque<std::optional<QString>> saveFileAnswers;
    std::deque<QString> folderAnswers;
    std::deque<bool> okCancelAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<bool> offerAnswers; // true: the button beside OK

    std::vector<ShownDialog> shown;
    int unexpected = 0;

    std::optional<QString> openFile(QWidget*, const QString& title, const QString& filter) override
    {
        shown.push_back({"openFile", filter, title});
        return next(openFileAnswers, std::optional<QString>());
    }
    QStringList openFiles(QWidget*, const QString& title, const QString& filter) override
    {
        shown.push_back({"openFiles", filter, title});
        return next(openFilesAnswers, QStringList());
    }
    std::optional<QString> saveFile(QWidget*, const QString& filter, const QString& defaultName) override
    {
        shown.push_back({"saveFile", defaultName, filter});
        return next(saveFileAnswers, std::optional<QString>());
    }
    QString pickFolder(QWidget*, const QString& title) override
    {
        shown.push_back({"folder", QString(), title});
        return next(folderAnswers, QString());
    }
    void message(QWidget* owner, const QString& text, const QString& title, pw::MessageIcon icon) override
    {
        shown.push_back({"message", text, title, icon, owner});
    }
    bool messageOffering(QWidget* owner, const QString& text, const QString& title, pw::MessageIcon icon,
                         const QString& offer) override
    {
        shown.push_back({"message", text, title, icon, owner, offer});
        // OK unless the test says otherwise: whether the offer is made depends on the machine
        if (offerAnswers.empty())
            return false;
        return next(offerAnswers, false);
    }
    bool askOkCancel(QWidget*, const QString& text, const QString& title) override
    {
        shown.push_back({"okCancel", text, title});
        return next(okCancelAnswers, false);
    }
    bool askYesNo(QWidget*, const QString& text, const QString& title) override
    {
        shown.push_back({"yesNo", text, title});
        return next(yesNoAnswers, false);
    }

    std::vector<ShownDialog> messages() const
    {
        std::vector<ShownDialog> out;
        for (const ShownDialog& d : shown)
            if (d.kind == "message")
                out.push_back(d);
        return out;
    }

private:
    template <typename T>
    T next(std::deque<T>& answers, T cancelled)
    {
        T answer = std::move(cancelled);
        if (answers.empty()) {
            ++unexpected;
        } else {
            answer = std::move(answers.front());
            answers.pop_front();
        }
        return answer;
    }
};

} // namespace pwtest
