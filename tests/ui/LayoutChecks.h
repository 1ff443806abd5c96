#pragma once
// Checks that a window's controls fit at a size: every shown control lies inside its
// parent, and no two shown controls of one parent overlap that are apart at the
// designed size (the design stacks a few on purpose, such as the status label under
// the run log; those pairs are left alone).
#include <QApplication>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

namespace pwtest {

using Overlaps = std::map<std::pair<const QWidget*, const QWidget*>, long>;

inline long overlapArea(const QWidget& a, const QWidget& b)
{
    const QRect both = a.geometry().intersected(b.geometry());
    return both.isEmpty() ? 0 : static_cast<long>(both.width()) * both.height();
}

inline QList<QWidget*> shownChildren(const QWidget& parent)
{
    QList<QWidget*> shown;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        // Qt's own parts of a control (a list's viewport and scroll bars) are its business
        if (!child->isHidden() && !child->isWindow() && !child->objectName().isEmpty() &&
            !child->objectName().startsWith(QStringLiteral("qt_")))
            shown << child;
    return shown;
}

inline void collectOverlaps(const QWidget& parent, Overlaps& out)
{
    const QList<QWidget*> children = shownChildren(parent);
    for (int i = 0; i < children.size(); ++i) {
        for (int j = i + 1; j < children.size(); ++j)
            out[{children[i], children[j]}] = overlapArea(*children[i], *children[j]);
        collectOverlaps(*children[i], out);
    }
}

inline QString name(const QWidget& w)
{
    return w.objectName();
}

// What is wrong at the window's current size, against the overlaps at its designed size.
inline QStringList layoutFaults(const QWidget& window, const Overlaps& designed)
{
    QStringList faults;
    Overlaps now;
    collectOverlaps(window, now);
    for (const auto& [pair, area] : now) {
        const auto it = designed.find(pair);
        const bool stackedByDesign = it != designed.end() && it->second > 0;
        if (area > 0 && !stackedByDesign)
            faults << QStringLiteral("%1 overlaps %2 (%3 px²)").arg(name(*pair.first), name(*pair.second)).arg(area);
    }
    const std::function<void(const QWidget&)> inside = [&](const QWidget& parent) {
        for (QWidget* child : shownChildren(parent)) {
            if (!QRect(QPoint(0, 0), parent.size()).contains(child->geometry()))
                faults << QStringLiteral("%1 leaves %2").arg(name(*child), name(parent));
            inside(*child);
        }
    };
    inside(window);
    return faults;
}

// Resizes the window and lets the layout follow.
inline void resizeTo(QWidget& window, QSize size)
{
    window.resize(size);
    QApplication::processEvents();
}

} // namespace pwtest
