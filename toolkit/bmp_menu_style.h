#pragma once

#include <QProxyStyle>

namespace movalt::toolkit {

class TBmpMenu;

// The style that a bitmap menu gives the menus it remapped: entries with a record are drawn and
// measured by the painter, every other entry and element by the application style. It also
// executes the entry whose mnemonic the user types, nearest the bottom when several share it.
class BmpMenuStyle : public QProxyStyle {
public:
    explicit BmpMenuStyle(const TBmpMenu& painter);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TBmpMenu& painter_;
};

}  // namespace movalt::toolkit
