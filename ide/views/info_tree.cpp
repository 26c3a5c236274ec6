/*
 * Fills one tree with compile errors, script functions, extension modules or project files, and
 * turns double clicks and F1 into signals. Each show method empties the tree first and sets mode_
 * afterwards, because clearItems() resets it. Items other than the project files carry a number
 * under DatumRole whose meaning depends on mode_, so the handlers choose their signal by mode_.
 */
#include "ide/views/info_tree.h"

#include <cstdio>
#include <filesystem>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "engine/debugger/mark_list.h"
#include "engine/extensions/extension_manager.h"
#include "engine/messages.h"
#include "ide/views/view_icons.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

QStandardItem* itemOf(const QString& text, int image)
{
    auto* item = new QStandardItem(viewIcon(image), text);
    item->setEditable(false);
    return item;
}

// Items made by the overload above have no datum at all, which selectedIndex() recognises by an
// invalid QVariant.
QStandardItem* itemOf(const QString& text, int image, int datum)
{
    QStandardItem* item = itemOf(text, image);
    item->setData(datum, InfoTree::DatumRole);
    return item;
}

}  // namespace

InfoTree::InfoTree(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("info-tree"));
    setModel(&model_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::doubleClicked, this, &InfoTree::onDoubleClick);
}

void InfoTree::clearItems()
{
    model_.clear();
    mode_ = Mode::None;
    setRootIsDecorated(false);
}

void InfoTree::showErrors(const TErrorReport* errors, int count)
{
    clearItems();
    mode_ = Mode::Errors;
    for (int i = 0; i < count; ++i) {
        if (errors[i].line == 0) continue;
        char text[200];
        // The engine's text is the format, and it has to take the message and then the line. A
        // result longer than 199 bytes is cut.
        std::snprintf(text, sizeof text, engine::message(engine::Message::LineRow), errors[i].message, errors[i].line);
        model_.appendRow(itemOf(QString::fromUtf8(text), errors[i].flag ? ImageWarning : ImageError, i));
    }
}

void InfoTree::showFunctions()
{
    clearItems();
    mode_ = Mode::Functions;
    setRootIsDecorated(true);
    const TMarkList* functions = _GetFuncList();
    QStandardItem* fileItem = nullptr;
    std::string previousFile;
    for (int i = 0; functions && i < functions->GetCount(); ++i) {
        char name[1024];
        char file[1024];
        const int line = functions->GetItemInfo(name, file, sizeof file, i);
        if (line < 0) continue;
        // Only the file just before is compared, so functions of one file share an item when they
        // follow each other in the list. The case of the path does not matter.
        if (!fileItem || !platform::equalsNoCase(file, previousFile)) {
            previousFile = file;
            // The datum -1 tells a file item from function 0; a double click on it opens nothing.
            // The row shows the bare file name, and the tooltip the path as the engine gives it.
            fileItem = itemOf(QString::fromStdString(std::filesystem::path(file).filename().string()), ImageFile, -1);
            fileItem->setData(QString::fromUtf8(file), Qt::ToolTipRole);
            model_.appendRow(fileItem);
        }
        char text[1100];
        std::snprintf(text, sizeof text, "%s - [%d]", name, line);
        fileItem->appendRow(itemOf(QString::fromUtf8(text), ImageFunction, i));
    }
    // fileItem is now the last file added: that one is opened, the others stay closed.
    if (fileItem) expand(fileItem->index());
}

void InfoTree::showExtensions()
{
    clearItems();
    mode_ = Mode::Extensions;
    setRootIsDecorated(true);
    const int count = _GetExtensionNumber();
    // A negative count would turn into a huge size in the cast, hence the floor of 0.
    std::vector<int> occupied(static_cast<size_t>(std::max(count, 0)));
    const int found = _GetExtensionIndexe(occupied.data(), count);
    for (int p = 0; p < found; ++p) {
        const int slot = occupied[static_cast<size_t>(p)];
        // The datum is the position p among the loaded modules, not the slot; showExtensionHelp()
        // takes such a position.
        QStandardItem* module = itemOf(QString::fromUtf8(_GetLibraryName(slot)), ImageModule, p);
        for (int j = 0; j < _GetFunctionCount(slot); ++j) {
            char name[80];
            _GetFunctionName(slot, j, name);
            // Starting at p + 1 keeps functions apart from modules, whose data are the bare
            // positions. Function 3 of the second module (p = 1) gets 200003, and function 0 of
            // the first gets 100000.
            module->appendRow(itemOf(QString::fromUtf8(name), ImageFunction, (p + 1) * moduleDatumStep + j));
        }
        model_.appendRow(module);
    }
}

