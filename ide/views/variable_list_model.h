#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace movalt::ide {

// The variables in scope where the debugger holds: name and value, refilled at every stop.
class VariableListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString name;
        QString value;
        int type;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Row> rows_;
};

}  // namespace movalt::ide
