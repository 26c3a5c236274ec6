#pragma once

#include <QTreeWidget>

namespace movalt::toolkit {

// A report list with owner-drawn rows (ListRowDelegate): columns with headers, whole rows selected,
// labels (the first column) edited in place by a click on the selected row or F2.
class TListWindowOD : public QTreeWidget {
public:
    TListWindowOD(QWidget* parent, int id, int x, int y, int width, int height);
    // A list that a dialog places itself.
    TListWindowOD(QWidget* parent, int resourceId);

protected:
    // New rows get labels that can be edited.
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
};

}  // namespace movalt::toolkit
