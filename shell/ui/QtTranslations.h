#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in the language of
// the run, from the translations Debian ships with Qt (qt6-translations-l10n). Each
// language file names its Qt locale; without Qt's file for it Qt stays English.
namespace pw::ui {

void useQtTranslationsOfCurrentLanguage();

} // namespace pw::ui
