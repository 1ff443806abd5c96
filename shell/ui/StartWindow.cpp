/*
 * Builds the wizard's first window: a choice between the INF and T-13 modes, an about text, a
 * language box, the main buttons and a list of recent projects. Controls are placed at the
 * design's positions in twips, and the window is taller than the design to make room for the about
 * text and the recent list. A GrowingLayout then spreads any extra room among the controls.
 * Picking a language reloads Qt's translations and every text of the window. Next, Enter and the
 * project list hand control to the wizard services, while Exit and closing the window end the
 * program.
 */
#include "shell/ui/StartWindow.h"

#include "shell/LanguageFiles.h"
#include "shell/UserText.h"
#include "shell/ui/AboutTexts.h"
#include "shell/ui/Captions.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/GrowingLayout.h"
#include "shell/ui/ProjectTexts.h"
#include "shell/ui/QtTranslations.h"
#include "shell/ui/TranslatedText.h"
#include "shell/ui/Twips.h"
#include "shell/ui/WizardServices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace pw::ui {

namespace {

// The about frame and its label are 450 twips taller than the design, and everything below them
// moves down by the same amount.
constexpr int kAboutExtraTwips = 450;
// Below the design's controls: the recent projects and the way to open one.
constexpr int kRecentTop = 4560 + kAboutExtraTwips;
// The frame takes 60 twips less than this and the list 420 less; the list starts 240 twips down
// inside the frame.
constexpr int kRecentTwips = 1695;

// Shown until a language's title replaces it.
constexpr TextKey kDesignTitle{"start window", "design title", "NLITEPackwrightV2.9测试版1.1"};

QString windowsLines(const std::string& text)
{
    // Each "\r\n" becomes "\n", the line break that QLabel and QMessageBox understand.
    return qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QLabel* wrappedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

StartWindow::StartWindow(WizardServices& wizard) : wizard_(wizard)
{
    setObjectName("Formman");
    setWindowTitle(qs(say(kDesignTitle)));
    // 450 twips taller than the design: the about text needs them in this font; the
    // recent projects lie below the design.
    const QSize designed(twipsToPixels(6000), twipsToPixels(4530 + kAboutExtraTwips + kRecentTwips));
    // The minimum equals the designed size, so the layout never has to place controls for a
    // smaller window.
    setMinimumSize(designed);
    resize(designed);
    // The window is resized before its controls are built, and the layout is created after both,
    // because the layout takes each parent's size at its first add as that parent's designed size.
    buildControls();
    // the two explanations share the width, the about text takes the rest
    auto* layout = new GrowingLayout(this);
    // Names are found anywhere below the window, so controls inside a frame follow that frame's
    // size. Frame1 only widens, and Label1, Frame3, Option2 and Label3 share its extra width.
    // Example: 200 px more width moves Frame3 and Option2 100 px right, widens Label1 by 100, and
    // moves and widens Label3 by 100 each.
    layout->add(*this, {{"Frame1", kFillsWidth}, {"Label1", {0, 0, 0.5, 0}}, {"Frame3", {0.5, 0, 0.5, 0}},
                        {"Option2", {0.5, 0, 0.5, 0}}, {"Label3", {0.5, 0, 1, 0}}, {"Frame2", kFillsBoth},
                        {"Label2", kFillsBoth}, {"Combo1", {0, 1, 0, 1}}, {"Command1", {1, 1, 1, 1}},
                        {"Command2", {1, 1, 1, 1}}, {"Command3", {1, 1, 1, 1}}});
    // The recent frame keeps its height and moves down with the window's bottom; its list widens,
    // and the Open button keeps to the right.
    layout->add(*this, {{"RecentFrame", {0, 1, 1, 1}}, {"RecentProjects", kFillsWidth}, {"OpenProject", kKeepsRight}});

    // The box gets one entry for each language file. The current language is then selected and
    // applied, and the recent projects are filled in.
    for (const std::string& name : listLanguageNames(languageFolder(wizard_.programFolder())))
        languageCombo_->addItem(qs(name));
    showLanguage(qs(wizard_.language().languageName()));
    applyLanguage();
    showRecentProjects();
}

void StartWindow::buildControls()
{
    auto* modeFrame = new QGroupBox(QStringLiteral("选择模式"), this);
    modeFrame->setObjectName("Frame1");
    placeInTwips(*modeFrame, 120, 0, 5775, 1815);

    infOption_ = new QRadioButton(QStringLiteral("INF整合包"), modeFrame);
    infOption_->setObjectName("Option1");
    // INF is the default mode; Next opens the T-13 editor only when Option2 is checked.
    infOption_->setChecked(true);
    placeInTwips(*infOption_, 720, 240, 1815, 300);
    placeInTwips(*wrappedLabel(modeFrame, "Label1",
                            QStringLiteral("INF整合包是作为一个Windows组件集成在Windows安装环境之中的。")),
                 120, 600, 2415, 975);

    auto* divider = new QFrame(modeFrame);
    divider->setObjectName("Frame3");
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    placeInTwips(*divider, 2640, 0, 15, 1695);

    t13Option_ = new QRadioButton(QStringLiteral("Time13整合包"), modeFrame);
    t13Option_->setObjectName("Option2");
    placeInTwips(*t13Option_, 3600, 240, 2115, 300);
    placeInTwips(*wrappedLabel(modeFrame, "Label3",
                            QStringLiteral("T-13安装包不需要人工参与，在T-13(svcpack.inf)的时候作为一个独立的命令行调用。")),
                 2760, 600, 2895, 975);

    auto* aboutFrame = new QGroupBox(this);
    aboutFrame->setObjectName("Frame2");
    // It overlaps the mode frame's foot and covers it: the two frames share that strip.
    aboutFrame->setAutoFillBackground(true);
    placeInTwips(*aboutFrame, 120, 1560, 5775, 2415 + kAboutExtraTwips);
    aboutLabel_ = wrappedLabel(aboutFrame, "Label2", QString());
    aboutLabel_->setTextFormat(Qt::PlainText);
    placeInTwips(*aboutLabel_, 120, 240, 5535, 2055 + kAboutExtraTwips);

    languageCombo_ = new QComboBox(this);
    languageCombo_->setObjectName("Combo1");
    // only the languages there are files for can be chosen; typed text would name none
    languageCombo_->setEditable(false);
    placeInTwips(*languageCombo_, 120, 4080 + kAboutExtraTwips, 2415, 375);
    // activated fires only on the user's own choice, so setCurrentIndex in showLanguage does not
    // pick the language again.
    connect(languageCombo_, &QComboBox::activated, this,
            [this](int index) { pickLanguage(languageCombo_->itemText(index)); });

    auto* nextButton = new QPushButton(QStringLiteral("下一步"), this);
    nextButton->setObjectName("Command1");
    placeInTwips(*nextButton, 2760, 4080 + kAboutExtraTwips, 975, 375);
    connect(nextButton, &QPushButton::clicked, this, &StartWindow::next);

    auto* exitButton = new QPushButton(QStringLiteral("退出"), this);
    exitButton->setObjectName("Command2");
    placeInTwips(*exitButton, 3840, 4080 + kAboutExtraTwips, 975, 375);
    connect(exitButton, &QPushButton::clicked, this, [this] { wizard_.endProgram(); });

    auto* aboutButton = new QPushButton(QStringLiteral("关于"), this);
    aboutButton->setObjectName("Command3");
    placeInTwips(*aboutButton, 4920, 4080 + kAboutExtraTwips, 975, 375);
    connect(aboutButton, &QPushButton::clicked, this, &StartWindow::showAbout);

    auto* recentFrame = translated(new QGroupBox(this), projecttext::kRecent);
    recentFrame->setObjectName("RecentFrame");
    placeInTwips(*recentFrame, 120, kRecentTop, 5775, kRecentTwips - 60);
    recentProjects_ = new QListWidget(recentFrame);
    recentProjects_->setObjectName("RecentProjects");
    // the button takes the room its English caption "Open project..." needs
    placeInTwips(*recentProjects_, 120, 240, 3720, kRecentTwips - 420);
    connect(recentProjects_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openRecentProject(recentProjects_->row(item)); });
    auto* openButton = translated(new QPushButton(recentFrame), projecttext::kOpen);
    openButton->setObjectName("OpenProject");
    placeInTwips(*openButton, 3960, 240, 1695, 375);
    connect(openButton, &QPushButton::clicked, this, &StartWindow::openProject);
}

void StartWindow::showRecentProjects()
{
    recentProjects_->clear();
    for (const std::filesystem::path& file : wizard_.recentProjects()) {
        // The list shows only the file name. The full path is kept as the tool tip and as the
        // row's UserRole data, which openRecentProject reads back.
        auto* item = new QListWidgetItem(QString::fromStdString(file.filename().string()), recentProjects_);
        item->setToolTip(QString::fromStdString(file.string()));
        item->setData(Qt::UserRole, QString::fromStdString(file.string()));
    }
}

void StartWindow::openRecentProject(int row)
{
    // A row without an item, such as -1, opens nothing. The path comes from the item itself, so
    // the row opens exactly what it showed.
    if (QListWidgetItem* item = recentProjects_->item(row))
        wizard_.openProject(item->data(Qt::UserRole).toString().toStdString(), *this);
}

void StartWindow::openProject()
{
    // Cancelling the file dialog opens nothing.
    if (const auto file = wizard_.dialogs().openFile(this, qs(say(projecttext::kOpen)), qs(say(projecttext::kFilter))))
        wizard_.openProject(file->toStdString(), *this);
}

void StartWindow::applyLanguage()
{
    useQtTranslationsOfCurrentLanguage();
    retranslateTexts(*this);
    applyCaptions(*this, wizard_.language().startWindowCaptions());
    aboutLabel_->setText(windowsLines(startWindowAboutText()));
}

void StartWindow::next()
{
    if (infOption_->isChecked())
        wizard_.openInfEditor();
    else
        wizard_.openT13Editor();
}

void StartWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter on a recent project opens it (the list answers that itself)
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !recentProjects_->hasFocus()) {
        next();
        return;
    }
    // Any other key, and Enter while the list has focus, goes to the ordinary key handling.
    QWidget::keyPressEvent(event);
}

void StartWindow::showLanguage(const QString& name)
{
    // names are matched as Windows matches file names; -1, an empty box: none
    languageCombo_->setCurrentIndex(languageCombo_->findText(name, Qt::MatchFixedString));
}

void StartWindow::pickLanguage(const QString& name)
{
    // The box shows the name, the language service takes it, and only then are the texts applied
    // again, so they come from the new language.
    showLanguage(name);
    wizard_.language().pick(name.toStdString());
    applyLanguage();
}

void StartWindow::showAbout()
{
    wizard_.dialogs().message(this, windowsLines(aboutBoxText()), QString::fromUtf8(kAboutBoxTitle),
                              MessageIcon::None);
}

void StartWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window ends the program just as the Exit button does.
    event->accept();
    wizard_.endProgram();
}

} // namespace pw::ui
