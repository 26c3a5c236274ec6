#pragma once

#include "designer/core/design_rect.h"
#include "designer/core/messages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace movalt::designer {

class PnkWriter;
class PnkReader;
class LibraryText;
class TMyGroupBox;

// Type codes of the dialog file.
enum ControlType : int32_t {
    kGeneric = 0, kEdit = 1, kStatic = 2, kNumber = 3, kRadio = 4, kCheckBox = 5, kGroupBox = 6,
    kButton = 7, kComboBox = 8, kListBox = 9, kUrl = 10, kSlider = 11, kGauge = 12, kDeco = 13,
    kDialog = 14, kImage = 15, kMovie = 16,
};

inline constexpr int32_t kDialogId = 200;
inline constexpr size_t kNameMax = 99;
// Coordinates of a window's client area; a size is never negative.
inline constexpr int32_t kCoordinateMax = 32767;
inline constexpr int32_t kSampleItemsMax = 1000000;
// The numbers a generated script reads back as written: -2147483648 is a minus applied to a number
// beyond 32 bits there.
inline constexpr int32_t kScriptNumberMin = -2147483647;
inline constexpr int32_t kScriptNumberMax = 2147483647;

// A control placed on the dialog at design time: a plain object that the document window draws,
// the dialog file stores and the library generator turns into the calls that build it at run time.
class TMyControl {
public:
    TMyControl(int32_t type, int32_t id, DesignRect rect);
    TMyControl(const TMyControl&) = default;
    TMyControl& operator=(const TMyControl&) = default;
    virtual ~TMyControl() = default;

    // A copy, for an edit to change before it takes the control's place (ControlKind below).
    virtual std::unique_ptr<TMyControl> clone() const;
    // Exchanges every field with other, a control of the same kind: the control keeps its place
    // (what points to it still does) and other holds what it had.
    virtual void swapFields(TMyControl& other);

    virtual std::string GetTypeName() const { return "Generic"; }
    virtual std::string GetCreatorName() const { return "abstract"; }

    // The name is the prefix, the type name and the id: remade after every edit, and the generated
    // code makes it anew from the current prefix and id.
    void MakeName(const std::string& prefix);
    std::string NameWith(const std::string& prefix) const;
    // The caption a new control gets: its type name and its id counted from 1.
    void MakeDefaultCaption();

    virtual bool HitTest(int32_t px, int32_t py) const;
    virtual bool HitTestRect(const DesignRect& area) const;
    bool HitHandle(int32_t px, int32_t py) const;
    bool Intersects(const DesignRect& area) const;
    bool SelectAt(int32_t px, int32_t py, bool select, bool keep);
    void MoveBy(int32_t dx, int32_t dy) { SetRect({rect.x + dx, rect.y + dy, rect.w, rect.h}); }
    void SizeBy(int32_t dw, int32_t dh) { SetRect({rect.x, rect.y, rect.w + dw, rect.h + dh}); }
    virtual void SetRect(const DesignRect& r) { rect = r; }

    // An empty or missing suffix removes the procedure.
    void SetOnClick(const std::optional<std::string>& suffix);
    void SetOnChange(const std::optional<std::string>& suffix);

    // The file record: the base fields, then the kind's own.
    void Write(PnkWriter& out, int32_t version) const;
    void ReadBase(PnkReader& in);
    virtual void WriteExtra(PnkWriter&, int32_t /*version*/) const {}
    virtual void ReadExtra(PnkReader&, int32_t /*version*/) {}

    // The generated code: the statement that creates the control, its event procedure skeletons
    // and the calls that bind them.
    virtual void WriteCreation(LibraryText& out) const;
    virtual void WriteEventProcs(LibraryText& out) const;
    void WriteEventBinding(LibraryText& out) const;

    int32_t type;
    int32_t id;
    DesignRect rect;
    bool global = false;
    bool selected = false;
    std::string name;
    std::optional<std::string> caption;
    std::optional<std::string> onClick;
    std::optional<std::string> onChange;
    // Where the document file lies, with its trailing separator: images are looked for there.
    std::string docFolder;

protected:
    // The statement "name := creator(...);" or its "var" form, with the comment and the line end.
    void WriteCreationLine(LibraryText& out, const std::string& call, std::string_view comment) const;

private:
    virtual bool DefaultCaptionHasBlank() const { return true; }
};

