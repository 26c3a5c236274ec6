#include "ide/debug/view_links.h"

#include "ide/debug/run_controller.h"
#include "ide/views/debug_list.h"
#include "ide/views/info_tree.h"

namespace movalt::ide {

void linkViews(RunController& controller, InfoTree& tree, DebugList& list)
{
    QObject::connect(&controller, &RunController::viewsReset, &tree, &InfoTree::clearItems);
    QObject::connect(&controller, &RunController::compileFailed, &tree, [&controller, &tree] {
        tree.showErrors(controller.errors().records(), controller.errors().storedCount());
    });
    QObject::connect(&controller, &RunController::compileSucceeded, &tree, &InfoTree::showFunctions);
    QObject::connect(&tree, &InfoTree::errorActivated, &controller, [&controller, &tree](int index) {
        tree.selectError(index);
        controller.showError(index);
    });
    QObject::connect(&tree, &InfoTree::functionActivated, &controller, [&controller](const QString& file, int line) {
        controller.goToLine(file.toStdString(), line, 0, false);
    });
    QObject::connect(&list, &DebugList::markActivated, &controller, [&controller](const QString& file, int line) {
        controller.goToLine(file.toStdString(), line, 0, false);
    });
    QObject::connect(&controller, &RunController::spyChanged, &list, &DebugList::setSpyValue);
    // A script may have saved variables: a workspace on show is read again.
    QObject::connect(&controller, &RunController::runEnded, &list, [&list] {
        if (list.mode() == DebugList::Mode::Workspace) list.showWorkspace();
    });
}

}  // namespace movalt::ide
