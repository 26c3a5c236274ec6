/*
 * Keeps a dialog document and the window that represents it in step. Moves and sizes made by the
 * user become edits through dialogRectFromWindow, and changes of the document come back through
 * documentChanged, which places the window; placing_ and a comparison of rectangles keep the two
 * from answering each other. Commands arrive through run, which checks isEnabled, then passes
 * tools to the canvas and the rest to the edit functions, the file functions or the owner as
 * signals. stateChanged tells listeners that isEnabled and isChecked may now answer differently.
 */
#include "designer/window/my_mdi_child.h"

#include "designer/core/document_edit.h"
#include "designer/core/library_generator.h"
#include "designer/core/pnk_file.h"
#include "designer/window/design_edits.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"
#include "toolkit/ui_text.h"

#include <ctime>

#include <QCloseEvent>
#include <QStyle>

namespace movalt::designer {

namespace {

namespace mb = platform::mb;

}  // namespace

TMyMDIChild::TMyMDIChild(toolkit::TBmpMenuMDIClient& client, const QString& title, DesignRect placement)
    : TBmpMenuMDIChild(client, title, nullptr), initialTitle_(title)
{
    // A new document is made, not edited: it starts unmodified.
    document_.dialog.caption = title.toStdString();
    document_.dialog.global = true;
    fillLibraryDefaults(document_, title.toStdString());
    document_.modified = false;
    canvas_ = new DialogCanvas(document_);
    setWidget(canvas_);
    toolkit::followLanguage(this, [this] {
        canvas_->setCancelCaption(std::string(message(Text::Cancel)));
        canvas_->update();
    });
    place(placement);
    // Written straight into the dialog rather than applied as an edit, so the new document stays
    // unmodified.
    document_.dialog.rect = placement;
    setDocumentCaption();
    document_.addView(this);
    connect(canvas_, &DialogCanvas::sheetRequested, this, &TMyMDIChild::sheetRequested);
    connect(canvas_, &DialogCanvas::selectionChanged, this, &TMyMDIChild::stateChanged);
    connect(canvas_, &DialogCanvas::toolChanged, this, &TMyMDIChild::stateChanged);
    connect(canvas_, &DialogCanvas::placingRefused, this, [this] {
        platform::ui().messageBox(message(Text::NotYetReady), "", mb::Ok, nullptr);
    });
}

TMyMDIChild::~TMyMDIChild()
{
    // The views go before the document they follow.
    document_.removeView(this);
    // Left to Qt, the canvas would be deleted with the child widgets in the base destructor, after
    // document_ is gone, while its own destructor still calls the document.
    delete canvas_;
}

std::string TMyMDIChild::currentTitle() const
{
    const std::string& title = document_.dialog.caption.value_or("");
    return title.empty() ? initialTitle_.toStdString() : title;
}

bool TMyMDIChild::libraryChosenByUser() const
{
    // Turns false again once the library name is changed elsewhere; an empty choice does not
    // count, even against an empty name.
    return !chosenLibrary_.empty() && document_.dialog.libraryName == chosenLibrary_;
}

void TMyMDIChild::documentChanged(DocumentChange change)
{
    setDocumentCaption();
    // An edit that came from the user moving the window finds both rectangles equal and places
    // nothing. Any other change of the dialog's rectangle moves the window after it.
    if (!placing_ && placement() != document_.dialog.rect) place(document_.dialog.rect);
    if (change != DocumentChange::Geometry) emit controlsChanged();
    emit stateChanged();
}

bool TMyMDIChild::readFile(const std::string& path, std::string& error)
{
    if (!readDialogFile(path, document_, error)) return false;
    applyDialog();
    return true;
}

bool TMyMDIChild::handles(CommandId command) const
{
    switch (command) {
    case CommandId::Save:
    case CommandId::SaveAs:
    case CommandId::DialogProperties:
    case CommandId::CreateLibrary:
    case CommandId::Test:
    case CommandId::Edit:
    case CommandId::ControlProperties:
    case CommandId::RefreshTree:
    case CommandId::ApplyDialogRect:
    case CommandId::Delete:
    case CommandId::Duplicate: return true;
    default:
        // A negative type marks a command that is no tool. The range test needs the arrangement
        // commands to stay in one unbroken run from AlignLeft to CentreVertical.
        return toolOf(command).type >= 0
               || (static_cast<int32_t>(command) >= static_cast<int32_t>(CommandId::AlignLeft)
                   && static_cast<int32_t>(command) <= static_cast<int32_t>(CommandId::CentreVertical));
    }
}

bool TMyMDIChild::isEnabled(CommandId command) const
{
    const size_t selected = selectedControls(document_).size();
    switch (command) {
    case CommandId::Save: return document_.modified;
    case CommandId::SaveAs: return true;
    case CommandId::Delete:
    case CommandId::Duplicate:
    case CommandId::CentreHorizontal:
    case CommandId::CentreVertical: return selected >= 1;
    default:
        // These commands arrange controls relative to each other and so need at least two;
        // centring, handled above, needs only one.
        if (static_cast<int32_t>(command) >= static_cast<int32_t>(CommandId::AlignLeft)
            && static_cast<int32_t>(command) <= static_cast<int32_t>(CommandId::SpreadHorizontal))
            return selected > 1;
        return handles(command);
    }
}

bool TMyMDIChild::isChecked(CommandId command) const
{
    const ToolChoice tool = toolOf(command);
    if (tool.type < 0 || tool.type != canvas_->tool()) return false;
    // Tools of the same type are told apart by decoKind; a negative one means that the type alone
    // decides.
    return tool.decoKind < 0 || tool.decoKind == canvas_->decorationKind();
}

void TMyMDIChild::run(CommandId command)
{
    if (!isEnabled(command)) return;
    const ToolChoice tool = toolOf(command);
    if (tool.type >= 0) {
        // setTool emits toolChanged, which the constructor connects to stateChanged, so returning
        // here skips no notification.
        canvas_->setTool(tool.type, tool.decoKind);
        return;
    }
    switch (command) {
    case CommandId::Save: save(); break;
    case CommandId::SaveAs: saveAs(); break;
    case CommandId::DialogProperties: emit dialogPropertiesRequested(); break;
    case CommandId::CreateLibrary: createLibrary(); break;
    case CommandId::Test:
    case CommandId::Edit: emit libraryRunRequested(command); break;
    case CommandId::ControlProperties: {
        const auto selected = selectedControls(document_);
        emit sheetRequested(selected.empty() ? nullptr : selected.front(), SheetRequest::Open);
        break;
    }
    case CommandId::RefreshTree: emit controlsChanged(); canvas_->update(); break;
    case CommandId::ApplyDialogRect: applyDialog(); break;
    case CommandId::Delete:
        if (deleteSelected(document_)) emit sheetRequested(nullptr, SheetRequest::IfOpen);
        break;
    case CommandId::Duplicate: duplicateSelected(document_, canvas_->decorationKind()); break;
    // Only arrangement commands get here, since isEnabled refuses what handles does not know. A
    // command added to handles needs its own case above.
    default: arrangeSelected(document_, command); break;
    }
    emit stateChanged();
}

bool TMyMDIChild::save()
{
    if (!document_.path) return saveAs();
    std::string error;
    if (!saveDialogFile(document_, *document_.path, error)) {
        platform::ui().messageBox(error, message(Text::Error), mb::Ok | mb::IconWarning, nullptr);
        return false;
    }
    setWindowModified(false);
    emit stateChanged();
    return true;
}

bool TMyMDIChild::saveAs()
{
    std::string path = document_.path.value_or("");
    if (!platform::MyGetSaveFileName(path, kDialogFileFilter, nullptr, ".pnk", nullptr, false, nullptr)) return false;
    // save writes to document_.path, so the new path has to be set before the call. If writing
    // fails the old one comes back, and a later save goes to the earlier file, or asks again when
    // there was none.
    const std::optional<std::string> previous = document_.path;
    document_.path = path;
    if (!save()) {
        document_.path = previous;
        return false;
    }
    return true;
}

void TMyMDIChild::createLibrary()
{
    fillLibraryDefaults(document_, currentTitle());
    std::string path = document_.dialog.libraryName;
    const std::string filter = std::string(message(Text::LibraryFileFilter)) + "|";
    if (!platform::MyGetSaveFileName(path, filter.c_str(), nullptr, ".kzh", nullptr, false, nullptr)) return;
    // The chooser asked before replacing a file there: the path is the user's choice.
    chosenLibrary_ = path;
    // The name goes in as an edit made from a changed copy of the dialog, and only if it differs,
    // so choosing the same path again makes no edit. chosenLibrary_ is set first so that
    // libraryChosenByUser holds once the edit is in.
    if (document_.dialog.libraryName != path) {
        auto named = document_.dialog.copy();
        named->libraryName = path;
        FieldsEdit edit(document_.dialog, std::move(named));
        document_.apply(edit);
    }
    std::string error;
    if (writeLibrary(document_, path, libraryOptions(false), error))
        platform::ui().messageBox(messageWith(Text::LibraryCreated, path), "Information", mb::Ok | mb::IconInformation, nullptr);
    else
        platform::ui().messageBox(messageWith(Text::LibraryNotCreated, path) + "\n" + error, message(Text::Error),
                                  mb::Ok | mb::IconWarning, nullptr);
    emit stateChanged();
}

LibraryOptions TMyMDIChild::libraryOptions(bool withTestMain) const
{
    LibraryOptions options;
    options.withTestMain = withTestMain;
    options.language = platform::interfaceLanguage();
    options.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &options.moment);
    options.windowTitle = currentTitle();
    return options;
}