// Gives each kind its copy and its exchange of fields.
template <typename Kind, typename Base = TMyControl>
class ControlKind : public Base {
public:
    using Base::Base;
    std::unique_ptr<Kind> copy() const { return std::make_unique<Kind>(static_cast<const Kind&>(*this)); }
    std::unique_ptr<TMyControl> clone() const override { return copy(); }
    void swapFields(TMyControl& other) override
    {
        Kind& mine = static_cast<Kind&>(*this);
        Kind& theirs = dynamic_cast<Kind&>(other);
        Kind held = mine;
        mine = theirs;
        theirs = held;
    }
};

class TMyEdit : public ControlKind<TMyEdit> {
public:
    TMyEdit(int32_t id, DesignRect rect) : ControlKind(kEdit, id, rect) {}
    std::string GetTypeName() const override { return multiLine ? "Text" : "Edit"; }
    std::string GetCreatorName() const override { return multiLine ? "udAddText" : "udAddEdit"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    bool multiLine = false;
    int32_t textOffset = 0;
};

class TMyStatic : public ControlKind<TMyStatic> {
public:
    TMyStatic(int32_t id, DesignRect rect) : ControlKind(kStatic, id, rect) {}
    std::string GetTypeName() const override { return "Static"; }
    std::string GetCreatorName() const override { return "udAddStatic"; }
    void WriteCreation(LibraryText& out) const override;
    int32_t textOffset = 0;
};

class TMyNumber : public ControlKind<TMyNumber> {
public:
    TMyNumber(int32_t id, DesignRect rect) : ControlKind(kNumber, id, rect) {}
    std::string GetTypeName() const override { return "Number"; }
    std::string GetCreatorName() const override { return "udAddNumber"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    int32_t value = 50;
    int32_t minimum = 0;
    int32_t maximum = 100;
    int32_t textOffset = 0;
};

inline constexpr size_t kGroupReferenceMax = 79;

class TMyRadio : public ControlKind<TMyRadio> {
public:
    TMyRadio(int32_t id, DesignRect rect) : ControlKind(kRadio, id, rect) {}
    std::string GetTypeName() const override { return "Radio"; }
    std::string GetCreatorName() const override { return "udAddRadio"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    // The group box the radio belongs to; none when it lies in no group box. The file and the
    // generated library name it by the group box's name, whatever its place in the list becomes.
    const TMyGroupBox* group = nullptr;
    // What the file gave for a radio whose reference names no group box of the document, written
    // back as it was read; "NIL" for a radio placed in no group box.
    std::optional<std::string> groupReference = std::string("NIL");
    bool checked = false;
    // The radio joins the group box (none: no group).
    void SetGroup(const TMyGroupBox* box);
};

class TMyCheckBox : public ControlKind<TMyCheckBox> {
public:
    TMyCheckBox(int32_t id, DesignRect rect) : ControlKind(kCheckBox, id, rect) {}
    std::string GetTypeName() const override { return "CheckBox"; }
    std::string GetCreatorName() const override { return "udAddCheckBox"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    bool checked = false;
};

class TMyGroupBox : public ControlKind<TMyGroupBox> {
public:
    TMyGroupBox(int32_t id, DesignRect rect) : ControlKind(kGroupBox, id, rect) {}
    std::string GetTypeName() const override { return "GroupBox"; }
    std::string GetCreatorName() const override { return "udAddGroupBox"; }
    bool HitTest(int32_t px, int32_t py) const override;
    bool HitTestRect(const DesignRect& area) const override;
    void WriteCreation(LibraryText& out) const override;
};

class TMyButton : public ControlKind<TMyButton> {
public:
    TMyButton(int32_t id, DesignRect rect) : ControlKind(kButton, id, rect) {}
    std::string GetTypeName() const override { return "Button"; }
    std::string GetCreatorName() const override { return "udAddButton"; }
    void WriteCreation(LibraryText& out) const override;
    void WriteEventProcs(LibraryText& out) const override;
};

class TMyComboBox : public ControlKind<TMyComboBox> {
public:
    TMyComboBox(int32_t id, DesignRect rect) : ControlKind(kComboBox, id, rect) {}
    std::string GetTypeName() const override { return "ComboBox"; }
    std::string GetCreatorName() const override { return "udAddComboBox"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    int32_t sampleItems = 5;
    // 0 simple, 1 drop-down, 2 drop-down list.
    int32_t comboStyle = 0;
};

class TMyListBox : public ControlKind<TMyListBox> {
public:
    TMyListBox(int32_t id, DesignRect rect) : ControlKind(kListBox, id, rect) {}
    std::string GetTypeName() const override { return "ListBox"; }
    std::string GetCreatorName() const override { return "udAddListBox"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    int32_t sampleItems = 5;
    bool sorted = false;
};

inline constexpr size_t kLinkMax = 259;

class TMyUrl : public ControlKind<TMyUrl> {
public:
    TMyUrl(int32_t id, DesignRect rect) : ControlKind(kUrl, id, rect) {}
    std::string GetTypeName() const override { return "Url"; }
    std::string GetCreatorName() const override { return "udAddUrl"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    std::string link = "https://example.org/";

private:
    bool DefaultCaptionHasBlank() const override { return false; }
};

// The slider and the gauge share their record: position, range and direction.
class TMyRangeControl : public TMyControl {
public:
    using TMyControl::TMyControl;
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    bool horizontal = true;
    int32_t position = 50;
    int32_t minimum = 0;
    int32_t maximum = 100;

private:
    bool DefaultCaptionHasBlank() const override { return false; }
    virtual Text CreationComment() const = 0;
};

class TMySlider : public ControlKind<TMySlider, TMyRangeControl> {
public:
    TMySlider(int32_t id, DesignRect rect) : ControlKind(kSlider, id, rect) { horizontal = rect.w > rect.h; }
    std::string GetTypeName() const override { return "Slider"; }
    std::string GetCreatorName() const override { return "udAddSlider"; }

private:
    Text CreationComment() const override { return Text::AddSliderComment; }
};

class TMyGauge : public ControlKind<TMyGauge, TMyRangeControl> {
public:
    TMyGauge(int32_t id, DesignRect rect) : ControlKind(kGauge, id, rect)
    {
        horizontal = rect.w > rect.h;
        global = true;
    }
    std::string GetTypeName() const override { return "Gauge"; }
    std::string GetCreatorName() const override { return "udAddGauge"; }

private:
    Text CreationComment() const override { return Text::AddGaugeComment; }
};

class TMyDeco : public ControlKind<TMyDeco> {
public:
    TMyDeco(int32_t id, DesignRect rect) : ControlKind(kDeco, id, rect) {}
    std::string GetTypeName() const override { return "Deco"; }
    std::string GetCreatorName() const override { return "udAddDecoration"; }
    bool HitTest(int32_t px, int32_t py) const override;
    bool HitTestRect(const DesignRect& area) const override;
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    // 0 black and 1 grey filled rectangles; 2, 3, 4 frames; 5 a horizontal, 6 a vertical line;
    // 7 a grooved frame.
    int32_t decoKind = 0;
};

// The image and the movie: a file shown over the control's rectangle.
class TMyMediaControl : public TMyControl {
public:
    using TMyControl::TMyControl;
    void WriteCreation(LibraryText& out) const override;
    bool fitSize = true;
    bool keepAspect = true;

private:
    virtual std::string_view CreationComment() const = 0;
};

class TMyImage : public ControlKind<TMyImage, TMyMediaControl> {
public:
    TMyImage(int32_t id, DesignRect rect) : ControlKind(kImage, id, rect) {}
    std::string GetTypeName() const override { return "Image"; }
    std::string GetCreatorName() const override { return "udAddImage"; }

private:
    std::string_view CreationComment() const override { return "// Add image "; }
};

class TMyMovie : public ControlKind<TMyMovie, TMyMediaControl> {
public:
    TMyMovie(int32_t id, DesignRect rect) : ControlKind(kMovie, id, rect) {}
    std::string GetTypeName() const override { return "Movie"; }
    std::string GetCreatorName() const override { return "udAddMovie"; }

private:
    std::string_view CreationComment() const override { return "// Add Movie "; }
};

inline constexpr size_t kPrefixMax = 9;
inline constexpr size_t kDialogTextMax = 259;

// The dialog box itself: its rectangle is the document window's, its caption the title.
class TMyDialog : public ControlKind<TMyDialog> {
public:
    explicit TMyDialog(DesignRect rect = {0, 0, 400, 300});
    std::string GetTypeName() const override { return "Dialog"; }
    std::string GetCreatorName() const override { return "udNew"; }
    void WriteExtra(PnkWriter& out, int32_t version) const override;
    void ReadExtra(PnkReader& in, int32_t version) override;
    void WriteCreation(LibraryText& out) const override;
    std::string libraryName;
    std::string comment;
    std::string prefix;
    bool grid = true;
    bool modal = true;
    int32_t gridStep = 10;
    bool okCancel = true;

private:
    bool DefaultCaptionHasBlank() const override { return false; }
};

// A new control of the given kind with its defaults and the default caption; none for the
// generic type code, the dialog's or an unknown one.
std::unique_ptr<TMyControl> makeControl(int32_t type, int32_t id, DesignRect rect);

}  // namespace movalt::designer
