#pragma once

#include "designer/core/dialog_document.h"
#include "designer/core/library_generator.h"
#include "designer/core/messages.h"
#include "designer/window/design_commands.h"
#include "designer/window/dialog_canvas.h"
#include "toolkit/bmp_menu_mdi_child.h"

#include <string>

namespace movalt::toolkit {
class TBmpMenuMDIClient;
}

namespace movalt::designer {

// The document window of one dialog: the window is the dialog, its client area the dialog's
// surface, its place and size the dialog's rectangle and its caption the dialog's title. It owns
// the document, runs the document commands of the designer's menus and tool bars, and follows
// every change of the document.
class TMyMDIChild : public toolkit::TBmpMenuMDIChild, public DocumentView {
    Q_OBJECT

public:
    // A new, empty dialog titled title, placed at placement (x, y and the surface's size).
    TMyMDIChild(toolkit::TBmpMenuMDIClient& client, const QString& title, DesignRect placement);
    ~TMyMDIChild() override;

    DialogDocument& document() { return document_; }
    DialogCanvas* canvas() const { return canvas_; }
    // The window's title: the dialog's, or the one the window was made with while the dialog has
    // none. It names a library not yet named.
    std::string currentTitle() const;
    // Whether the dialog's library name is the path the user chose for it in this window.
    bool libraryChosenByUser() const;

    // Reads a dialog file into this empty window; false with a message when it cannot be read,
    // and the window then stays empty.
    bool readFile(const std::string& path, std::string& error);

    bool handles(CommandId command) const;
    bool isEnabled(CommandId command) const;
    bool isChecked(CommandId command) const;
    void run(CommandId command);

    // Saves to the document's file, asking for one when it has none; false when the user cancelled
    // or the file could not be written (which is reported).
    bool save();
    bool saveAs();

    // How this window's library is generated now: in the interface language, at this moment, with
    // this window's title.
    LibraryOptions libraryOptions(bool withTestMain) const;

    // The control of the control tree's item, with the tree's root standing for the dialog (-1).
    void selectFromTree(int index, bool showProperties, bool keepSelection);
    // The window takes the dialog's title and rectangle.
    void applyDialog();

    void documentChanged(DocumentChange change) override;

signals:
    // The property sheet should show object (null: the dialog).
    void sheetRequested(movalt::designer::TMyControl* object, movalt::designer::SheetRequest how);
    // The modal dialog properties should be edited.
    void dialogPropertiesRequested();
    // Test or Edit: the library is to be written and run or edited.
    void libraryRunRequested(movalt::designer::CommandId command);
    // Something the commands' states depend on changed.
    void stateChanged();
    void controlsChanged();
    // The window is about to close; the place it leaves is where the next document windows go.
    void closing(movalt::designer::DesignRect placement);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createLibrary();
    void dialogRectFromWindow();
    void setDocumentCaption();
    DesignRect placement() const;
    void place(DesignRect placement);

    DialogDocument document_;
    DialogCanvas* canvas_;
    QString initialTitle_;
    // The library path the user last chose in the create-library dialog.
    std::string chosenLibrary_;
    // While the window is placed from the dialog, its moves are no edits.
    bool placing_ = false;
};

}  // namespace movalt::designer
