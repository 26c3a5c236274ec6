#include "designer/app/info_window.h"

#include "designer/app/control_pictures.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace movalt::designer {

TInfoWindow::TInfoWindow(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("ctl-1111");
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIconSize(QSize(20, 20));
    connect(this, &QTreeWidget::itemClicked, this, [this] { emit chosen(false); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit chosen(true); });
}

void TInfoWindow::reset(const QString& title)
{
    clear();
    count_ = 0;
    if (title.isNull()) return;
    auto* root = new QTreeWidgetItem(this, {title});
    root->setIcon(0, controlPicture(kDialog));
    root->setData(0, Qt::UserRole, kRootData);
}

void TInfoWindow::add(const TMyControl& control)
{
    QTreeWidgetItem* root = topLevelItem(0);
    if (!root) return;
    const QString text = QString("%1 [id:%2] %3")
                             .arg(QString::fromStdString(control.GetTypeName()))
                             .arg(control.id)
                             .arg(QString::fromStdString(control.caption.value_or("")));
    auto* item = new QTreeWidgetItem(root, {text});
    item->setIcon(0, controlPicture(control.type));
    item->setData(0, Qt::UserRole, control.id);
    ++count_;
    root->setExpanded(true);
}

void TInfoWindow::refresh(const DialogDocument& document, bool forced)
{
    const QString title = QString::fromStdString(document.dialog.libraryName);
    if (!forced && topLevelItem(0) && rootText().compare(title, Qt::CaseInsensitive) == 0
        && count_ == static_cast<int>(document.count()))
        return;
    reset(title);
    for (const auto& control : document.controls()) add(*control);
}

int TInfoWindow::selectedIndex() const
{
    const QTreeWidgetItem* item = currentItem();
    if (!item) return -1;
    const int data = item->data(0, Qt::UserRole).toInt();
    return data == kRootData ? -1 : data;
}

QString TInfoWindow::rootText() const
{
    const QTreeWidgetItem* root = topLevelItem(0);
    return root ? root->text(0) : QString();
}

void TInfoWindow::keyPressEvent(QKeyEvent* event)
{
    QTreeWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: emit chosen(true); break;
    case Qt::Key_Up:
    case Qt::Key_Down: emit chosen(false); break;
    default: break;
    }
}

}  // namespace movalt::designer
