#include "infpack/ui/FolderBrowser.h"

#include "shell/ui/MountPlaces.h"

#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTimer>
#include <QPalette>
#include <QScrollBar>
#include <QTreeView>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace pw::ui {

namespace {

QString qpath(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

// Qt's own scrolling judges by the whole column, which is as wide as the longest name
// anywhere in the tree: it would throw the view sideways (to the left edge, or to the
// middle of that column) on every move. Here the sideways position stays unless the
// row's name starts outside the view.
class FolderTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        QScrollBar* sideways = horizontalScrollBar();
        const int kept = sideways->value();
        QTreeView::scrollTo(index, hint);
        sideways->setValue(kept);
        const int nameStart = visualRect(index).left();
        if (index.isValid() && (nameStart < 0 || nameStart > viewport()->width() * 2 / 3))
            sideways->setValue(sideways->value() + nameStart - indentation());
    }
};

} // namespace

std::vector<std::string> FolderBrowser::systemPlaces()
{
    std::ifstream mounts("/proc/mounts");
    std::stringstream text;
    text << mounts.rdbuf();
    return folderPickerPlaces(QDir::homePath().toStdString(), userVolumeMountPoints(text.str()));
}

bool FolderBrowser::canListFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    return !ec;
}

FolderBrowser::FolderBrowser(QWidget& frame, std::vector<std::string> places, CanList canList, fs::path start)
    : QObject(&frame), canList_(canList ? std::move(canList) : CanList(&FolderBrowser::canListFolder))
{
    placeList_ = new QComboBox(&frame);
    placeList_->setObjectName("Drive1");
    for (const std::string& place : places)
        placeList_->addItem(QString::fromStdString(place));

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);

    folderTree_ = new FolderTreeView(&frame);
    folderTree_->setObjectName("Dir1");
    folderTree_->setModel(model_);
    folderTree_->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column)
        folderTree_->hideColumn(column);
    folderTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    folderTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);
    // the chosen folder stays marked while the user works elsewhere in the window
    QPalette palette = folderTree_->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    folderTree_->setPalette(palette);

    connect(folderTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (reverting_ || !index.isValid())
                    return;
                const fs::path folder = model_->filePath(index).toStdString();
                if (!setCurrentFolder(folder))
                    showFolder(current_);
            });
    connect(placeList_, &QComboBox::activated, this, &FolderBrowser::choosePlace);
    // The model sorts rows in after they arrive, which moves the current folder out of
    // sight; follow it until the user takes over the tree.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (followCurrent_)
            QTimer::singleShot(0, this, &FolderBrowser::revealCurrentFolder);
    });
    folderTree_->viewport()->installEventFilter(this);
    folderTree_->installEventFilter(this);
    // The model fills in the background; the current folder is shown once its parent is read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        const fs::path& shown = current_.empty() ? opening_ : current_;
        const std::string folder = shown.string();
        const std::string parent = loaded.toStdString();
        if (folder.compare(0, parent.size(), parent) != 0)
            return;
        if (current_.empty()) {
            const QModelIndex index = model_->index(qpath(opening_));
            if (index.isValid() && index != folderTree_->rootIndex())
                folderTree_->scrollTo(index);
            return;
        }
        showFolder(current_);
        QTimer::singleShot(0, this, &FolderBrowser::revealCurrentFolder);
    });

    if (start.empty() || !canList_(start))
        start = "/";
    const std::string place = placeOfFolder(start.string(), places);
    currentPlaceIndex_ = std::max(0, placeList_->findText(QString::fromStdString(place)));
    placeList_->setCurrentIndex(currentPlaceIndex_);
    const QString root = placeList_->itemText(currentPlaceIndex_);
    folderTree_->setRootIndex(model_->setRootPath(root));
    // nothing is chosen until the user chooses: Add must not take a folder by default
    opening_ = start;
}

fs::path FolderBrowser::homeFolder()
{
    return QDir::homePath().toStdString();
}

bool FolderBrowser::setCurrentFolder(const fs::path& folder)
{
    if (!canList_(folder))
        return false;
    current_ = folder;
    showFolder(current_);
    return true;
}

void FolderBrowser::choosePlace(int index)
{
    const fs::path place = placeList_->itemText(index).toStdString();
    if (!canList_(place)) {
        placeList_->setCurrentIndex(currentPlaceIndex_);
        return;
    }
    currentPlaceIndex_ = index;
    folderTree_->setRootIndex(model_->setRootPath(qpath(place)));
    // a place shows its folders; none of them is chosen yet
    current_.clear();
    opening_ = place;
    reverting_ = true;
    folderTree_->selectionModel()->clear();
    reverting_ = false;
}

void FolderBrowser::showFolder(const fs::path& folder)
{
    reverting_ = true;
    const QModelIndex index = model_->index(qpath(folder));
    if (index.isValid() && index != folderTree_->rootIndex()) {
        folderTree_->setCurrentIndex(index);
        folderTree_->scrollTo(index);
    } else {
        folderTree_->selectionModel()->clearSelection();
    }
    reverting_ = false;
}

} // namespace pw::ui

namespace pw::ui {

bool FolderBrowser::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        followCurrent_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FolderBrowser::revealCurrentFolder()
{
    const QModelIndex index = folderTree_->currentIndex();
    if (index.isValid())
        folderTree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

} // namespace pw::ui
