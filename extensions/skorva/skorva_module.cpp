// The user-dialog module's table and its answers to the skeleton.
#include <QApplication>

#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skorva/dialog_tables.h"
#include "extensions/skorva/skorva_functions.h"
#include "platform/gauge.h"

const int32_t kModuleCapacity = 256;

// Clears what an earlier initialisation left, installs the procedure runner and then registers the
// script functions, so that it can be run more than once.
void ModuleInitLibrary()
{
    using namespace movalt::skorva;
    // Objects of an earlier initialisation would otherwise be lost with their ids.
    releaseAll();
    // Gives the dialog code a way to call a script procedure by name without knowing the skeleton
    // itself.
    setProcedureRunner([](const std::string& name) { CallScriptProcedure(name.c_str()); });
    // The two numbers are the argument count and the procedure flag, as in the table below: one
    // argument, and a function with a result.
    AddExtFunction("WaitKey", "var keyEvent := WaitKey(ms)", WaitKey, 1, 0);
    AddExtFunction("WaitMouse", "var mouseEvent := WaitMouse(ms)", WaitMouse, 1, 0);
    // Each row holds the script name, the callback, the argument count and 1 for a procedure or 0
    // for a function: UdAddSlider takes 9 arguments and gives a result, UdEnableControl takes 3
    // and is a procedure.
    const struct {
        const char* name;
        XUserFunction::Callback callback;
        int32_t arguments;
        int32_t procedure;
    } entries[] = {
        {"UdNew", UdNew, 6, 0},
        {"UdCreate", UdCreate, 1, 0},
        {"UdDelete", UdDelete, 1, 0},
        {"UdExecute", UdExecute, 1, 0},
        {"UdSetBuffer", UdSetBuffer, 2, 0},
        {"UdAddStatic", UdAddStatic, 6, 0},
        {"UdAddUrl", UdAddUrl, 7, 0},
        {"UdAddEdit", UdAddEdit, 6, 0},
        {"UdAddText", UdAddText, 6, 0},
        {"UdAddNumber", UdAddNumber, 8, 0},
        {"UdAddDecoration", UdAddDecoration, 6, 0},
        {"UdAddCheckBox", UdAddCheckBox, 7, 0},
        {"UdAddGroupBox", UdAddGroupBox, 6, 0},
        {"UdAddRadioButton", UdAddRadioButton, 8, 0},
        {"UdAddComboBox", UdAddComboBox, 7, 0},
        {"UdAddListBox", UdAddListBox, 7, 0},
        {"UdAddButton", UdAddButton, 7, 0},
        {"UdAddSlider", UdAddSlider, 9, 0},
        {"UdAddGauge", UdAddGauge, 9, 0},
        {"UdAddImage", UdAddImage, 8, 0},
        {"UdAddMovie", UdAddMovie, 8, 0},
        {"UdGetNbItems", UdGetNbItems, 1, 0},
        {"UdHide", UdHide, 1, 1},
        {"UdShow", UdShow, 1, 1},
        {"UdRestore", UdRestore, 1, 1},
        {"UdMinimize", UdMinimize, 1, 1},
        {"UdEnableControl", UdEnableControl, 3, 1},
        {"UdShowControl", UdShowControl, 3, 1},
        {"UdSetControlCaption", UdSetControlCaption, 3, 1},
        {"UdGetControlCaption", UdGetControlCaption, 2, 0},
        {"UdGetControlType", UdGetControlType, 2, 0},
        {"UdSetTextControl", UdSetTextControl, 3, 1},
        {"UdGetTextControl", UdGetTextControl, 2, 0},
        {"UdSetItemControl", UdSetItemControl, 3, 1},
        {"UdGetItemControl", UdGetItemControl, 2, 0},
        {"UdOnChange", UdOnChange, 3, 1},
        {"UdOnClick", UdOnClick, 3, 1},
        {"UtNew", UtNew, 5, 0},
        {"UtCreate", UtCreate, 1, 0},
        {"UtDelete", UtDelete, 1, 0},
        {"UtExecute", UtExecute, 1, 0},
        {"UtAddDialog", UtAddDialog, 2, 0},
        {"UtSetBuffer", UtSetBuffer, 2, 0},
        {"UwNew", UwNew, 5, 0},
        {"UwCreate", UwCreate, 1, 0},
        {"UwDelete", UwDelete, 1, 0},
        {"UwExecute", UwExecute, 1, 0},
        {"UwAddDialog", UwAddDialog, 2, 0},
        {"UwSetBuffer", UwSetBuffer, 2, 0},
    };
    // Registers the rows in table order, after WaitKey and WaitMouse.
    for (const auto& entry : entries) AddExtFunction(entry.name, "", entry.callback, entry.arguments, entry.procedure);
}

// Takes down the gauge and then all dialog objects. The order matters for the last step: the
// deferred deletions it delivers are those posted by the calls before it.
void ModuleCloseLibrary()
{
    _DeleteGauge();
    movalt::skorva::releaseAll();
    // The windows of the dialogs just deleted go now, not at some later turn of an event loop.
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const char* ModuleDisplayName()
{
    return "GUI extension";
}

const char* ModuleHelpFile()
{
    return "skorva.html";
}
