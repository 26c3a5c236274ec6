/*
 * Shows the browser's node tree to Qt views without copying it. Each index carries a raw pointer
 * to its node, and the root node sits alone at row 0 under the invalid index. The browser
 * announces changes through the observer methods, which become the begin and end calls Qt needs
 * around a change, so that views drop their indexes before the nodes go. Label edits travel the
 * other way, from setData() to the browser, which may refuse them.
 */
#include "toolkit/data_base_tree_model.h"

#include <QApplication>
#include <QStyle>

#include "toolkit/tree_images.h"

namespace movalt::toolkit {

DataBaseTreeModel::DataBaseTreeModel(DataBaseBrowser& browser, QObject* parent)
    : QAbstractItemModel(parent), browser_(browser)
{
    const std::array<QPixmap, 8> images = treeImages(*QApplication::style());
    // The position in images is the TreeImage number, and data() picks from icons_ by the same
    // number.
    for (size_t image = 0; image < images.size(); ++image) {
        const bool folderImage = image == ImageFolderClosed || image == ImageFolderOpen;
        icons_[image].addPixmap(images[image], QIcon::Normal);
        icons_[image].addPixmap(images[folderImage ? ImageFolderOpen : ImageSelected], QIcon::Selected);
    }
    // The browser keeps this pointer until the window's destructor clears it.
    browser_.setObserver(this);
}

DataBaseNode* DataBaseTreeModel::nodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<DataBaseNode*>(index.internalPointer()) : nullptr;
}

QModelIndex DataBaseTreeModel::indexOf(const DataBaseNode* node) const
{
    // The row is taken from the node and not searched for, so it must be up to date. A null node
    // gives the invalid index, which is also how the root reports that it has no parent.
    return node ? createIndex(node->row, 0, const_cast<DataBaseNode*>(node)) : QModelIndex();
}

int DataBaseTreeModel::imageOf(const QModelIndex& index)
{
    const DataBaseNode* node = nodeOf(index);
    return node ? node->image : -1;
}

QModelIndex DataBaseTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row == 0 && browser_.tree() ? indexOf(browser_.tree()) : QModelIndex();
    const DataBaseNode* node = nodeOf(parent);
    if (static_cast<size_t>(row) >= node->children.size()) return {};
    return indexOf(node->children[static_cast<size_t>(row)].get());
}

QModelIndex DataBaseTreeModel::parent(const QModelIndex& child) const
{
    const DataBaseNode* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int DataBaseTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0) return 0;
    if (!parent.isValid()) return browser_.tree() ? 1 : 0;
    return static_cast<int>(nodeOf(parent)->children.size());
}

int DataBaseTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant DataBaseTreeModel::data(const QModelIndex& index, int role) const
{
    const DataBaseNode* node = nodeOf(index);
    if (!node) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(node->label);
    // node->image is not checked and must lie between 0 and 7.
    case Qt::DecorationRole: return icons_[static_cast<size_t>(node->image)];
    case Qt::ToolTipRole: return node->error.empty() ? QVariant() : QString::fromStdString(node->error);
    default: return {};
    }
}

Qt::ItemFlags DataBaseTreeModel::flags(const QModelIndex& index) const
{
    const DataBaseNode* node = nodeOf(index);
    if (!node) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (browser_.management && !node->folder) flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataBaseTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    DataBaseNode* node = nodeOf(index);
    // The browser is asked first whether this node may be edited. No dataChanged is emitted here;
    // that signal comes from labelChanged().
    if (role != Qt::EditRole || !node || !browser_.TvnBeginLabelEdit(node)) return false;
    return browser_.TvnEndLabelEdit(node, value.toString().toStdString());
}

void DataBaseTreeModel::treeAboutToBeReplaced()
{
    // A reset makes views forget their current item and open folders, which is why the window
    // opens the root again after a build.
    beginResetModel();
}

void DataBaseTreeModel::treeReplaced()
{
    endResetModel();
}

void DataBaseTreeModel::nodeAboutToBeRemoved(const DataBaseNode& node)
{
    // Must run while the node is still among its parent's children, because its parent and row are
    // read here.
    beginRemoveRows(indexOf(node.parent), node.row, node.row);
}

void DataBaseTreeModel::nodeRemoved()
{
    endRemoveRows();
}

void DataBaseTreeModel::labelChanged(const DataBaseNode& node)
{
    const QModelIndex changed = indexOf(&node);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void DataBaseTreeModel::stateChanged()
{
    if (onStateChanged) onStateChanged();
}

}  // namespace movalt::toolkit
