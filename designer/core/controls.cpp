/*
 * Gives each kind of control in a dialog design its behaviour: whether a point or area hits it,
 * how it is stored in a dialog file, and which script lines recreate it in a generated library.
 * makeControl turns a stored type number into an object of the right kind, after which ReadBase
 * takes the common fields and ReadExtra those of the kind. Write puts the same fields out in the
 * same order, so any change to one side needs the same change to the other. For the library, the
 * WriteCreation, WriteEventProcs and WriteEventBinding methods send lines to a LibraryText, and
 * names built in one must match those built in the others.
 */
#include "designer/core/controls.h"

#include "designer/core/library_text.h"
#include "designer/core/pnk_stream.h"
#include "designer/core/script_text.h"
#include "platform/text.h"

namespace movalt::designer {

namespace {

const char* flagText(bool flag)
{
    return flag ? "true" : "false";
}

// Returns a string of its own, so the result may outlive the text passed in, which is often a
// temporary as in NameWith.
std::string firstCharacters(std::string_view text, size_t count)
{
    return std::string(platform::firstCharacters(text, count));
}

// An absent caption and an empty one give the same script literal; the difference matters in the
// dialog file, not here.
std::string captionOf(const TMyControl& control)
{
    return scriptLiteral(control.caption.value_or(""));
}

// The low bound belongs to the band and the high bound does not, so of two bands that touch, a
// value falls in one.
bool inBand(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value < high;
}

// The edge bands of a frame, 4 pixels either side of each edge.
bool hitsEdgeBand(const DesignRect& r, int32_t px, int32_t py)
{
    // For a frame with edges at x 10 and 130 and y 10 and 90, the point (70,12) hits, since the
    // top band covers rows 6 to 13, and (70,50) misses. Each band runs only along its own edge, so
    // a point diagonally outside a corner, such as (7,7), misses as well.
    bool acrossWidth = inBand(px, r.x, r.right());
    bool acrossHeight = inBand(py, r.y, r.bottom());
    return (acrossWidth && (inBand(py, r.y - 4, r.y + 4) || inBand(py, r.bottom() - 4, r.bottom() + 4)))
        || (acrossHeight && (inBand(px, r.x - 4, r.x + 4) || inBand(px, r.right() - 4, r.right() + 4)));
}

// An area within one band, band bounds inclusive.
bool withinBand(const DesignRect& area, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // It is the area that must lie inside the band; one that sticks out on any side fails, even if
    // it covers the band completely.
    return area.x >= left && area.right() <= right && area.y >= top && area.bottom() <= bottom;
}

bool withinTopBand(const DesignRect& r, const DesignRect& area)
{
    // The band is 8 pixels high, so no taller area can fit.
    return withinBand(area, r.x, r.y - 4, r.right(), r.y + 4);
}

bool withinLeftBand(const DesignRect& r, const DesignRect& area)
{
    return withinBand(area, r.x - 4, r.y, r.x + 4, r.bottom());
}

bool withinEdgeBand(const DesignRect& r, const DesignRect& area)
{
    // One band has to hold the whole area. An area that turns a corner, partly in the top band and
    // partly below it in the left one, does not count unless it fits in one of them.
    return withinTopBand(r, area) || withinLeftBand(r, area)
        || withinBand(area, r.x, r.bottom() - 4, r.right(), r.bottom() + 4)
        || withinBand(area, r.right() - 4, r.y, r.right() + 4, r.bottom());
}

// A combo or list box's sample items, which the generated code fills for the user to replace.
void writeSampleList(LibraryText& out, int32_t id, int32_t items)
{
    // With prefix Di and id 3 this makes DiList3 and the index i3. The creation lines of combo and
    // list boxes build the list name again on their own, so the two spellings must stay the same.
    std::string list = out.prefix() + "List" + std::to_string(id);
    std::string index = "i" + std::to_string(id);
    out.line(out.message(Text::SampleListComment));
    out.line(formatText("\tvar %s := array(%d);", list.c_str(), items));
    out.line("\tvar " + index + ";");
    // With 0 items the array has size 0 and the loop body never runs, but the variable still
    // exists for the creation call to pass.
    out.line(formatText("\tfor(%s:=0; %s<%d; %s++)", index.c_str(), index.c_str(), items, index.c_str()));
    out.line(formatText("\t\t%s[%s] := 'Item '+str(%s);", list.c_str(), index.c_str(), index.c_str()));
    out.line("\tend;");
}

}  // namespace

TMyControl::TMyControl(int32_t type_, int32_t id_, DesignRect rect_) : type(type_), id(id_), rect(rect_) {}

std::unique_ptr<TMyControl> TMyControl::clone() const
{
    // Copies the TMyControl part alone. A kind with fields of its own has to override this, or its
    // copy would lose them.
    return std::make_unique<TMyControl>(*this);
}

void TMyControl::swapFields(TMyControl& other)
{
    // Exchanges the fields declared in TMyControl, id and type included, while fields of derived
    // kinds stay where they are.
    std::swap(*this, other);
}

std::string TMyControl::NameWith(const std::string& prefix) const
{
    // Prefix Di, type name Button and id 0 give DiButton0. The cut at kNameMax takes characters
    // from the end, so with a very long prefix the id is the first thing to go. The name is
    // returned without being stored; MakeName stores it.
    return firstCharacters(prefix + GetTypeName() + std::to_string(id), kNameMax);
}

void TMyControl::MakeName(const std::string& prefix)
{
    name = NameWith(prefix);
}

void TMyControl::MakeDefaultCaption()
{
    // People count from 1, so id 0 becomes "Button 1" while the control's made-up name keeps the
    // 0. Kinds choose through DefaultCaptionHasBlank whether a blank stands before the number.
    caption = GetTypeName() + (DefaultCaptionHasBlank() ? " " : "") + std::to_string(id + 1);
}

bool TMyControl::HitTest(int32_t px, int32_t py) const
{
    // The left and top edges belong to the control and the right and bottom ones do not, so
    // neighbours that touch do not share a pixel.
    return inBand(px, rect.x, rect.right()) && inBand(py, rect.y, rect.bottom());
}

bool TMyControl::HitTestRect(const DesignRect& area) const
{
    // True when the area lies inside the control, not when the control lies inside the area.
    return withinBand(area, rect.x, rect.y, rect.right(), rect.bottom());
}

bool TMyControl::HitHandle(int32_t px, int32_t py) const
{
    // The handle is a square of 10 by 10 pixels around the bottom right corner: for a corner at
    // (130,90) it covers 125 to 134 across and 85 to 94 down, so it reaches beyond the control. An
    // unselected control has none.
    return selected && inBand(px, rect.right() - 5, rect.right() + 5)
        && inBand(py, rect.bottom() - 5, rect.bottom() + 5);
}

bool TMyControl::Intersects(const DesignRect& area) const
{
    // The comparisons are strict, so rectangles that merely share an edge do not intersect: with a
    // right edge of 130, an area starting at 130 is outside.
    return rect.x < area.right() && area.x < rect.right() && rect.y < area.bottom()
        && area.y < rect.bottom();
}

bool TMyControl::SelectAt(int32_t px, int32_t py, bool select, bool keep)
{
    // The answer tells whether the point hit, whatever happens to the selection. A hit with select
    // set selects; in any other case the control is deselected unless keep is set, and that
    // includes a hit with select off.
    bool hit = HitTest(px, py);
    if (hit && select)
        selected = true;
    else if (!keep)
        selected = false;
    return hit;
}

void TMyControl::SetOnClick(const std::optional<std::string>& suffix)
{
    // An empty suffix is stored as no suffix, so a value in onClick means that there is an event
    // procedure. The library writers test for the value alone and rely on this.
    onClick = suffix && !suffix->empty() ? suffix : std::nullopt;
}

void TMyControl::SetOnChange(const std::optional<std::string>& suffix)
{
    // Keeps the same rule as SetOnClick: empty becomes absent.
    onChange = suffix && !suffix->empty() ? suffix : std::nullopt;
}

void TMyControl::Write(PnkWriter& out, int32_t version) const
{
    // The type goes first because a reader needs it to choose the kind of object before it can
    // make sense of the fields at the end.
    out.numberLine(type);
    out.numberLine(global ? 1 : 0);
    out.numbersLine({rect.x, rect.y, rect.w, rect.h});
    out.countedString(caption);
    out.countedString(name);
    out.countedString(onClick);
    out.countedString(onChange);
    // The kind's own fields come last, so the common part has the same layout for all kinds.
    WriteExtra(out, version);
}

void TMyControl::ReadBase(PnkReader& in)
{
    // Starts at the global flag: the type number has to be consumed already, since it decides
    // which object this is called on.
    global = in.flag();
    // Positions may be negative, for a control that hangs over the left or top edge, but sizes may
    // not. The two phrases name the field in English and French.
    rect.x = in.numberIn(-kCoordinateMax, kCoordinateMax, {"a position", "une position"});
    rect.y = in.numberIn(-kCoordinateMax, kCoordinateMax, {"a position", "une position"});
    rect.w = in.numberIn(0, kCoordinateMax, {"a width", "une largeur"});
    rect.h = in.numberIn(0, kCoordinateMax, {"a height", "une hauteur"});
    // The caption stays optional, so an absent text and an empty one remain different after
    // reading. The name has no such distinction, and an absent one becomes empty.
    caption = in.countedString();
    name = firstCharacters(in.countedString().value_or(""), kNameMax);
    // Any text is read: the generator refuses a suffix that would not make a procedure's name.
    SetOnClick(in.countedString());
    SetOnChange(in.countedString());
}

void TMyControl::WriteCreationLine(LibraryText& out, const std::string& call, std::string_view comment) const
{
    // Builds for example "var DiButton0 := udAddButton(...);" with a leading tab and the comment
    // straight after the call. A global control is assigned without var.
    std::string statement = "\t";
    if (!global) statement += "var ";
    statement += out.nameOf(*this) + " := " + call;
    statement += comment;
    out.line(statement);
}

void TMyControl::WriteCreation(LibraryText& out) const
{
    // A kind that does not override this gets a variable holding NIL and no creation call.
    out.line("\tvar " + out.prefix() + "crtl := NIL; ");
}

void TMyControl::WriteEventProcs(LibraryText& out) const
{
    // The name comes from the library text and not from the name field directly, as it does in the
    // other lines that mention the control, so that all of them agree.
    const std::string name = out.nameOf(*this);
    bool english = out.language() == Language::English;
    auto procedure = [&](const std::string& suffix, const char* englishComment, const char* frenchComment) {
        // Prefix Di, suffix Click and control DiEdit0 give DiClickDiEdit0. WriteEventBinding
        // composes this name again in quotes, and the event finds its procedure only while both
        // use the same order.
        out.line("Procedure " + out.prefix() + suffix + name + "()");
        // The chosen comment is used as a format, so each text in either language needs two %s,
        // first for the control and then for the dialog.
        out.line(formatText(english ? englishComment : frenchComment, name.c_str(), out.idd().c_str()));
        out.line(english ? "// Insert your code here" : "//Inserer votre code ici");
        out.line("end;");
        out.line();
    };
    if (onClick)
        procedure(*onClick, "// On Click Event : Called by Control %s of dialog %s",
                  "// Clic sur le Contrôle %s de la boite %s");
    if (onChange)
        procedure(*onChange, "// On Change Event - Called by Control %s of dialog %s",
                  "// Changement du Contrôle %s de la boite %s");
}

void TMyControl::WriteEventBinding(LibraryText& out) const
{
    const std::string name = out.nameOf(*this);
    // Holds the opening quote and the prefix; each binding line adds suffix, name and the closing
    // quote. The control itself is passed as a variable, without quotes, while its procedure is
    // passed as a string.
    std::string procedureOf = "'" + out.prefix();
    if (onClick)
        out.line("\tudOnClick(" + out.idd() + ", " + name + ", " + procedureOf + *onClick + name + "');");
    if (onChange)
        out.line("\tudOnChange(" + out.idd() + ", " + name + ", " + procedureOf + *onChange + name + "');");
}

void TMyEdit::WriteExtra(PnkWriter& out, int32_t) const
{
    // Flags are stored as 1 or 0. No field names are passed to the writer, so the position in the
    // sequence is what tells fields apart here and in the other kinds.
    out.numberLine(multiLine ? 1 : 0);
}

void TMyEdit::ReadExtra(PnkReader& in, int32_t)
{
    multiLine = in.flag();
}

void TMyEdit::WriteCreation(LibraryText& out) const
{
    // textOffset moves the text down or up in the script only; the stored rectangle is untouched.
    // The strings behind the c_str() calls are temporaries that live until the whole call ends,
    // which is long enough because the formatted text is a string of its own.
    WriteCreationLine(out,
                      formatText("%s(%s,%d,%d,%d,%d,%s);", GetCreatorName().c_str(), out.idd().c_str(),
                                 rect.x, rect.y + textOffset, rect.w, rect.h, captionOf(*this).c_str()),
                      out.message(Text::AddEditComment));
}

void TMyStatic::WriteCreation(LibraryText& out) const
{
    WriteCreationLine(out,
                      formatText("udAddStatic(%s,%d,%d,%d,%d,%s);", out.idd().c_str(), rect.x,
                                 rect.y + textOffset, rect.w, rect.h, captionOf(*this).c_str()),
                      out.message(Text::AddStaticComment));
}

void TMyNumber::WriteExtra(PnkWriter& out, int32_t) const
{
    // Value, minimum, maximum is the order in the file, in ReadExtra and in the script call.
    out.numbersLine({value, minimum, maximum});
}

void TMyNumber::ReadExtra(PnkReader& in, int32_t)
{
    value = in.number();
    minimum = in.number();
    maximum = in.number();
}

void TMyNumber::WriteCreation(LibraryText& out) const
{
    WriteCreationLine(out,
                      formatText("udAddNumber(%s,%d,%d,%d,%d,%d,%d,%d);", out.idd().c_str(), rect.x,
                                 rect.y, rect.w, rect.h, value, minimum, maximum),
                      out.message(Text::AddNumberComment));
}

void TMyRadio::SetGroup(const TMyGroupBox* box)
{
    // A null box takes the radio out of its group. The reference is reset as well, because
    // WriteExtra falls back to it: without this, a radio released by the user would be saved with
    // the name it was read with.
    group = box;
    groupReference = std::string("NIL");
}

void TMyRadio::WriteExtra(PnkWriter& out, int32_t) const
{
    out.numberLine(checked ? 1 : 0);
    // A joined radio stores its box's present name, so renaming the box is followed. Otherwise the
    // reference goes back as it was read, or as NIL after SetGroup.
    out.countedString(group ? std::optional<std::string>(group->name) : groupReference);
}

void TMyRadio::ReadExtra(PnkReader& in, int32_t)
{
    checked = in.flag();
    // Joined to its group box once the whole file is read; the generator refuses a reference that
    // is not a name.
    groupReference = in.countedString();
    // An absent reference stays absent, so that it is written back the same way.
    if (groupReference) groupReference = firstCharacters(*groupReference, kGroupReferenceMax);
}

void TMyRadio::WriteCreation(LibraryText& out) const
{
    // The script uses the joined box alone. A reference read from a file but never joined to a box
    // gives NIL here, although WriteExtra would still store it.
    const std::string reference = group ? out.nameOf(*group) : "NIL";
    WriteCreationLine(out,
                      formatText("udAddRadioButton(%s,%d,%d,%d,%d,%s,%s, %s);", out.idd().c_str(),
                                 rect.x, rect.y - 5, rect.w, rect.h, captionOf(*this).c_str(),
                                 flagText(checked), reference.c_str()),
                      out.message(Text::AddRadioComment));
}

void TMyCheckBox::WriteExtra(PnkWriter& out, int32_t) const
{
    out.numberLine(checked ? 1 : 0);
}

void TMyCheckBox::ReadExtra(PnkReader& in, int32_t)
{
    checked = in.flag();
}

// Half of a 12 pixel box is taken off both coordinates: a position of (40,100) is created at
// (34,94), with width and height as stored.
void TMyCheckBox::WriteCreation(LibraryText& out) const
{
    // The stored position is the centre of the box.
    WriteCreationLine(out,
                      formatText("udAddCheckBox(%s,%d,%d,%d,%d,%s, %s);", out.idd().c_str(), rect.x - 6,
                                 rect.y - 6, rect.w, rect.h, captionOf(*this).c_str(), flagText(checked)),
                      out.message(Text::AddCheckBoxComment));
}

bool TMyGroupBox::HitTest(int32_t px, int32_t py) const
{
    // Only the frame counts, so a click in the middle misses the group box and is left for the
    // controls placed inside it.
    return hitsEdgeBand(rect, px, py);
}

bool TMyGroupBox::HitTestRect(const DesignRect& area) const
{
    // The area must lie within one edge of the frame; one drawn in the interior does not hit the
    // box.
    return withinEdgeBand(rect, area);
}

void TMyGroupBox::WriteCreation(LibraryText& out) const
{
    WriteCreationLine(out,
                      formatText("udAddGroupBox(%s,%d,%d,%d,%d,%s);", out.idd().c_str(), rect.x,
                                 rect.y - 5, rect.w, rect.h, captionOf(*this).c_str()),
                      out.message(Text::AddGroupBoxComment));
}

void TMyButton::WriteCreation(LibraryText& out) const
{
    // The last argument names the button's procedure by prefix and id, for instance 'DiProc3'.
    // WriteEventProcs must declare exactly that name.
    WriteCreationLine(out,
                      formatText("udAddButton(%s,%d,%d,%d,%d,%s,'%sProc%d');", out.idd().c_str(), rect.x,
                                 rect.y, rect.w, rect.h, captionOf(*this).c_str(), out.prefix().c_str(), id),
                      out.message(Text::AddButtonComment));
}

void TMyButton::WriteEventProcs(LibraryText& out) const
{
    // Written for every button, without looking at the event suffixes, because the creation line
    // always refers to it. The id keeps the procedures of different buttons apart.
    out.line(formatText("Procedure %sProc%d()", out.prefix().c_str(), id));
    out.line(std::string(out.message(Text::EventProcedureComment)) + out.idd());
    out.line("end;");
    out.line();
}

void TMyComboBox::WriteExtra(PnkWriter& out, int32_t) const
{
    out.numbersLine({sampleItems, comboStyle});
}

void TMyComboBox::ReadExtra(PnkReader& in, int32_t)
{
    sampleItems =
        in.numberIn(0, kSampleItemsMax, {"a number of sample items", "un nombre d'éléments d'exemple"});
    // The style is one of 0, 1 and 2, and goes into the script as that number. The item count is
    // bounded as well, since it becomes an array size and a loop limit there.
    comboStyle = in.numberIn(0, 2, {"a combo box style", "un style de boite combo"});
}

void TMyComboBox::WriteCreation(LibraryText& out) const
{
    // The list has to be filled first: the creation line below passes it by name, so the variable
    // must exist by then.
    writeSampleList(out, id, sampleItems);
    WriteCreationLine(out,
                      formatText("udAddComboBox(%s,%d,%d,%d,%d,%d,%sList%d);", out.idd().c_str(), rect.x,
                                 rect.y, rect.w, rect.h + out.scrollBarWidth(), comboStyle,
                                 out.prefix().c_str(), id),
                      out.message(Text::AddComboBoxComment));
}

void TMyListBox::WriteExtra(PnkWriter& out, int32_t) const
{
    // The same layout as for the combo box, but the second number is the sorted flag and not a
    // style.
    out.numbersLine({sampleItems, sorted ? 1 : 0});
}

void TMyListBox::ReadExtra(PnkReader& in, int32_t)
{
    sampleItems =
        in.numberIn(0, kSampleItemsMax, {"a number of sample items", "un nombre d'éléments d'exemple"});
    sorted = in.flag();
}

void TMyListBox::WriteCreation(LibraryText& out) const
{
    // As with the combo box, the list comes before the line that uses it. The scroll bar's width
    // is added to the height in the script, not in the stored rectangle.
    writeSampleList(out, id, sampleItems);
    WriteCreationLine(out,
                      formatText("udAddListBox(%s,%d,%d,%d,%d,%s,%sList%d);", out.idd().c_str(), rect.x,
                                 rect.y, rect.w, rect.h + out.scrollBarWidth(), flagText(sorted),
                                 out.prefix().c_str(), id),
                      out.message(Text::AddListBoxComment));
}

void TMyUrl::WriteExtra(PnkWriter& out, int32_t) const
{
    out.countedString(link);
}

void TMyUrl::ReadExtra(PnkReader& in, int32_t)
{
    // A missing link is read as an empty one, and a long one is cut to kLinkMax characters.
    link = firstCharacters(in.countedString().value_or(""), kLinkMax);
}

void TMyUrl::WriteCreation(LibraryText& out) const
{
    // The two forms differ by the blank before the address, as libraries made before always had.
    WriteCreationLine(out,
                      formatText(global ? "udAddUrl(%s,%d,%d,%d,%d,%s,%s);" : "udAddUrl(%s,%d,%d,%d,%d,%s, %s);",
                                 out.idd().c_str(), rect.x, rect.y, rect.w, rect.h,
                                 captionOf(*this).c_str(), scriptLiteral(link).c_str()),
                      out.message(Text::AddLinkComment));
}

void TMyRangeControl::WriteExtra(PnkWriter& out, int32_t) const
{
    // The position comes before its limits, and the direction follows as 1 for horizontal. The
    // script call takes the four in the same order.
    out.numbersLine({position, minimum, maximum, horizontal ? 1 : 0});
}

void TMyRangeControl::ReadExtra(PnkReader& in, int32_t)
{
    position = in.number();
    minimum = in.number();
    maximum = in.number();
    horizontal = in.flag();
}

void TMyRangeControl::WriteCreation(LibraryText& out) const
{
    // One body serves the kinds built on this class: they differ in the function name and comment
    // they supply, not in the arguments.
    WriteCreationLine(out,
                      formatText("%s(%s,%d,%d,%d,%d,%d,%d,%d,%s);", GetCreatorName().c_str(),
                                 out.idd().c_str(), rect.x, rect.y, rect.w, rect.h, position, minimum,
                                 maximum, flagText(horizontal)),
                      out.message(CreationComment()));
}

bool TMyDeco::HitTest(int32_t px, int32_t py) const
{
    // The number decides what can be hit: 5 is a line along the top edge, 6 a line along the left
    // edge, and 2, 3, 4 and 7 are frames hit on their edges. Other numbers are hit anywhere in the
    // rectangle. With the top at 50, kind 5 is hit on rows 46 to 53, whatever its height.
    switch (decoKind) {
    case 5: return inBand(px, rect.x, rect.right()) && inBand(py, rect.y - 4, rect.y + 4);
    case 6: return inBand(py, rect.y, rect.bottom()) && inBand(px, rect.x - 4, rect.x + 4);
    case 2: case 3: case 4: case 7: return hitsEdgeBand(rect, px, py);
    default: return TMyControl::HitTest(px, py);
    }
}

bool TMyDeco::HitTestRect(const DesignRect& area) const
{
    // The groups of numbers must match those in HitTest, or a decoration would answer differently
    // to a click and to an area.
    switch (decoKind) {
    case 5: return withinTopBand(rect, area);
    case 6: return withinLeftBand(rect, area);
    case 2: case 3: case 4: case 7: return withinEdgeBand(rect, area);
    default: return TMyControl::HitTestRect(area);
    }
}

void TMyDeco::WriteExtra(PnkWriter& out, int32_t) const
{
    out.numberLine(decoKind);
}

void TMyDeco::ReadExtra(PnkReader& in, int32_t)
{
    // Any number is accepted; one that the hit tests do not list is treated as a filled rectangle.
    decoKind = in.number();
}

void TMyDeco::WriteCreation(LibraryText& out) const
{
    WriteCreationLine(out,
                      formatText("udAddDecoration(%s,%d,%d,%d,%d,%d);", out.idd().c_str(), rect.x, rect.y,
                                 rect.w, rect.h, decoKind),
                      out.message(Text::AddDecorationComment));
}

void TMyMediaControl::WriteCreation(LibraryText& out) const
{
    // The comment is passed as CreationComment gives it, without the lookup through out.message
    // that the other kinds use.
    WriteCreationLine(out,
                      formatText("%s(%s,%d,%d,%d,%d,%s, %s, %s);", GetCreatorName().c_str(), out.idd().c_str(),
                                 rect.x, rect.y, rect.w, rect.h, captionOf(*this).c_str(),
                                 flagText(fitSize), flagText(keepAspect)),
                      CreationComment());
}

// The type and id of the dialog are fixed, so that the caller gives a rectangle and nothing else.
TMyDialog::TMyDialog(DesignRect rect_) : ControlKind(kDialog, kDialogId, rect_) {}

void TMyDialog::WriteExtra(PnkWriter& out, int32_t version) const
{
    out.numberLine(grid ? 1 : 0);
    out.numberLine(modal ? 1 : 0);
    out.countedString(prefix);
    out.countedString(comment);
    out.countedString(libraryName);
    // The last field exists in versions above 100 only. ReadExtra tests the same limit; if the two
    // differed, whatever is read next would start one line off.
    if (version > 100) out.numberLine(okCancel ? 1 : 0);
}

void TMyDialog::ReadExtra(PnkReader& in, int32_t version)
{
    grid = in.flag();
    modal = in.flag();
    // Any text is read: the generator refuses a prefix that would not begin a name.
    prefix = firstCharacters(in.countedString().value_or(""), kPrefixMax);
    // Missing texts become empty and long ones are cut, so the three strings are plain values
    // after reading and never absent.
    comment = firstCharacters(in.countedString().value_or(""), kDialogTextMax);
    libraryName = firstCharacters(in.countedString().value_or(""), kDialogTextMax);
    // For version 100 or lower nothing is consumed and okCancel keeps the value it had before
    // reading.
    if (version > 100) okCancel = in.flag();
}

void TMyDialog::WriteCreation(LibraryText& out) const
{
    // The variable is the prefix followed by Idd, such as DiIdd, and not a control name, so
    // WriteCreationLine is not used. Whether var is written depends on the library text's setting
    // and not on the dialog's own global field.
    out.line(formatText("\t%s%sIdd := udNew(%d,%d,%d,%d,%s, %s);", out.globalDialog() ? "" : "var ", out.prefix().c_str(),
                        rect.x, rect.y, rect.w, rect.h, captionOf(*this).c_str(), flagText(okCancel)));
}

// Gives null for a number that is not listed, so the result must be checked before use. The
// dialog's own type is not listed either: a TMyDialog is constructed directly.
std::unique_ptr<TMyControl> makeControl(int32_t type, int32_t id, DesignRect rect)
{
    std::unique_ptr<TMyControl> control;
    switch (type) {
    case kEdit: control = std::make_unique<TMyEdit>(id, rect); break;
    case kStatic: control = std::make_unique<TMyStatic>(id, rect); break;
    case kNumber: control = std::make_unique<TMyNumber>(id, rect); break;
    case kRadio: control = std::make_unique<TMyRadio>(id, rect); break;
    case kCheckBox: control = std::make_unique<TMyCheckBox>(id, rect); break;
    case kGroupBox: control = std::make_unique<TMyGroupBox>(id, rect); break;
    case kButton: control = std::make_unique<TMyButton>(id, rect); break;
    case kComboBox: control = std::make_unique<TMyComboBox>(id, rect); break;
    case kListBox: control = std::make_unique<TMyListBox>(id, rect); break;
    case kUrl: control = std::make_unique<TMyUrl>(id, rect); break;
    case kSlider: control = std::make_unique<TMySlider>(id, rect); break;
    case kGauge: control = std::make_unique<TMyGauge>(id, rect); break;
    case kDeco: control = std::make_unique<TMyDeco>(id, rect); break;
    case kImage: control = std::make_unique<TMyImage>(id, rect); break;
    case kMovie: control = std::make_unique<TMyMovie>(id, rect); break;
    default: return nullptr;
    }
    // Done here and not in the TMyControl constructor, where the type name of the finished kind
    // could not be reached yet. When a control is read from a file, ReadBase then replaces this
    // caption, even with an absent one.
    control->MakeDefaultCaption();
    return control;
}

}  // namespace movalt::designer
