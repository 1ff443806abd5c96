/*
 * Lets a control take file and folder drops through an event filter, installed on the control or
 * on a scroll area's viewport. Drags that carry URLs are accepted as copies, and on drop the
 * callback receives the converted paths. Any other drag goes on to the control's normal handling.
 * droppedPaths turns local-file URLs into filesystem paths and keeps any other URL as its text.
 */
#include "shell/ui/DropTarget.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace pw::ui {

namespace {

class DropFilter : public QObject {
public:
    DropFilter(QObject* parent, DroppedPaths onDrop) : QObject(parent), onDrop_(std::move(onDrop)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!drag->mimeData()->hasUrls())
                return QObject::eventFilter(watched, event); // text and the like: the control's own
            // The drag must be accepted on both enter and move, or Qt shows it as refused and no
            // Drop follows. Returning true keeps the control from handling it itself.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasUrls())
                return QObject::eventFilter(watched, event);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            onDrop_(droppedPaths(*drop->mimeData()));
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    DroppedPaths onDrop_;
};

} // namespace

void takeDroppedPaths(QWidget& control, DroppedPaths onDrop)
{
    QWidget* target = &control;
    // A scroll area gets drag events on its viewport, not on itself.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&control))
        target = area->viewport();
    target->setAcceptDrops(true);
    // The filter is parented to the control, so it is deleted along with it.
    target->installEventFilter(new DropFilter(&control, std::move(onDrop)));
}

std::vector<std::filesystem::path> droppedPaths(const QMimeData& mime)
{
    std::vector<std::filesystem::path> paths;
    for (const QUrl& url : mime.urls()) {
        if (url.isLocalFile()) {
            std::filesystem::path path = url.toLocalFile().toStdString();
            // a folder comes as ".../name/" from some file managers
            if (path.has_relative_path() && !path.has_filename())
                path = path.parent_path();
            paths.push_back(path);
        } else {
            paths.emplace_back(url.toString().toStdString());
        }
    }
    return paths;
}

} // namespace pw::ui
