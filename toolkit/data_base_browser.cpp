/*
 * Keeps the state behind a browser window: the tree, the selection, the caption and the
 * information line. MakeDataBase starts a builder, the caller repeats buildStep until it returns
 * false, and endBuild takes over the finished tree. A selection sets the file or folder path that
 * renaming, deleting and the folder choice then work on. selectedNode_ points into the tree, so it
 * is cleared when a build or a deletion takes its node away.
 */
#include "toolkit/data_base_browser.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_exists.h"
#include "platform/message_box.h"
#include "platform/rename_file.h"
#include "platform/ui_services.h"
#include "toolkit/data_base_mask.h"
#include "toolkit/data_base_texts.h"
#include "toolkit/trial_file_info.h"

namespace movalt::toolkit {

namespace mb = platform::mb;

namespace {

void showBox(const std::string& text, DataBaseText caption, unsigned type)
{
    platform::ui().messageBox(text, dataBaseText(caption), type, nullptr);
}

bool userSaysYes(const std::string& question)
{
    return platform::ui().messageBox(question, dataBaseText(DataBaseText::Warning), mb::YesNo | mb::IconQuestion,
                                     nullptr) == mb::IdYes;
}

// A label the user typed may only name a file of the same folder.
bool isSingleName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Keeps the trailing slash, so a name can be appended directly: "/data/a.c3d" gives "/data/", and
// a bare "a.c3d" gives an empty text.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct FolderFile {
    std::string name;
    int64_t size;
};

// The ordinary files of a folder that match the mask, by name; nullopt when it cannot be listed.
std::optional<std::vector<FolderFile>> matchingFiles(const std::string& folder, const std::string& mask)
{
    const std::vector<std::string> patterns = maskPatterns(mask);
    DIR* listing = opendir(folder.c_str());
    if (!listing) return std::nullopt;
    std::vector<FolderFile> files;
    while (const dirent* entry = readdir(listing)) {
        if (isHiddenName(entry->d_name) || !matchingPattern(entry->d_name, patterns)) continue;
        struct stat status {};
        // Flag 0 follows links, so a link to an ordinary file counts with the size of its target;
        // an entry that vanished meanwhile is left out.
        if (fstatat(dirfd(listing), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            files.push_back({entry->d_name, static_cast<int64_t>(status.st_size)});
    }
    closedir(listing);
    std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
    return files;
}

}  // namespace

std::string DataBaseBrowser::caption() const
{
    return caption_.empty() ? dataBaseText(DataBaseText::Caption) : caption_;
}

void DataBaseBrowser::SetMask(std::string mask)
{
    mask_ = mask.empty() ? "*.c3d" : std::move(mask);
    if (!root_.empty()) MakeDataBase();
}

bool DataBaseBrowser::MakeDataBase()
{
    if (root_.empty()) return false;
    // Only the flag is set while a build runs, so several requests lead to one rebuild, which
    // endBuild starts with the root, mask and filter of that moment.
    if (building())
        rebuildAsked_ = true;
    else
        startBuild();
    return true;
}

void DataBaseBrowser::startBuild()
{
    rebuildAsked_ = false;
    // The view must let go of its nodes before reset destroys them; the selection pointer below is
    // cleared for the same reason.
    if (observer_) observer_->treeAboutToBeReplaced();
    tree_.reset();
    selectedNode_ = nullptr;
    selectedFile_.clear();
    selectedFolder_.clear();
    folderFileCount_ = 0;
    renameSource_.clear();
    filter_.found = 0;
    // The request holds copies, so editing the mask or the filter record does not disturb the
    // running build.
    BuildRequest request{root_, mask_, management, std::nullopt};
    if (filterOn_) request.filter = filter_;
    builder_ = std::make_unique<DataBaseBuilder>(std::move(request));
    if (observer_) observer_->treeReplaced();
    caption_.clear();
    infoLine_ = root_;
    changed();
}

bool DataBaseBrowser::buildStep(DataBaseBuilder::Clock::time_point deadline)
{
    if (!builder_) return false;
    if (builder_->step(deadline)) {
        infoLine_ = builder_->currentFolder();
        changed();
        return true;
    }
    endBuild();
    // endBuild may have started a rebuild asked for meanwhile; building() is then true and the
    // caller goes on stepping.
    return building();
}

void DataBaseBrowser::cancelBuild()
{
    if (!builder_) return;
    // Cleared first, or endBuild would start the noted rebuild right after the cancel.
    rebuildAsked_ = false;
    builder_->cancel();
    endBuild();
}

void DataBaseBrowser::endBuild()
{
    // Moved out first, so that building() is already false when the observer hears of the new
    // tree.
    std::unique_ptr<DataBaseBuilder> builder = std::move(builder_);
    if (observer_) observer_->treeAboutToBeReplaced();
    tree_ = builder->takeTree();
    if (observer_) observer_->treeReplaced();
    filter_.found = builder->found();
    caption_ = builder->fileCount() > 0 ? countingCaption(builder->fileCount(), builder->totalKb(), filter_.found)
                                        : std::string();
    // An unreadable folder takes precedence over the number of files found, and only the first one
    // is shown.
    const auto& unreadable = builder->unreadableFolders();
    if (!unreadable.empty())
        infoLine_ = unreadable.front().second;
    else if (filter_.found > 0)
        infoLine_ = filesFoundText(filter_.found);
    else
        infoLine_.clear();
    changed();
    if (rebuildAsked_) startBuild();
}

void DataBaseBrowser::applyFilter()
{
    filterOn_ = filter_.anyOn();
    filter_.found = 0;
    if (!root_.empty()) MakeDataBase();
}

void DataBaseBrowser::TvnSelChanged(const DataBaseNode* node)
{
    selectedNode_ = node;
    selectedFile_.clear();
    selectedFolder_.clear();
    if (node && !node->folder) {
        // The file may have gone since the build. The node then stays selected but selectedFile_
        // stays empty, which keeps opening and deleting disabled.
        if (platform::FileExists(node->path)) {
            selectedFile_ = node->path;
            SetFileInfo(node->path);
        } else {
            folderFileCount_ = 0;
            fileList_.clear();
            infoLine_ = cannotReadText(node->path);
        }
    } else if (node) {
        selectedFolder_ = node->path;
        SetDirInfo(node->path, false);
    }
    changed();
}

void DataBaseBrowser::SetDirInfo(const std::string& folder, bool fill)
{
    folderFileCount_ = 0;
    double sizeKb = 0;
    const std::optional<std::vector<FolderFile>> files = matchingFiles(folder, mask_);
    if (!files) {
        infoLine_ = cannotReadText(folder) + " (" + std::strerror(errno) + ")";
        changed();
        return;
    }
    folderFileCount_ = static_cast<int64_t>(files->size());
    std::vector<std::string> names;
    for (const FolderFile& file : *files) {
        // Only files directly in the folder count; two of 1536 and 512 bytes add up to 1.5 + 0.5 =
        // 2 KB.
        sizeKb += static_cast<double>(file.size) / 1024;
        if (fill) names.push_back(file.name);
    }
    if (fill) fileList_.fill(folder, std::move(names));
    infoLine_ = folderInfoText(folderFileCount_, mask_, sizeKb);
    changed();
}

void DataBaseBrowser::SetFileInfo(const std::string& path)
{
    folderFileCount_ = 0;
    fileList_.clear();
    infoLine_ = fileInfoText(path, management);
    changed();
}

bool DataBaseBrowser::TvnBeginLabelEdit(const DataBaseNode* node)
{
    // TvnEndLabelEdit renames only with a path left by this call, so clearing it first voids any
    // earlier edit.
    renameSource_.clear();
    if (!management || !node || node->folder) return false;
    if (platform::FileExists(node->path)) renameSource_ = node->path;
    return !renameSource_.empty();
}

bool DataBaseBrowser::TvnEndLabelEdit(DataBaseNode* node, const std::optional<std::string>& text)
{
    // Taken and cleared at once, so every way out ends the edit and a second call without a new
    // begin changes nothing.
    const std::string source = std::move(renameSource_);
    renameSource_.clear();
    if (!text || !management || source.empty() || !node) return false;
    const std::string target = folderOf(source) + *text;
    if (!isSingleName(*text)) {
        showBox(renameErrorText(target), DataBaseText::Error, mb::Ok | mb::IconError);
        return false;
    }
    if (target == source) return false;
    struct stat status {};
    // lstat does not follow links, so even a link whose target is gone counts as an existing name.
    if (lstat(target.c_str(), &status) == 0) {
        showBox(fileExistsText(target), DataBaseText::Warning, mb::Ok | mb::IconWarning);
        return false;
    }
    if (confirm && !userSaysYes(renameQuestion(source, target))) return false;
    // The name can become taken while the question is open; the rename then fails with EEXIST
    // instead of overwriting that file.
    if (!platform::renameWithoutReplacing(source.c_str(), target.c_str())) {
        if (errno == EEXIST)
            showBox(fileExistsText(target), DataBaseText::Warning, mb::Ok | mb::IconWarning);
        else
            showBox(renameErrorText(target), DataBaseText::Error, mb::Ok | mb::IconError);
        return false;
    }
    // The node changes only after the disk did, and it keeps its place among its siblings.
    node->label = *text;
    node->path = target;
    if (observer_) observer_->labelChanged(*node);
    if (selectedNode_ == node) selectedFile_ = target;
    changed();
    return true;
}

bool DataBaseBrowser::DeleteSelected()
{
    // The folder test also keeps out the root, which has no folder above it to be removed from.
    if (!management || !selectedNode_ || selectedNode_->folder || !platform::FileExists(selectedFile_)) return false;
    if (confirm && !userSaysYes(deleteQuestion(selectedFile_))) return false;
    // unlink needs write permission on the folder, not on the file, so the file's own read-only
    // state has to be looked up.
    const std::optional<FileFacts> facts = fileFacts(selectedFile_);
    // A read-only file is protected from deletion, as the user marked it so.
    if (!facts || facts->readOnly || unlink(selectedFile_.c_str()) != 0) {
        showBox(deleteErrorText(selectedFile_), DataBaseText::Error, mb::Ok | mb::IconError);
        return false;
    }
    // Kept in a local, as the observer may answer by changing the selection through TvnSelChanged.
    const DataBaseNode* node = selectedNode_;
    if (observer_) observer_->nodeAboutToBeRemoved(*node);
    node->parent->remove(node);
    if (observer_) observer_->nodeRemoved();
    selectedNode_ = nullptr;
    selectedFile_.clear();
    changed();
    return true;
}

bool DataBaseBrowser::fillFolderChoice()
{
    fileList_.clear();
    if (selectedFolder_.empty()) return false;
    SetDirInfo(selectedFolder_, true);
    if (folderFileCount_ > 0) return true;
    // For a folder without matches SetDirInfo has stored the folder with no names, so the list is
    // cleared once more.
    fileList_.clear();
    return false;
}

void DataBaseBrowser::changed()
{
    if (observer_) observer_->stateChanged();
}

}  // namespace movalt::toolkit
