#pragma once
// Drive1 and Dir1 of the INF pack editor on Linux: a list of places (the file-system
// root, the home folder, mounted volumes) and a tree of the chosen place's folders.
// The tree opens at the start folder (the user's home) with nothing chosen; the
// selected folder is the current one. A folder that cannot be listed does not become
// current: the previous one stays. The tree keeps its sideways position while the
// user moves around in it, and scrolls sideways only to bring a shown folder's name
// into view.
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace pw::ui {

class FolderBrowser : public QObject {
    Q_OBJECT
public:
    using CanList = std::function<bool(const std::filesystem::path&)>;

    // Creates the two controls as children of the given frame; the caller places them.
    FolderBrowser(QWidget& frame, std::vector<std::string> places, CanList canList = {},
                  std::filesystem::path start = homeFolder());

    QComboBox& placeList() { return *placeList_; }
    QTreeView& folderTree() { return *folderTree_; }

    // Empty until a folder is chosen.
    const std::filesystem::path& currentFolder() const { return current_; }
    // Makes a folder current as a click would (refused when it cannot be listed).
    bool setCurrentFolder(const std::filesystem::path& folder);
    // Scrolls the tree to the current folder.
    void revealCurrentFolder();

    // The places of this machine: "/", home, volumes from /proc/mounts.
    static std::vector<std::string> systemPlaces();
    // Whether a folder's entries can be read.
    static bool canListFolder(const std::filesystem::path& folder);
    static std::filesystem::path homeFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choosePlace(int index);
    void showFolder(const std::filesystem::path& folder);

    CanList canList_;
    QComboBox* placeList_;
    QTreeView* folderTree_;
    QFileSystemModel* model_;
    std::filesystem::path current_;
    std::filesystem::path opening_; // shown while nothing is chosen
    int currentPlaceIndex_ = 0;
    bool reverting_ = false;
    bool followCurrent_ = true;
};

} // namespace pw::ui
