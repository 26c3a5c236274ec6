#pragma once

#include <map>

#include <QKeySequence>
#include <QList>
#include <QObject>

#include "ide/app/command_ids.h"

class QAction;

namespace movalt::ide {

// Every command of the main window as one QAction, made once, named "cmd-<id>", with its English
// and French texts and its shortcut. Menus, tool bar, side panel and host commands all reach the
// same action, whose trigger goes to the router given at construction.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    explicit CommandRegistry(QObject* parent = nullptr);

    QAction* action(CommandId id) const;
    const std::map<CommandId, QAction*>& actions() const { return actions_; }
    // Texts in French (0) or English (1).
    void setLanguage(int language);

signals:
    void triggered(CommandId id);

private:
    std::map<CommandId, QAction*> actions_;
};

// The keys of the main window's commands that an editor must leave to the window (its own
// bindings for them are removed); the editing keys (undo, cut, copy, paste...) stay the editor's.
QList<QKeySequence> windowAccelerators();

// The menu entry's text of a command in a language, '&' marking its mnemonic.
QString commandText(CommandId id, int language);

}  // namespace movalt::ide
