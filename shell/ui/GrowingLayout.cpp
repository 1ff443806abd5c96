/*
 * Keeps, for each parent widget, the designed rectangles of its controls and places them again
 * whenever that parent is resized. The first add for a parent records the parent's current size as
 * its designed size and installs an event filter on it. From then on, each Resize event of that
 * parent runs arrange, which moves every edge by its share of the room beyond the designed size.
 * Controls must therefore already sit at their designed places, and the parent must have its
 * designed size, before they are added.
 */
#include "shell/ui/GrowingLayout.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pw::ui {

GrowingLayout::Parent* GrowingLayout::find(const QWidget& parent)
{
    for (Parent& p : parents_)
        if (p.widget == &parent)
            return &p;
    return nullptr;
}

void GrowingLayout::add(QWidget& control, Grow grow)
{
    QWidget& parent = *control.parentWidget();
    Parent* entry = find(parent);
    if (entry == nullptr) {
        parents_.push_back({&parent, parent.size(), {}});
        entry = &parents_.back();
        // Only one filter is installed per parent; later controls of the same parent reuse this
        // entry.
        parent.installEventFilter(this);
    }
    for (Placed& placed : entry->controls)
        if (placed.control == &control) {
            placed.grow = grow;
            return;
        }
    entry->controls.push_back({&control, control.geometry(), grow});
}

void GrowingLayout::add(QWidget& window, std::initializer_list<std::pair<const char*, Grow>> named)
{
    for (const auto& [name, grow] : named) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        Q_ASSERT_X(control != nullptr, "GrowingLayout::add", name);
        if (control != nullptr)
            add(*control, grow);
    }
}

void GrowingLayout::setDesignedSize(QWidget& parent, QSize size)
{
    if (Parent* entry = find(parent)) {
        entry->designed = size;
        arrange(parent);
    }
}

void GrowingLayout::arrange(QWidget& parent)
{
    const Parent* entry = find(parent);
    if (entry == nullptr)
        return;
    // below the designed size everything keeps its place; the window's minimum sees to that
    const int dx = std::max(0, parent.width() - entry->designed.width());
    const int dy = std::max(0, parent.height() - entry->designed.height());
    // The same share of the same room always rounds alike, so two edges that met at the designed
    // size still meet. For a room of 101, both 0.5 shares give 51.
    const auto share = [](double part, int room) { return static_cast<int>(std::lround(part * room)); };
    for (const Placed& placed : entry->controls) {
        const QRect& d = placed.designed;
        const int left = d.left() + share(placed.grow.left, dx);
        const int top = d.top() + share(placed.grow.top, dy);
        const int right = d.left() + d.width() + share(placed.grow.right, dx);
        const int bottom = d.top() + d.height() + share(placed.grow.bottom, dy);
        placed.control->setGeometry(left, top, right - left, bottom - top);
    }
}

bool GrowingLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        if (auto* widget = qobject_cast<QWidget*>(watched))
            arrange(*widget);
    return QObject::eventFilter(watched, event);
}

} // namespace pw::ui
