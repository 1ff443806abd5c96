#include "infpack/ui/FolderBrowser.h"

#include "shell/ui/MountPlaces.h"

#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTimer>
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

FolderBrowser::FolderBrowser(QWidget& frame, std::vector<std::string> places, CanList canList)
    : QObject(&frame), canList_(canList ? std::move(canList) : CanList(&FolderBrowser::canListFolder))
{
    placeList_ = new QComboBox(&frame);
    placeList_->setObjectName("Drive1");
    for (const std::string& place : places)
        placeList_->addItem(QString::fromStdString(place));

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);

    folderTree_ = new QTreeView(&frame);
    folderTree_->setObjectName("Dir1");
    folderTree_->setModel(model_);
    folderTree_->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column)
        folderTree_->hideColumn(column);
    folderTree_->setSelectionMode(QAbstractItemView::SingleSelection);
    folderTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    folderTree_->header()->setStretchLastSection(false);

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
        const std::string folder = current_.string();
        const std::string parent = loaded.toStdString();
        if (folder.compare(0, parent.size(), parent) == 0) {
            showFolder(current_);
            QTimer::singleShot(0, this, &FolderBrowser::revealCurrentFolder);
        }
    });

    std::error_code ec;
    fs::path start = fs::current_path(ec);
    if (ec || !canList_(start))
        start = "/";
    const std::string place = placeOfFolder(start.string(), places);
    currentPlaceIndex_ = std::max(0, placeList_->findText(QString::fromStdString(place)));
    placeList_->setCurrentIndex(currentPlaceIndex_);
    const QString root = placeList_->itemText(currentPlaceIndex_);
    folderTree_->setRootIndex(model_->setRootPath(root));
    current_ = start;
    showFolder(current_);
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
    current_ = place;
    showFolder(current_);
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