void TMyMDIChild::selectFromTree(int index, bool showProperties, bool keepSelection)
{
    if (!keepSelection) deselectAll(document_);
    // The sign is tested before the cast, as -1 would become a huge size_t. With three controls,
    // -1 and 3 both give null, which stands for the dialog.
    TMyControl* control = index >= 0 && static_cast<size_t>(index) < document_.count()
                              ? document_.controls()[static_cast<size_t>(index)].get()
                              : nullptr;
    if (control) control->selected = true;
    canvas_->update();
    emit stateChanged();
    emit sheetRequested(control, showProperties ? SheetRequest::Open : SheetRequest::IfOpen);
}

void TMyMDIChild::applyDialog()
{
    setDocumentCaption();
    place(document_.dialog.rect);
    emit controlsChanged();
    emit stateChanged();
    canvas_->update();
}

void TMyMDIChild::setDocumentCaption()
{
    // Qt shows [*] as its modified mark or as nothing, depending on setWindowModified, so the
    // title must contain it before that call.
    setWindowTitle(QString::fromStdString(currentTitle()) + "[*]");
    setWindowModified(document_.modified);
}

DesignRect TMyMDIChild::placement() const
{
    return {x(), y(), canvas_->width(), canvas_->height()};
}

void TMyMDIChild::place(DesignRect placement)
{
    placing_ = true;
    // The frame around the surface: the title bar above, the border on the other sides.
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    move(placement.x, placement.y);
    // With a border of 4 and a title bar of 25, a surface of 300 by 200 gives a window of 308 by
    // 229. Zero or negative sizes count as 1.
    resize(std::max(1, placement.w) + 2 * border, std::max(1, placement.h) + titleBar + border);
    placing_ = false;
}

