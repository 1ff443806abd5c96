/*
 * A fixed-size dialog shown while a run lasts. showBusy lays it out for the current language and
 * resets it, showProgress fills the bar and three labels from each snapshot, and hideBusy ends it.
 * The cancel button, the close button and Escape all go through askToCancel, which asks first and
 * then calls cancelRun.
 */
#include "shell/ui/BusyWindow.h"

#include "shell/ProgressTexts.h"
#include "shell/RunCancellation.h"
#include "shell/ui/Captions.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/Twips.h"
#include "shell/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace pw::ui {

namespace {

// The design's caption and label on top, the progress below them.
constexpr int kWidthTwips = 5400;
constexpr int kHeightTwips = 2475;
constexpr int kLeftTwips = 240;
constexpr int kButtonWidthTwips = 1200;

} // namespace

// A top-level dialog with only a title and a close button; the object names follow the design's
// form and control names.
BusyWindow::BusyWindow(const LanguageState& language, Dialogs& dialogs)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , language_(language)
    , dialogs_(dialogs)
{
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("程序运行请稍等...."));
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    label_ = new QLabel(QStringLiteral("程序正在运行请稍等...."), this);
    label_->setObjectName("Label1");
    placeInTwips(*label_, kLeftTwips, 120, 3705, 465);

    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar1");
    // The bar counts thousandths of the run, so a fraction of 0.4567 shows as 456.
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    // These labels are only created here; showBusy places them once the window's width is known.
    step_ = new QLabel(this);
    step_->setObjectName("Label2");
    file_ = new QLabel(this);
    file_->setObjectName("Label3");
    times_ = new QLabel(this);
    times_->setObjectName("Label4");
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("Command1");
    connect(cancel_, &QPushButton::clicked, this, &BusyWindow::askToCancel);
}

void BusyWindow::showBusy(const QWidget* over)
{
    // Captions come first so that the title measured below is in the current language.
    applyCaptions(*this, language_.busyWindowCaptions());
    cancel_->setText(qs(say(kCancelText)));
    // The title bar keeps its caption whole: an English caption is wider than the design.
    constexpr int kTitleBarExtras = 96;
    // Adds 96 pixels for the title bar's extras: a caption 500 pixels wide gives 596, which is
    // used when it is wider than the design's width.
    const int titleWidth = QFontMetrics(font()).horizontalAdvance(windowTitle()) + kTitleBarExtras;
    setFixedSize(std::max(twipsToPixels(kWidthTwips), titleWidth), twipsToPixels(kHeightTwips));
    // The labels, bar and button span the width less a margin on each side, and the button sits at
    // the right end.
    const int inner = width() - 2 * twipsToPixels(kLeftTwips);
    label_->setFixedWidth(inner);
    const int left = twipsToPixels(kLeftTwips);
    bar_->setGeometry(left, twipsToPixels(600), inner, twipsToPixels(300));
    step_->setGeometry(left, twipsToPixels(990), inner, twipsToPixels(255));
    file_->setGeometry(left, twipsToPixels(1275), inner, twipsToPixels(255));
    times_->setGeometry(left, twipsToPixels(1560), inner, twipsToPixels(255));
    cancel_->setGeometry(left + inner - twipsToPixels(kButtonWidthTwips), twipsToPixels(1920),
                         twipsToPixels(kButtonWidthTwips), twipsToPixels(375));

    // Each run starts with an empty bar, empty labels and an enabled button.
    running_ = true;
    bar_->setValue(0);
    step_->clear();
    file_->clear();
    times_->clear();
    cancel_->setEnabled(true);
    if (over != nullptr)
        showCentredOn(*this, *over);
    else
        show();
    raise();
}

void BusyWindow::hideBusy()
{
    running_ = false;
    hide();
}

void BusyWindow::showProgress(const ProgressSnapshot& progress)
{
    bar_->setValue(static_cast<int>(progress.fraction * 1000));
    step_->setText(QStringLiteral("%1  %2%").arg(qs(say(stepText(progress.step)))).arg(progress.percent()));
    // A finished run shows no file, and a long path is cut in the middle to fit the label.
    const QString file = progress.finished ? QString() : qs(progress.file);
    file_->setText(file_->fontMetrics().elidedText(file, Qt::ElideMiddle, file_->width()));
    QString times = qs(say(kElapsedText)) + QStringLiteral(" ") + qs(clockText(progress.elapsed));
    if (progress.remaining)
        times += QStringLiteral("    ") + qs(say(kRemainingText)) + QStringLiteral(" ") +
                 qs(clockText(*progress.remaining));
    times_->setText(times);
}

void BusyWindow::askToCancel()
{
    // There is nothing to ask once the run has ended or a cancel is already under way.
    if (!running_ || runIsCancelled())
        return;
    if (!dialogs_.askYesNo(this, qs(say(kCancelQuestionText)), windowTitle()))
        return;
    // the run may have ended while the question was open
    if (!running_)
        return;
    cancel_->setEnabled(false);
    cancelRun();
}

void BusyWindow::closeEvent(QCloseEvent* event)
{
    // The window never closes itself. Closing means asking to cancel, and hideBusy hides the
    // window when the run ends.
    event->ignore();
    askToCancel();
}

void BusyWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        askToCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pw::ui
