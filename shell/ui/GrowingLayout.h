#pragma once
// Lets a window designed at one fixed size grow. Each control keeps its designed place
// at the designed size; when its parent is larger, each of its four edges moves by a
// share of the extra room (0: stays, 1: moves with the far side of the parent). A list
// with Grow{0, 0, 1, 1} takes all extra room; two lists side by side split it with
// {0, 0, 0.5, 1} and {0.5, 0, 1, 1}; a button with {1, 0, 1, 0} keeps to the right.
// Shares are fixed when a control is added, so whatever did not overlap at the
// designed size cannot overlap at a larger one. Frames work alike: their own controls
// follow the frame's size.
#include <QObject>
#include <QRect>
#include <QSize>

#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

namespace pw::ui {

struct Grow {
    double left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr Grow kStays{0, 0, 0, 0};
inline constexpr Grow kFillsBoth{0, 0, 1, 1};
inline constexpr Grow kFillsWidth{0, 0, 1, 0};
inline constexpr Grow kKeepsRight{1, 0, 1, 0};

class GrowingLayout : public QObject {
public:
    explicit GrowingLayout(QObject* owner) : QObject(owner) {}

    // From now on `control` follows its parent's size; its current geometry is its
    // designed place, and the parent's size when it is first added its designed size.
    // Adding a control again only changes its shares.
    void add(QWidget& control, Grow grow);
    // The same for controls of `window` found by their design names.
    void add(QWidget& window, std::initializer_list<std::pair<const char*, Grow>> named);

    // The designed size of a parent that has more than one (the INF editor with and
    // without its advanced part).
    void setDesignedSize(QWidget& parent, QSize size);

    // Places the controls of `parent` for its current size.
    void arrange(QWidget& parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QWidget* control;
        QRect designed;
        Grow grow;
    };
    struct Parent {
        QWidget* widget;
        QSize designed;
        std::vector<Placed> controls;
    };
    Parent* find(const QWidget& parent);

    std::vector<Parent> parents_;
};

} // namespace pw::ui
