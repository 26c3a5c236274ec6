/*
 * Walks the folders below a root without recursion: step reads one directory entry at a time from
 * the open folder and, when that is exhausted, opens the next from pending_. Subfolders become
 * nodes and are queued there; matching files become nodes and add to the totals. finish sorts the
 * tree, after which takeTree hands it over once. Until then pending_ and folderNode_ point into
 * the tree, so it is not given away.
 */
#include "toolkit/data_base_builder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

#include "toolkit/data_base_mask.h"
#include "toolkit/data_base_texts.h"
#include "toolkit/trial_file_info.h"

namespace movalt::toolkit {

// Leaves exactly one slash at the end: "/data//" becomes "/data/", and "/" stays as it is.
std::string rootFolderPath(const std::string& root)
{
    std::string path = root;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path != "/") path += '/';
    return path;
}

DataBaseBuilder::DataBaseBuilder(BuildRequest request) : request_(std::move(request))
{
    patterns_ = maskPatterns(request_.mask);
    root_ = std::make_unique<DataBaseNode>();
    root_->label = request_.root;
    root_->path = rootFolderPath(request_.root);
    root_->folder = true;
    pending_.push_back({root_.get(), root_->path});
}

DataBaseBuilder::~DataBaseBuilder()
{
    closeFolder();
}

bool DataBaseBuilder::step(Clock::time_point deadline)
{
    // The clock is read every few entries only: an entry costs far less than reading it.
    constexpr int entriesBetweenClockReads = 16;
    for (int entries = 1; !finished_; ++entries) {
        if (!folder_) {
            if (pending_.empty()) {
                finish();
                break;
            }
            openNext();
            continue;
        }
        // readdir returns null both at the end and on failure; only errno tells them apart, so it
        // is cleared before the call.
        errno = 0;
        const dirent* entry = readdir(folder_);
        if (!entry) {
            // A folder that vanishes or fails while it is listed keeps what was read of it.
            if (errno != 0) markUnreadable(folderNode_, currentFolder_, errno);
            closeFolder();
        } else {
            addEntry(*entry);
        }
        // The deadline is tested only after an entry, so a call whose deadline has already passed
        // still gets some work done.
        if ((entries % entriesBetweenClockReads == 0 || readsCounts()) && Clock::now() >= deadline) break;
    }
    return !finished_;
}

bool DataBaseBuilder::readsCounts() const
{
    return request_.filter.has_value();
}

void DataBaseBuilder::run()
{
    while (step(Clock::time_point::max())) {
    }
}

void DataBaseBuilder::cancel()
{
    if (finished_) return;
    cancelled_ = true;
    closeFolder();
    pending_.clear();
    finish();
}

std::unique_ptr<DataBaseNode> DataBaseBuilder::takeTree()
{
    return finished_ ? std::move(root_) : nullptr;
}

void DataBaseBuilder::openNext()
{
    // Taken from the back, so the subfolder found last is descended into first.
    Pending next = std::move(pending_.back());
    pending_.pop_back();
    currentFolder_ = next.path;
    folderNode_ = next.node;
    const int descriptor = open(next.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        markUnreadable(next.node, next.path, errno);
        return;
    }
    struct stat status {};
    // A folder already listed through another path keeps its node but gets no children; folder_
    // stays null, so step moves on to the next one.
    if (fstat(descriptor, &status) != 0 || !visited_.insert({status.st_dev, status.st_ino}).second) {
        ::close(descriptor);
        return;
    }
    // On success the stream owns the descriptor and closedir closes it; on failure it has to be
    // closed here.
    folder_ = fdopendir(descriptor);
    if (!folder_) {
        markUnreadable(next.node, next.path, errno);
        ::close(descriptor);
    }
}

void DataBaseBuilder::closeFolder()
{
    if (folder_) closedir(folder_);
    folder_ = nullptr;
}

void DataBaseBuilder::addEntry(const dirent& entry)
{
    const char* name = entry.d_name;
    if (isHiddenName(name)) return;
    const bool maybeFolder = entry.d_type == DT_DIR || entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN;
    const std::string* pattern = entry.d_type == DT_DIR ? nullptr : matchingPattern(name, patterns_);
    // A plain file whose name matches no pattern is dropped without the cost of fstatat; links and
    // unknown types need that call to show what they are.
    if (!maybeFolder && !pattern) return;
    struct stat status {};
    // An entry that vanished since the folder was read is no longer there to list.
    if (fstatat(dirfd(folder_), name, &status, 0) != 0) return;
    if (S_ISDIR(status.st_mode))
        addFolder(name);
    else if (S_ISREG(status.st_mode) && pattern)
        addFile(name, status, *pattern);
}

void DataBaseBuilder::addFolder(const char* name)
{
    auto node = std::make_unique<DataBaseNode>();
    node->label = name;
    // The closing slash lets addFile and addFolder append names to currentFolder_ directly.
    node->path = currentFolder_ + name + '/';
    node->folder = true;
    DataBaseNode* added = folderNode_->append(std::move(node));
    pending_.push_back({added, added->path});
}

void DataBaseBuilder::addFile(const char* name, const struct stat& status, const std::string& pattern)
{
    const FileFacts facts = factsFromStatus(status);
    auto node = std::make_unique<DataBaseNode>();
    node->label = fileLabel(name, facts, request_.management);
    node->path = currentFolder_ + name;
    totalKb_ += static_cast<double>(facts.size) / 1024;
    const bool c3d = isC3DPattern(pattern);
    node->image = facts.readOnly ? (c3d ? ImageC3DReadOnly : ImageOtherReadOnly) : (c3d ? ImageC3D : ImageOther);
    // The filter only marks files and hides none: one whose counts cannot be read or do not fit
    // keeps the image chosen above.
    if (request_.filter) {
        const TrialCountsRead read = getfileinfo(node->path);
        if (read.counts &&
            request_.filter->isInSel(read.counts->markers, read.counts->frames, filterKilobytes(facts.size))) {
            ++found_;
            node->image = ImageFound;
        }
    }
    folderNode_->append(std::move(node));
    ++fileCount_;
}

void DataBaseBuilder::markUnreadable(DataBaseNode* node, const std::string& path, int error)
{
    node->error = cannotReadText(path) + " (" + std::strerror(error) + ")";
    unreadable_.emplace_back(path, node->error);
}

void DataBaseBuilder::finish()
{
    closeFolder();
    // readdir promises no order, so sorting waits until no more nodes are added.
    root_->sortChildren();
    currentFolder_.clear();
    finished_ = true;
}

}  // namespace movalt::toolkit
