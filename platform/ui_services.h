#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progress_view.h"

namespace movalt::platform {

class HostApplication;

// The pointer shapes a script can choose; None shows no pointer at all.
enum class PointerShape {
    AppStarting,
    Arrow,
    Cross,
    IBeam,
    Icon,
    No,
    Size,
    SizeAll,
    SizeNESW,
    SizeNS,
    SizeNWSE,
    SizeWE,
    UpArrow,
    Wait,
    None,
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// What a file or folder chooser is asked, and what the user chose.
struct FileChoice {
    enum class Kind {
        OpenFile,    // one existing file
        SaveFile,    // one file name, asking before an existing file is replaced
        OpenFiles,   // several existing files
        SelectFiles, // the two-list selection of files of the current folder that match filter
        Folder,      // one folder, below root when it is given
    };
    Kind kind = Kind::OpenFile;
    // "name|patterns|" pairs for the file choosers; a mask such as "*.c3d" for SelectFiles.
    std::string filter;
    std::string title;
    std::string root;
    // The open and save choosers: the folder shown first (the chooser's choice when empty), the
    // name proposed, and the extension given to a name typed without one.
    std::string folder;
    std::string proposedName;
    std::string defaultExtension;
    // SelectFiles: every file is chosen at the start.
    bool selectAll = false;
    // The full paths chosen, when the user confirmed.
    std::vector<std::string> chosen;
};

// Everything the engine and the libraries show or ask goes through the user services that the
// host installs: the Qt programs install windows, console runs the headless services, and tests a
// scripted fake. Commands for the host (open the output window, a debugger stop, ...) travel the
// same way and are delivered synchronously.
class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows a box and returns the button pressed (mb::Id*). owner is the attached host application,
    // or null for a box without owner window.
    virtual int messageBox(std::string_view text, std::string_view caption, unsigned type,
                           HostApplication* owner) = 0;
    // Asks for a line of text. value holds the proposal on entry and the entered text (at most
    // maxLength characters) when the user confirms. Returns false when the user cancelled.
    virtual bool askString(std::string& value, std::string_view title, int maxLength,
                           HostApplication* owner) = 0;
    // The same question with a prompt beside the entry field. Services without room for a prompt
    // ask with the title alone.
    virtual bool askPromptedString(std::string& value, std::string_view title, std::string_view /*prompt*/,
                                   int maxLength, HostApplication* owner)
    {
        return askString(value, title, maxLength, owner);
    }
    // The same question with an entry that takes only the characters of allowed (a key code's
    // digits, say). Services where nobody types ask as askString does.
    virtual bool askRestrictedString(std::string& value, std::string_view title, int maxLength,
                                     std::string_view /*allowed*/, HostApplication* owner)
    {
        return askString(value, title, maxLength, owner);
    }
    // The modal pause box of a script; any key closes it.
    virtual void pause(std::string_view caption, HostApplication* owner) = 0;
    // Lets the host's windows process their waiting events.
    virtual void pumpMessages() = 0;
    // The same for callers that would pump many times a second (a trace per statement): the
    // windows get a pass every few milliseconds, and the calls in between cost next to nothing.
    virtual void pumpMessagesWhenDue() { pumpMessages(); }
    // Delivers a command to the host main window and returns when the host has handled it.
    virtual void hostCommand(int command) = 0;
    // Shows, hides, restores, maximises or minimises the host main window (show command numbers
    // 0 hide, 3 maximise, 5 show, 6 minimise, 9 restore).
    virtual void showMainWindow(int showCommand) = 0;
    // Puts a text on the clipboard; false when there is no clipboard or it refused the text.
    virtual bool setClipboardText(std::string_view text) = 0;
    // Lets the host's windows work, without spinning, until released() is true (the debugger holds a
    // script at a line until the user chooses how to go on). False when nothing can release it any
    // more (no event loop, the application is quitting).
    virtual bool waitUntil(const std::function<bool()>& released) = 0;
    // The debugger's step bar: four buttons, 101 step, 102 run to breakpoints, 103 run, 104 step
    // (closing as cancelled). Returns the button pressed, or 0 when the bar was closed otherwise.
    virtual int debugStepBar(HostApplication* owner) = 0;
    // The debugger's six trace options (show variables, open a trace window, show blocks, show
    // returns, show temporary values, allow code changes) as check boxes, captioned in the
    // interface language. True when confirmed, options then holding the choice.
    virtual bool debugOptions(std::array<bool, 6>& options, HostApplication* owner) = 0;
    // The window of a new progress dialog, owned by the host's main window when app is given.
    virtual std::unique_ptr<ProgressView> createProgressView(HostApplication* app) = 0;

    // The mouse pointer. Services without one (console runs) know no position, move nothing and
    // have nothing to show or shape.
    // Where the pointer is on the screen; (0, 0) when that cannot be known.
    virtual ScreenPoint pointerPosition() { return {}; }
    // Moves the pointer to a point of the screen; false when it cannot be moved there.
    virtual bool movePointer(ScreenPoint) { return false; }
    // Shows or hides the pointer over the program's windows.
    virtual void showPointer(bool /*visible*/) {}
    // The pointer's shape over the program's windows until it is set again.
    virtual void setPointerShape(PointerShape) {}
    // Runs a chooser; true when the user confirmed a choice (choice.chosen). Services without
    // choosers (console runs) answer as a cancelled chooser.
    virtual bool chooseFiles(FileChoice& /*choice*/, HostApplication* /*owner*/) { return false; }
    // Opens a web address or a document with the desktop's program for it; false when nothing
    // opened it. Console runs open nothing.
    virtual bool openUrl(std::string_view /*target*/) { return false; }
};

// The services in use: the headless services until a host installs its own.
UiServices& ui();
// Installs services for the process; null goes back to the headless services. The caller keeps
// ownership and uninstalls before destroying them.
void installUi(UiServices* services);

}  // namespace movalt::platform
