#pragma once

#include <QTest>

#include "ide/app/application.h"
#include "ide/app/main_frame.h"
#include "ide/windows/movalt_edit_file.h"
#include "ide/script_editor.h"

namespace movalt::ide::testing {

// A key pressed in the active document's text with the main window active, as the user does: the
// main window's shortcuts reach their commands.
inline void pressInDocument(TMDIFileApp& app, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    app.frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(app.frame());
    // The commands take their state from the last changes first.
    QTest::qWait(0);
    QTest::keyClick(app.activeDocument()->editor(), static_cast<Qt::Key>(key), modifiers);
}

}  // namespace movalt::ide::testing
