#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/data_base_builder.h"
#include "toolkit/data_base_tree.h"
#include "toolkit/file_filter_record.h"
#include "toolkit/file_hand_out.h"

namespace movalt::toolkit {

// Told of every change of the browser's tree, so that a view can follow it.
class DataBaseObserver {
public:
    virtual ~DataBaseObserver() = default;
    virtual void treeAboutToBeReplaced() {}
    virtual void treeReplaced() {}
    virtual void nodeAboutToBeRemoved(const DataBaseNode& /*node*/) {}
    virtual void nodeRemoved() {}
    virtual void labelChanged(const DataBaseNode& /*node*/) {}
    // The caption, the information line or the state of the buttons changed.
    virtual void stateChanged() {}
};

// The data-file browser without its window: the tree of a root folder and its build, the
// selection and what the information line says of it, renaming and deleting files, and the files
// a user chose in one folder. Questions and errors go through the user services.
class DataBaseBrowser {
public:
    DataBaseBrowser() = default;
    void setObserver(DataBaseObserver* observer) { observer_ = observer; }

    const std::string& rootFolder() const { return root_; }
    // The folder to build from; nothing is built until asked.
    void setRootFolder(std::string root) { root_ = std::move(root); }
    const std::string& mask() const { return mask_; }
    // Keeps the mask (empty: "*.c3d") and builds again when there is a root folder.
    void SetMask(std::string mask);
    bool management = false;  // bare names, dates on the information line, renaming and deleting
    bool confirm = true;  // renaming and deleting ask first

    // Starts a build of the root folder; false without one. A build asked for while one runs is
    // made once it ends, never inside it.
    bool MakeDataBase();
    // Lets the running build work until the deadline; true while it has more to do.
    bool buildStep(DataBaseBuilder::Clock::time_point deadline);
    // Stops the running build, keeping the tree found so far.
    void cancelBuild();
    bool building() const { return builder_ != nullptr; }
    // The tree, null while a build runs or before the first one.
    const DataBaseNode* tree() const { return tree_.get(); }
    DataBaseNode* tree() { return tree_.get(); }

    // The window caption: the counting caption after a build that found files, else text 0.
    std::string caption() const;
    const std::string& infoLine() const { return infoLine_; }

    // The filter record that the filter dialog edits, and the filter in force after a confirmed
    // edit (which builds again).
    FileFilterRecord& filter() { return filter_; }
    bool filterOn() const { return filterOn_; }
    void applyFilter();

    // Selection of a tree item (null: none).
    void TvnSelChanged(const DataBaseNode* node);
    bool AreFilesSelected() const { return !selectedFile_.empty(); }
    const std::string& selectedFile() const { return selectedFile_; }
    const std::string& selectedFolder() const { return selectedFolder_; }
    bool openEnabled() const { return AreFilesSelected(); }
    bool deleteEnabled() const { return management && AreFilesSelected(); }
    bool folderEnabled() const { return folderFileCount_ > 0; }
    // Describes a folder on the information line; with fill its matching files become the file list.
    void SetDirInfo(const std::string& folder, bool fill);
    void SetFileInfo(const std::string& path);

    // Renaming from an edited label: whether the item may be edited, then the edited text
    // (nullopt for a cancelled edit). True when the file took the new name.
    bool TvnBeginLabelEdit(const DataBaseNode* node);
    bool TvnEndLabelEdit(DataBaseNode* node, const std::optional<std::string>& text);
    // Deletes the selected file after the user's yes; true when it was deleted.
    bool DeleteSelected();

    // The files of the selected folder as the new file list, all chosen; false (and an empty
    // list) without a selected folder or without matching files in it.
    bool fillFolderChoice();
    FileHandOut& fileList() { return fileList_; }

private:
    void startBuild();
    void endBuild();
    void changed();

    DataBaseObserver* observer_ = nullptr;
    std::string root_;
    std::string mask_ = "*.c3d";
    FileFilterRecord filter_;
    bool filterOn_ = false;
    std::unique_ptr<DataBaseBuilder> builder_;
    bool rebuildAsked_ = false;
    std::unique_ptr<DataBaseNode> tree_;
    std::string caption_;
    std::string infoLine_;
    const DataBaseNode* selectedNode_ = nullptr;
    std::string selectedFile_;
    std::string selectedFolder_;
    int64_t folderFileCount_ = 0;
    std::string renameSource_;
    FileHandOut fileList_;
};

}  // namespace movalt::toolkit
