#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "toolkit/data_base_tree.h"
#include "toolkit/file_filter_record.h"

namespace movalt::toolkit {

// What a build of the browser's tree is asked for.
struct BuildRequest {
    std::string root;
    std::string mask = "*.c3d";
    bool management = false;
    // The filter, when one is on: each listed file's counts are read to test it.
    std::optional<FileFilterRecord> filter;
};

// Builds the tree of the folders below a root with the files that match a mask, a few entries at
// a time, so that the window showing it goes on answering its user between steps and can stop
// the build. Nothing here changes the process's current folder: folders are listed by path.
class DataBaseBuilder {
public:
    explicit DataBaseBuilder(BuildRequest request);
    ~DataBaseBuilder();
    DataBaseBuilder(const DataBaseBuilder&) = delete;
    DataBaseBuilder& operator=(const DataBaseBuilder&) = delete;

    using Clock = std::chrono::steady_clock;
    // Works until the build is complete or the deadline has passed; true while work remains.
    bool step(Clock::time_point deadline);
    // Runs the build to its end.
    void run();
    // Stops the build; the tree then holds what was found so far.
    void cancel();
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }

    // The folder being listed.
    const std::string& currentFolder() const { return currentFolder_; }
    // The tree once finished, its children in label order; null after it was taken.
    std::unique_ptr<DataBaseNode> takeTree();
    int64_t fileCount() const { return fileCount_; }
    double totalKb() const { return totalKb_; }
    int32_t found() const { return found_; }
    // The folders that could not be listed, with their reasons, in the order met.
    const std::vector<std::pair<std::string, std::string>>& unreadableFolders() const { return unreadable_; }

private:
    struct Pending {
        DataBaseNode* node;
        std::string path;
    };
    // Each file's counts are read, which makes every entry slow.
    bool readsCounts() const;
    void openNext();
    void closeFolder();
    void addEntry(const dirent& entry);
    void addFolder(const char* name);
    void addFile(const char* name, const struct stat& status, const std::string& pattern);
    void markUnreadable(DataBaseNode* node, const std::string& path, int error);
    void finish();

    BuildRequest request_;
    std::vector<std::string> patterns_;
    std::unique_ptr<DataBaseNode> root_;
    std::vector<Pending> pending_;
    DIR* folder_ = nullptr;
    DataBaseNode* folderNode_ = nullptr;
    std::string currentFolder_;
    // Folders already listed (device, inode), so that a link back up the tree ends the descent.
    std::set<std::pair<dev_t, ino_t>> visited_;
    int64_t fileCount_ = 0;
    double totalKb_ = 0;
    int32_t found_ = 0;
    std::vector<std::pair<std::string, std::string>> unreadable_;
    bool finished_ = false;
    bool cancelled_ = false;
};

// The label of the root item and the path of its folder (ending in '/').
std::string rootFolderPath(const std::string& root);

}  // namespace movalt::toolkit
