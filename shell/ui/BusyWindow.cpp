#include "shell/ui/BusyWindow.h"

#include "shell/ui/Captions.h"
#include "shell/ui/Twips.h"
#include "shell/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace pw::ui {

namespace {

constexpr int kWidthTwips = 4320;
constexpr int kHeightTwips = 855;
constexpr int kLabelLeftTwips = 240;

} // namespace

BusyWindow::BusyWindow(const LanguageState& language)
    // No close box: the title bar keeps only its caption.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), language_(language)
{
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("程序运行请稍等...."));
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    label_ = new QLabel(QStringLiteral("程序正在运行请稍等...."), this);
    label_->setObjectName("Label1");
    placeInTwips(*label_, 240, 120, 3705, 465);
}

void BusyWindow::showBusy(const QWidget* over)
{
    applyCaptions(*this, language_.busyWindowCaptions());
    // The title bar keeps its caption whole: an English caption is wider than the design.
    constexpr int kTitleBarExtras = 96;
    const int titleWidth = QFontMetrics(font()).horizontalAdvance(windowTitle()) + kTitleBarExtras;
    setFixedSize(std::max(twipsToPixels(kWidthTwips), titleWidth), twipsToPixels(kHeightTwips));
    label_->setFixedWidth(width() - 2 * twipsToPixels(kLabelLeftTwips));
    if (over != nullptr)
        showCentredOn(*this, *over);
    else
        show();
    raise();
}

void BusyWindow::hideBusy()
{
    hide();
}

void BusyWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace pw::ui
