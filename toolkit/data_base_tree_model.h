#pragma once

#include <array>
#include <functional>

#include <QAbstractItemModel>
#include <QIcon>

#include "toolkit/data_base_browser.h"

namespace movalt::toolkit {

// The browser's tree as an item model: one column of labels with the tree's pictures (a folder
// opens and a file shows the selected picture while it is selected). Editing a label renames
// the file through the browser.
class DataBaseTreeModel : public QAbstractItemModel, public DataBaseObserver {
public:
    DataBaseTreeModel(DataBaseBrowser& browser, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static DataBaseNode* nodeOf(const QModelIndex& index);
    QModelIndex indexOf(const DataBaseNode* node) const;
    // The picture of an item, as TreeImage numbers it.
    static int imageOf(const QModelIndex& index);

    void treeAboutToBeReplaced() override;
    void treeReplaced() override;
    void nodeAboutToBeRemoved(const DataBaseNode& node) override;
    void nodeRemoved() override;
    void labelChanged(const DataBaseNode& node) override;
    // Forwarded to the window.
    std::function<void()> onStateChanged;
    void stateChanged() override;

private:
    DataBaseBrowser& browser_;
    std::array<QIcon, 8> icons_;
};

}  // namespace movalt::toolkit
