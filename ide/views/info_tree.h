#pragma once

#include <string>
#include <vector>

#include <QStandardItemModel>
#include <QTreeView>

#include "engine/lexer/error_report.h"

namespace movalt::ide {

// A file of a C++ project and the names its #include lines give.
struct ProjectFile {
    std::string path;
    std::vector<std::string> includes;
};

// The information tree beside the documents: the errors of the last compile, the script's
// functions by file, the loaded extension modules with their functions, or a C++ project's files
// with their includes. Every item but the files carries a datum: an error's index, a function's
// index in the engine's function list, a module's position.
class InfoTree : public QTreeView {
    Q_OBJECT
public:
    static constexpr int windowId = 444;
    static constexpr int DatumRole = Qt::UserRole + 1;
    // A module's function item carries (position + 1) * this + its index.
    static constexpr int moduleDatumStep = 100000;
    enum class Mode { None = 0, Errors = 2, Functions = 3, Extensions = 4, Dependencies = 7 };

    explicit InfoTree(QWidget* parent = nullptr);

    Mode mode() const noexcept { return mode_; }
    QStandardItemModel& treeModel() { return model_; }

    // Empties the tree (a compile is starting).
    void clearItems();
    // One item per error with a line.
    void showErrors(const TErrorReport* errors, int count);
    void showFunctions();
    void showExtensions();
    void showDependencies(const std::vector<ProjectFile>& files);
    // Selects the item of error index (the tree shows errors).
    void selectError(int index);
    // The selected item's datum; for an item without one, its position among the top items; -1.
    int selectedIndex() const;
    QString selectedText() const;
    // What a double click on the selected item does, and its documentation (F1).
    void activateCurrent() { onDoubleClick(currentIndex()); }
    void requestCurrentDocumentation() { requestDocumentation(currentIndex()); }

signals:
    // A double click on an error.
    void errorActivated(int index);
    // A double click on a function: its file and line.
    void functionActivated(const QString& file, int line);
    // A double click on a project file, or on a name it includes (includingFile is then the file
    // whose line gives it, else empty).
    void fileActivated(const QString& name, const QString& includingFile);
    // A right double click or F1 on a function or a module: the item's datum.
    void documentationRequested(movalt::ide::InfoTree::Mode mode, int datum);

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onDoubleClick(const QModelIndex& index);
    void requestDocumentation(const QModelIndex& index);

    QStandardItemModel model_;
    Mode mode_ = Mode::None;
};

}  // namespace movalt::ide
