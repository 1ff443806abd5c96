#include "shell/ui/BusyWindow.h"

#include "shell/ui/Captions.h"
#include "shell/ui/Twips.h"
#include "shell/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>

namespace pw::ui {

BusyWindow::BusyWindow(const LanguageState& language)
    // No close box: the title bar keeps only its caption.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), language_(language)
{
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("程序运行请稍等...."));
    setFixedSize(twipsToPixels(4320), twipsToPixels(855));
    label_ = new QLabel(QStringLiteral("程序正在运行请稍等...."), this);
    label_->setObjectName("Label1");
    placeInTwips(*label_, 240, 120, 3705, 465);
}

void BusyWindow::showBusy(const QWidget* over)
{
    if (!loaded_) {
        loaded_ = true;
        applyCaptions(*this, language_.busyWindowCaptions());
    }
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
