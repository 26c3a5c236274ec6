#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace movalt::ide {

// The rows of the debugger list: one column whose title follows what the list shows.
class DebugListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString text;
        int image;
        // Where a breakpoint or bookmark is: its file and 1-based line.
        QString file;
        int line = 0;
    };
    static constexpr int FileRole = Qt::UserRole + 1;
    static constexpr int LineRole = Qt::UserRole + 2;

    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<Row> rows);
    void setTitle(const QString& title);
    const std::vector<Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Row> rows_;
    QString title_;
};

}  // namespace movalt::ide
