/*
 * Declares the native callbacks that ModuleInitLibrary registers under the same names. Each takes
 * the call's node, through which arguments are read and the result is set.
 */
#pragma once

#include "engine/functions/native_function.h"

// The script functions of the module, in the order of its table.
namespace movalt::skorva {

// These two are registered apart from the table, each with one argument and a usage text.
int WaitKey(XUserFunction* node);
int WaitMouse(XUserFunction* node);

// A declaration alone does not make a function callable from scripts: it also needs its table
// entry, whose argument count must fit what the function reads.
int UdNew(XUserFunction* node);
int UdCreate(XUserFunction* node);
int UdDelete(XUserFunction* node);
int UdExecute(XUserFunction* node);
int UdSetBuffer(XUserFunction* node);
int UdAddStatic(XUserFunction* node);
int UdAddUrl(XUserFunction* node);
int UdAddEdit(XUserFunction* node);
int UdAddText(XUserFunction* node);
int UdAddNumber(XUserFunction* node);
int UdAddDecoration(XUserFunction* node);
int UdAddCheckBox(XUserFunction* node);
int UdAddGroupBox(XUserFunction* node);
int UdAddRadioButton(XUserFunction* node);
int UdAddComboBox(XUserFunction* node);
int UdAddListBox(XUserFunction* node);
int UdAddButton(XUserFunction* node);
int UdAddSlider(XUserFunction* node);
int UdAddGauge(XUserFunction* node);
int UdAddImage(XUserFunction* node);
int UdAddMovie(XUserFunction* node);
int UdGetNbItems(XUserFunction* node);
// The four window functions from here to UdMinimize are registered as procedures with one
// argument.
int UdHide(XUserFunction* node);
int UdShow(XUserFunction* node);
int UdRestore(XUserFunction* node);
int UdMinimize(XUserFunction* node);
int UdEnableControl(XUserFunction* node);
int UdShowControl(XUserFunction* node);
int UdSetControlCaption(XUserFunction* node);
int UdGetControlCaption(XUserFunction* node);
int UdGetControlType(XUserFunction* node);
int UdSetTextControl(XUserFunction* node);
int UdGetTextControl(XUserFunction* node);
int UdSetItemControl(XUserFunction* node);
int UdGetItemControl(XUserFunction* node);
int UdOnChange(XUserFunction* node);
int UdOnClick(XUserFunction* node);

// The Ut and Uw groups mirror each other: the same six operations with the same argument counts,
// such as 5 for New and 2 for AddDialog.
int UtNew(XUserFunction* node);
int UtCreate(XUserFunction* node);
int UtDelete(XUserFunction* node);
int UtExecute(XUserFunction* node);
int UtAddDialog(XUserFunction* node);
int UtSetBuffer(XUserFunction* node);
int UwNew(XUserFunction* node);
int UwCreate(XUserFunction* node);
int UwDelete(XUserFunction* node);
int UwExecute(XUserFunction* node);
int UwAddDialog(XUserFunction* node);
int UwSetBuffer(XUserFunction* node);

}  // namespace movalt::skorva
