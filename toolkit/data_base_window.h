#pragma once

#include <array>
#include <functional>
#include <string>

#include <QTreeView>
#include <QWidget>

#include "toolkit/data_base_browser.h"

class QLabel;
class QPushButton;
class QTimer;

namespace movalt::toolkit {
class DataBaseTreeModel;
}

// The browser's tree view: a double click asks the browser to open (command 1009) instead of
// expanding, and its keys reach the browser first.
class TPaneTreeWindow : public QTreeView {
public:
    explicit TPaneTreeWindow(QWidget* parent);

    // True when the key was the browser's.
    std::function<bool(int key)> onKey;
    std::function<void()> onDoubleClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The data-file browser: a row of buttons, the tree of a root folder with the trial files that
// match the mask, and an information line on the selected file or folder. It asks the program's
// main window to open the selected file (host command 1002) or to start a new one (1005); closing
// it only hides it.
class TMyDataBaseWindow : public QWidget {
public:
    enum Command : int {
        CmOpen = 9000,
        CmDelete = 9001,
        CmBuild = 9002,
        CmNew = 9003,
        CmInspect = 9004,
        CmFolder = 9005,
        CmActivate = 1009,
    };
    // What the browser asks of the program's main window.
    static constexpr int hostOpenFile = 1002;
    static constexpr int hostNewFile = 1005;

    TMyDataBaseWindow(QWidget* parent, const std::string& root = {}, const std::string& mask = {});
    // position: the caller's x, y, width and height, read now and written back whenever the
    // window moves or changes size and when it goes.
    TMyDataBaseWindow(QWidget* parent, int* position, const char* mask, const char* root, bool management,
                      bool confirm);
    ~TMyDataBaseWindow() override;

    movalt::toolkit::DataBaseBrowser& browser() { return browser_; }
    TPaneTreeWindow* tree() const { return tree_; }
    QLabel* infoLine() const { return info_; }
    QPushButton* button(int command) const;

    void command(int id);
    void SetMask(const std::string& mask);
    bool MakeDataBase(const std::string& root);
    void cancelBuild();
    void CmFrench();
    void CmEnglish();
    void SetTextButton();
    void CmSetFileSelection();
    void CmOpenFolder();
    // The window's x, y, width and height into the position given at construction, or into
    // the given four ints.
    void GetPosition() const;
    void GetPosition(int* position) const;
    bool AreFilesSelected() const { return browser_.AreFilesSelected(); }
    bool isShown() const { return shown_; }
    // Hides the browser; it is never destroyed by closing it.
    bool CanClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupWindow();
    bool treeKey(int key);
    void selectionChanged();
    void updateState();
    void runBuildSlice();
    void buildFinished();

    movalt::toolkit::DataBaseBrowser browser_;
    movalt::toolkit::DataBaseTreeModel* model_;
    TPaneTreeWindow* tree_;
    QLabel* info_;
    std::array<QPushButton*, 6> buttons_{};
    QTimer* buildTimer_;
    int* position_ = nullptr;
    bool shown_ = false;
};
