#include "app/wizard/Wizard.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/LanguageFiles.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/Captions.h"
#include "shell/ui/StartWindow.h"
#include "shell/ui/TranslatedText.h"
#include "shell/ui/WindowPlacement.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

namespace pw::ui {

Wizard::Wizard(WizardSetup setup)
    : setup_(std::move(setup)),
      language_(LanguageState::atStartup(languageFolder(setup_.programFolder), setup_.systemLanguageId))
{
    startWindow_ = std::make_unique<StartWindow>(*this);
}

Wizard::~Wizard() = default;

InfEditorWindow& Wizard::infEditor()
{
    if (!infEditor_)
        infEditor_ = std::make_unique<InfEditorWindow>(*this, infPackProject_);
    return *infEditor_;
}

T13EditorWindow& Wizard::t13Editor()
{
    if (!t13Editor_)
        t13Editor_ = std::make_unique<T13EditorWindow>(*this);
    return *t13Editor_;
}

ShortcutEditorWindow& Wizard::shortcutEditor()
{
    if (!shortcutEditor_)
        shortcutEditor_ = std::make_unique<ShortcutEditorWindow>(*this, infPackProject_.shortcuts(),
                                                                [this] { return installedFolders(infPackProject_); });
    return *shortcutEditor_;
}

BusyWindow& Wizard::busyWindow()
{
    if (!busyWindow_)
        busyWindow_ = std::make_unique<BusyWindow>(language_, *setup_.dialogs);
    return *busyWindow_;
}

void Wizard::openInfEditor()
{
    InfEditorWindow& editor = infEditor();
    showCentredOn(editor, *startWindow_);
    startWindow_->hide();
    retranslateTexts(editor);
    applyCaptions(editor, language_.infEditorCaptions());
}

void Wizard::openT13Editor()
{
    T13EditorWindow& editor = t13Editor();
    showCentredOn(editor, *startWindow_);
    startWindow_->hide();
    retranslateTexts(editor);
    applyCaptions(editor, language_.t13EditorCaptions());
}

void Wizard::returnToStart(QWidget& editor)
{
    showCentredOn(*startWindow_, editor);
    editor.hide();
}

void Wizard::openShortcutEditor()
{
    ShortcutEditorWindow& editor = shortcutEditor();
    // a language picked since it was made reaches it too
    retranslateTexts(editor);
    applyCaptions(editor, language_.shortcutEditorCaptions());
    showCentredOn(editor, infEditor());
    infEditor().hide();
}

void Wizard::returnToInfEditor()
{
    if (shortcutEditor_) {
        showCentredOn(infEditor(), *shortcutEditor_);
        shortcutEditor_->hide();
    } else {
        infEditor().show();
    }
}

void Wizard::endProgram()
{
    if (setup_.endProgram)
        setup_.endProgram();
}

} // namespace pw::ui
