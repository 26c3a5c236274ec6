#pragma once

#include "designer/core/controls.h"
#include "designer/core/pnk_stream.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movalt::designer {

class DocumentEdit;
class TextMetrics;

inline constexpr size_t kMaxControls = 256;

// What an edit changed, for the views to follow.
enum class DocumentChange {
    // Places and sizes.
    Geometry,
    // Other fields of the dialog or of controls: texts, flags, values, events.
    Fields,
    // Controls were added or removed.
    Controls,
};

// A window that shows a document and follows its changes.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void documentChanged(DocumentChange change) = 0;
};

// One dialog being designed: the dialog box and the controls on it, in creation order, each
// control's id equal to its place in the list.
//
// A document open in a window changes only through apply(): the edit is made, the names and the
// sizes that follow from the texts are brought up to date, the document is marked modified and its
// views are told, all in one place.
class DialogDocument {
public:
    DialogDocument() = default;
    DialogDocument(DialogDocument&&) = default;
    DialogDocument& operator=(DialogDocument&&) = default;

    TMyDialog dialog;
    // The document file, once saved or read.
    std::optional<std::string> path;
    bool modified = false;
    // How the file holds its texts; a file is written back as it was read.
    TextEncoding encoding = TextEncoding::Utf8;

    const std::vector<std::unique_ptr<TMyControl>>& controls() const { return controls_; }
    size_t count() const { return controls_.size(); }
    // The first control whose hit area holds the point: earlier controls win, as drawn beneath.
    TMyControl* controlAt(int32_t px, int32_t py) const;
    // The group box a radio placed at the point belongs to: the smallest one around the point
    // (its border bands included), so that a group inside a group takes it; none outside them all.
    const TMyGroupBox* groupBoxAround(int32_t px, int32_t py) const;
    // The folder of the document file, with its trailing separator; "" before it has a file.
    std::string folder() const;

    // Makes the edit; true when it changed the document.
    bool apply(DocumentEdit& edit);
    // Takes the content of a document just read (not a change: it stays unmodified); the views
    // are told.
    void load(DialogDocument&& read);

    void addView(DocumentView* view);
    void removeView(DocumentView* view);
    // The font's measures of the window that shows the document: edits fit check boxes and radios
    // to their captions with them, and texts are placed half a line down.
    void setTextMetrics(const TextMetrics* metrics);

    // The steps of the edits, and of building a document from a file. Appends the control with
    // the next id; false, and the control dropped, when the list is full.
    bool addControl(std::unique_ptr<TMyControl> control);
    // Takes the control out of the list, renumbers the rest and leaves the radios of a removed
    // group box without a group.
    std::unique_ptr<TMyControl> removeControl(size_t index);
    // Joins each radio read from a file to the group box its reference names.
    void joinRadiosToGroups();

private:
    void tell(DocumentChange change);

    std::vector<std::unique_ptr<TMyControl>> controls_;
    std::vector<DocumentView*> views_;
    const TextMetrics* metrics_ = nullptr;
};

}  // namespace movalt::designer
