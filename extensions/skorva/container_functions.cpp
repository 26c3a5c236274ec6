// The script functions of tabbed dialogs (Ut...) and wizards (Uw...), which are the same apart from
// their table and what their windows hold.
#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skorva/dialog_runner.h"
#include "extensions/skorva/dialog_tables.h"
#include "extensions/skorva/skorva_arguments.h"
#include "extensions/skorva/skorva_functions.h"

namespace movalt::skorva {

namespace {

Table tableOf(UserContainer::Kind kind)
{
    return kind == UserContainer::Kind::Tabbed ? Table::Tabs : Table::Wizards;
}

// Arguments 0 to 3 are the box and 4 is the title. The slot taken in the kind's table becomes the
// id that the script passes to the other functions.
int makeContainer(XUserFunction* node, UserContainer::Kind kind)
{
    const auto box = boxAt(node, 0);
    if (!box) return 1;
    const auto title = textAt(node, 4);
    if (!title) return 1;
    // A container belongs to a host window: none was handed in yet.
    const int32_t slot = ExtParentWindow() ? lowestFreeSlot(tableOf(kind)) : -1;
    // Reached without a host window or without a free slot; the script gets -1 and nothing is
    // stored.
    if (slot < 0) return giveNumber(node, -1);
    // The tab strip and the wizard's buttons sit below the pages.
    const int32_t extra = kind == UserContainer::Kind::Tabbed ? 30 : 35;
    // A height of 200 is stored as 230 for a tabbed dialog and as 235 for a wizard.
    store(tableOf(kind), slot,
          std::make_shared<UserContainer>(kind, slot, box->x, box->y, box->width, box->height + extra, *title));
    return giveNumber(node, slot);
}

// An id that names no container is not an error: the script gets false and the callback ends
// normally.
int createContainer(XUserFunction* node, UserContainer::Kind kind)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    const auto container = findContainer(tableOf(kind), *id);
    if (container) showModeless(container);
    return giveBool(node, container != nullptr);
}

int deleteContainer(XUserFunction* node, UserContainer::Kind kind)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    // The table is chosen by kind, so a wizard's id given to UtDelete is looked up among the
    // tabbed dialogs.
    return giveBool(node, release(tableOf(kind), *id));
}

int executeContainer(XUserFunction* node, UserContainer::Kind kind)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    const auto container = findContainer(tableOf(kind), *id);
    // Gives what runModal returns, or -1 when the id names no container.
    return giveNumber(node, container ? runModal(container) : -1);
}

// Argument 1 is the id of a user dialog, which becomes the page.
int addPage(XUserFunction* node, UserContainer::Kind kind)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    const auto page = numberAt(node, 1);
    if (!page) return 1;
    const auto container = findContainer(tableOf(kind), *id);
    // An unknown container gives false before the page's dialog is looked up.
    return giveBool(node, container && container->addPage(findDialog(*page)));
}

int setContainerBuffer(XUserFunction* node, UserContainer::Kind kind)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    CArray* array = arrayAt(node, 1);
    if (!array) return 1;
    // From 0 up the array is emptied even when no container has that id; a negative id leaves it
    // untouched. The script gets Nil in both cases.
    if (*id >= 0) {
        array->clear();
        // The array is handed over as a counted reference, already emptied.
        if (const auto container = findContainer(tableOf(kind), *id)) container->setBuffer(values::ValueRef<CArray>(array));
    }
    return giveNil(node);
}

// The kind is all that separates the Ut from the Uw functions below, so a change in a shared
// function above reaches both families.
constexpr auto tabbed = UserContainer::Kind::Tabbed;
constexpr auto wizard = UserContainer::Kind::Wizard;

}  // namespace

int UtNew(XUserFunction* node) { return makeContainer(node, tabbed); }
int UtCreate(XUserFunction* node) { return createContainer(node, tabbed); }
int UtDelete(XUserFunction* node) { return deleteContainer(node, tabbed); }
int UtExecute(XUserFunction* node) { return executeContainer(node, tabbed); }
int UtAddDialog(XUserFunction* node) { return addPage(node, tabbed); }
int UtSetBuffer(XUserFunction* node) { return setContainerBuffer(node, tabbed); }
int UwNew(XUserFunction* node) { return makeContainer(node, wizard); }
int UwCreate(XUserFunction* node) { return createContainer(node, wizard); }
int UwDelete(XUserFunction* node) { return deleteContainer(node, wizard); }
int UwExecute(XUserFunction* node) { return executeContainer(node, wizard); }
int UwAddDialog(XUserFunction* node) { return addPage(node, wizard); }
int UwSetBuffer(XUserFunction* node) { return setContainerBuffer(node, wizard); }

}  // namespace movalt::skorva
