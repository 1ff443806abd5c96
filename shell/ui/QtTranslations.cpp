/*
 * Swaps Qt's translator whenever the run's language changes. The translator installed before is
 * removed first. Then "qtbase_" plus the language's "qt locale" text is loaded from Qt's
 * translations folder.
 */
#include "shell/ui/QtTranslations.h"

#include "shell/UserText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <memory>

namespace pw::ui {

namespace {

constexpr TextKey kQtLocale{"language", "qt locale", "zh_CN"};

std::unique_ptr<QTranslator>& installed()
{
    // Owns the installed translator. Qt keeps only a pointer to it, so it has to live until it is
    // removed.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

void useQtTranslationsOfCurrentLanguage()
{
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    auto translator = std::make_unique<QTranslator>();
    const QString locale = QString::fromStdString(say(kQtLocale));
    if (translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        installed() = std::move(translator);
    }
}

} // namespace pw::ui
