#pragma once

#include "designer/core/dialog_document.h"

#include <QTreeWidget>

namespace movalt::designer {

// The control tree: the active dialog (its library name) with one item per control,
// "type [id:n] caption", in list order.
class TInfoWindow : public QTreeWidget {
    Q_OBJECT

public:
    // The root's item data; a control item holds its list index.
    static constexpr int kRootData = 99999;

    explicit TInfoWindow(QWidget* parent = nullptr);

    // Empties the tree and, with a title, puts the root back.
    void reset(const QString& title);
    void add(const TMyControl& control);
    // Shows the document, unless it shows it already (same library name, without regard to case,
    // and as many controls) and forced is not set.
    void refresh(const DialogDocument& document, bool forced);
    // The list index of the chosen item, -1 for the root or none.
    int selectedIndex() const;
    QString rootText() const;
    int count() const { return count_; }

signals:
    // A click or Up and Down chose an item (104); a double click or Enter asks for its
    // properties (106).
    void chosen(bool properties);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int count_ = 0;
};

}  // namespace movalt::designer