void TMyMDIChild::dialogRectFromWindow()
{
    const DesignRect now = placement();
    // Qt holds back the move and resize events of a hidden window until it is shown, when placing_
    // is false again; if the window stands where the dialog says, this makes no edit of them.
    if (now == document_.dialog.rect) return;
    GeometryEdit edit;
    edit.add(document_.dialog, now);
    document_.apply(edit);
    emit sheetRequested(nullptr, SheetRequest::AfterGeometry);
}

void TMyMDIChild::moveEvent(QMoveEvent* event)
{
    TBmpMenuMDIChild::moveEvent(event);
    if (!placing_) dialogRectFromWindow();
}

void TMyMDIChild::resizeEvent(QResizeEvent* event)
{
    TBmpMenuMDIChild::resizeEvent(event);
    if (!placing_) dialogRectFromWindow();
}

void TMyMDIChild::closeEvent(QCloseEvent* event)
{
    // Sent before the question, so listeners also get it when the user then keeps the window open.
    emit closing(placement());
    if (document_.modified) {
        const int answer = platform::ui().messageBox(message(Text::SaveChanges), message(Text::Warning),
                                                     mb::YesNoCancel | mb::IconQuestion, nullptr);
        // The window closes only when its design is safe: saved, or given up by the user.
        if (answer == mb::IdCancel || (answer == mb::IdYes && !save())) {
            event->ignore();
            return;
        }
    }
    TBmpMenuMDIChild::closeEvent(event);
}

}  // namespace movalt::designer
