/*
 * Signals of the run controller, the information tree and the debugger list are joined here once,
 * after which data flows by itself: compile results and spied values go from the controller to the
 * views, and activated lines come back to it. Each lambda has its receiver as context object, so
 * Qt drops the connection when either end is destroyed and the captured references are not used
 * after that.
 */
#include "ide/debug/view_links.h"

#include "ide/debug/run_controller.h"
#include "ide/views/debug_list.h"
#include "ide/views/function_documentation.h"
#include "ide/views/info_tree.h"
#include "ide/views/output_panes.h"

namespace movalt::ide {

void linkViews(RunController& controller, InfoTree& tree, DebugList& list, OutputPanes& panes)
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
    // In function mode the datum goes on as it is. Otherwise a datum below moduleDatumStep is
    // passed unchanged, and a larger one is turned into a 0-based module number: from one step up
    // to just under two steps, the division gives 1 and the result is 0.
    QObject::connect(&tree, &InfoTree::documentationRequested, &panes, [&panes](InfoTree::Mode mode, int datum) {
        if (mode == InfoTree::Mode::Functions)
            showFunctionDocumentation(datum, panes);
        else
            showExtensionHelp(datum < InfoTree::moduleDatumStep ? datum : datum / InfoTree::moduleDatumStep - 1);
    });
    QObject::connect(&controller, &RunController::spyChanged, &list, &DebugList::setSpyValue);
    // A script may have saved variables: a workspace on show is read again.
    QObject::connect(&controller, &RunController::runEnded, &list, [&list] {
        if (list.mode() == DebugList::Mode::Workspace) list.showWorkspace();
    });
}

}  // namespace movalt::ide
