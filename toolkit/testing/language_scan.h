#pragma once

#include <set>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QWidget>

namespace movalt::toolkit::testing {

// A text that a user reads, and where: the class and name of what shows it.
struct ShownText {
    QString where;
    QString text;
};

namespace detail {

inline QString nameOf(const QObject* object)
{
    const QString name = object->objectName();
    return QString::fromLatin1(object->metaObject()->className()) + (name.isEmpty() ? QString() : "#" + name);
}

inline void add(std::vector<ShownText>& texts, const QObject* object, const QString& what, QString text)
{
    if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    if (!text.trimmed().isEmpty()) texts.push_back({nameOf(object) + " " + what, text});
}

inline void addAction(std::vector<ShownText>& texts, const QAction* action)
{
    if (action->isSeparator()) return;
    add(texts, action, "text", action->text());
    if (action->toolTip() != QString(action->text()).remove('&')) add(texts, action, "tool tip", action->toolTip());
    add(texts, action, "status tip", action->statusTip());
}

}  // namespace detail

// Every text that the windows show, and everything under them: window and dock titles, labels,
// buttons, group boxes, tabs, menus and their entries, the entries of combo boxes, tool and status
// tips, the column headings of item views and the top items of trees. Hidden parts count too: a
// window sets all its texts, whatever it shows at the moment.
inline std::vector<ShownText> shownTexts(const QList<QWidget*>& windows)
{
    std::vector<ShownText> texts;
    std::set<const QObject*> seen;
    for (QWidget* window : windows) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            if (!seen.insert(widget).second) continue;
            using detail::add;
            if (widget->isWindow() || qobject_cast<QDockWidget*>(widget)) add(texts, widget, "title", widget->windowTitle());
            add(texts, widget, "tool tip", widget->toolTip());
            add(texts, widget, "status tip", widget->statusTip());
            if (auto* label = qobject_cast<QLabel*>(widget)) add(texts, widget, "text", label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(texts, widget, "text", button->text());
            if (auto* group = qobject_cast<QGroupBox*>(widget)) add(texts, widget, "title", group->title());
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) add(texts, widget, "placeholder", edit->placeholderText());
            if (auto* menu = qobject_cast<QMenu*>(widget)) add(texts, widget, "title", menu->title());
            if (auto* tabs = qobject_cast<QTabBar*>(widget))
                for (int i = 0; i < tabs->count(); ++i) add(texts, widget, "tab", tabs->tabText(i));
            if (auto* combo = qobject_cast<QComboBox*>(widget))
                for (int i = 0; i < combo->count(); ++i) add(texts, widget, "entry", combo->itemText(i));
            if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
                for (int i = 0; i < view->model()->columnCount(); ++i)
                    add(texts, widget, "heading", view->model()->headerData(i, Qt::Horizontal).toString());
            if (auto* tree = qobject_cast<QTreeWidget*>(widget))
                for (int i = 0; i < tree->topLevelItemCount(); ++i) add(texts, widget, "item", tree->topLevelItem(i)->text(0));
            for (const QAction* action : widget->actions())
                if (seen.insert(action).second) detail::addAction(texts, action);
        }
    }
    return texts;
}

// The texts of after that were shown in before too, leaving out those that read the same in both
// languages: those with no word, and the given ones (names, "OK").
inline std::vector<ShownText> textsShownInBoth(const std::vector<ShownText>& before, const std::vector<ShownText>& after,
                                               const QStringList& sameInBoth)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z\u00c0-\u00ff]{2,}"));
    std::set<QString> earlier;
    for (const ShownText& shown : before) earlier.insert(shown.text);
    std::vector<ShownText> both;
    for (const ShownText& shown : after)
        if (earlier.count(shown.text) && !sameInBoth.contains(shown.text) && shown.text.contains(word))
            both.push_back(shown);
    return both;
}

}  // namespace movalt::toolkit::testing