void InfoTree::showDependencies(const std::vector<ProjectFile>& files)
{
    clearItems();
    mode_ = Mode::Dependencies;
    setRootIsDecorated(true);
    for (const ProjectFile& file : files) {
        QStandardItem* item = itemOf(QString::fromStdString(file.path), ImageFile);
        for (const std::string& name : file.includes) item->appendRow(itemOf(QString::fromStdString(name), ImageFile));
        model_.appendRow(item);
    }
    // A project has a few files: what each includes is shown at once.
    expandAll();
}

void InfoTree::selectError(int index)
{
    if (mode_ != Mode::Errors) return;
    // Compares data rather than row numbers, as showErrors() leaves out errors without a line. An
    // index that has no row leaves the selection alone.
    for (int row = 0; row < model_.rowCount(); ++row)
        if (model_.item(row)->data(DatumRole).toInt() == index) setCurrentIndex(model_.index(row, 0));
}

int InfoTree::selectedIndex() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return -1;
    const QVariant datum = index.data(DatumRole);
    if (datum.isValid()) return datum.toInt();
    // Project files have no datum, so the text is looked up among the top items, ignoring case. An
    // included name that is also a project file gives that file's row; another one gives -1.
    for (int row = 0; row < model_.rowCount(); ++row)
        if (model_.item(row)->text().compare(index.data().toString(), Qt::CaseInsensitive) == 0) return row;
    return -1;
}

QString InfoTree::selectedText() const
{
    return currentIndex().data().toString();
}

void InfoTree::onDoubleClick(const QModelIndex& index)
{
    if (!index.isValid()) return;
    // An item without a datum reads as 0 here, which does no harm because the dependencies branch
    // does not use it.
    const int datum = index.data(DatumRole).toInt();
    if (mode_ == Mode::Dependencies) {
        // A top item's parent is an invalid index with no data, so the including file comes out
        // empty for a project file.
        emit fileActivated(index.data().toString(), index.parent().data().toString());
    } else if (mode_ == Mode::Errors) {
        emit errorActivated(datum);
    } else if (mode_ == Mode::Functions && datum >= 0) {
        const TMarkList* functions = _GetFuncList();
        char name[1024];
        char file[1024];
        // The function's place is asked from the engine at the time of the click; the tree keeps
        // only its index. Without a list, -1 stops the signal.
        const int line = functions ? functions->GetItemInfo(name, file, sizeof file, datum) : -1;
        if (line > 0) emit functionActivated(QString::fromUtf8(file), line);
    }
}

void InfoTree::requestDocumentation(const QModelIndex& index)
{
    // A file item among the functions passes this test too and sends its -1, so receivers must
    // expect a negative datum.
    if (index.isValid() && (mode_ == Mode::Functions || mode_ == Mode::Extensions))
        emit documentationRequested(mode_, index.data(DatumRole).toInt());
}

void InfoTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        // The base class emits doubleClicked, which the constructor connected to onDoubleClick().
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // The right button opens what the left one does for errors and files, and the
    // documentation of a function or module.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    if (mode_ == Mode::Errors || mode_ == Mode::Dependencies)
        onDoubleClick(index);
    else
        requestDocumentation(index);
}

// F1 on a function or a module documents it here; the window's F1 (the help's contents) must not
// take the key first. Elsewhere F1 is the window's.
bool InfoTree::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        (mode_ == Mode::Functions || mode_ == Mode::Extensions) && currentIndex().isValid()) {
        // Accepting the ShortcutOverride makes Qt deliver F1 as an ordinary key press, which then
        // reaches keyPressEvent().
        event->accept();
        return true;
    }
    return QTreeView::event(event);
}

void InfoTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && (mode_ == Mode::Functions || mode_ == Mode::Extensions)) {
        // No test for a current item is needed, as requestDocumentation() ignores an invalid
        // index.
        requestDocumentation(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

}  // namespace movalt::ide
