#pragma once

#include "designer/core/dialog_document.h"

#include <memory>
#include <utility>
#include <vector>

namespace movalt::designer {

// A change of a dialog document, made by DialogDocument::apply. Each edit holds what it puts in
// place and, once made, what it replaced, as the commands of an undo stack do: undoing would be
// one more operation per edit and a stack of them.
class DocumentEdit {
public:
    virtual ~DocumentEdit() = default;
    // Makes the change; false when it changed nothing.
    virtual bool redo(DialogDocument& document) = 0;
    virtual DocumentChange change() const = 0;
};

// New places and sizes for controls (or the dialog): a move, a resize, an alignment.
class GeometryEdit : public DocumentEdit {
public:
    void add(TMyControl& control, DesignRect rect) { rects_.emplace_back(&control, rect); }
    bool empty() const { return rects_.empty(); }
    bool redo(DialogDocument& document) override;
    DocumentChange change() const override { return DocumentChange::Geometry; }

private:
    std::vector<std::pair<TMyControl*, DesignRect>> rects_;
};

// New controls at the end of the list, as many as it has room for.
class InsertControlsEdit : public DocumentEdit {
public:
    void add(std::unique_ptr<TMyControl> control) { controls_.push_back(std::move(control)); }
    bool redo(DialogDocument& document) override;
    DocumentChange change() const override { return DocumentChange::Controls; }
    // The controls that found room, once made.
    const std::vector<TMyControl*>& inserted() const { return inserted_; }

private:
    std::vector<std::unique_ptr<TMyControl>> controls_;
    std::vector<TMyControl*> inserted_;
};

// Controls taken out of the list; the others are renumbered.
class RemoveControlsEdit : public DocumentEdit {
public:
    void add(const TMyControl& control) { doomed_.push_back(&control); }
    bool redo(DialogDocument& document) override;
    DocumentChange change() const override { return DocumentChange::Controls; }

private:
    std::vector<const TMyControl*> doomed_;
    std::vector<std::unique_ptr<TMyControl>> removed_;
};

// New fields for one control or the dialog: a copy of it (clone()) changed as the user asked
// takes its place, and the copy then holds the fields it had.
class FieldsEdit : public DocumentEdit {
public:
    FieldsEdit(TMyControl& target, std::unique_ptr<TMyControl> fields)
        : target_(target), fields_(std::move(fields)) {}
    bool redo(DialogDocument& document) override;
    DocumentChange change() const override { return DocumentChange::Fields; }

private:
    TMyControl& target_;
    std::unique_ptr<TMyControl> fields_;
};

}  // namespace movalt::designer
