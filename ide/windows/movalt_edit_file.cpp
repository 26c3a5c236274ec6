#include "ide/windows/movalt_edit_file.h"

#include <QCloseEvent>
#include <QFont>
#include <QVBoxLayout>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "ide/app/command_registry.h"
#include "ide/app/settings.h"
#include "ide/script_editor.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

using C = CommandId;

constexpr int untitledText = 24;
constexpr int lineText = 20;
constexpr int modifiedText = 21;
constexpr int stopFirstText = 31;
constexpr int stillRunningText = 32;
constexpr int scriptFilterText = 1;
constexpr int bookmarkText = 34;
constexpr int maxMarkedLines = 1000;

QString uiText(int number)
{
    return QString::fromUtf8(_get_string(number));
}

int box(const std::string& text, unsigned type)
{
    return platform::ui().messageBox(text, "Movalt", type, nullptr);
}

// The editor font of the settings, a fixed-width face standing in when that one is missing.
QFont editorFont(const Settings& settings)
{
    QFont font(QString::fromStdString(settings.editorFontFace));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(settings.editorFontSize / 20.0);
    return font;
}

std::string filterOf(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Script: return _get_string(scriptFilterText);
    case DocumentKind::Cpp: return "Cpp source|*.cpp;*.c;*.h;*.hpp;*.rc;*.rh|All files|*.*|";
    default: return "Text file|*.txt;*.rtf|All files|*.*|";
    }
}

}  // namespace

TMovaltEditFile::TMovaltEditFile(const Settings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), editor_(new ScriptEditor(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setFocusProxy(editor_);
    editor_->setFont(editorFont(settings));
    editor_->setMarginsFont(editor_->font());
    // The main window's keys (Ctrl+L goes to a line, Ctrl+N finds the next...) must reach it.
    for (const QKeySequence& key : windowAccelerators()) {
        if (key.count() != 1) continue;
        if (QsciCommand* bound = editor_->standardCommands()->boundTo(key[0].toCombined())) {
            if (bound->key() == key[0].toCombined()) bound->setKey(0);
            if (bound->alternateKey() == key[0].toCombined()) bound->setAlternateKey(0);
        }
    }
    connect(editor_, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        setWindowModified(modified);
        emit statusChanged();
    });
    connect(editor_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { emit statusChanged(); });
    connect(editor_, &ScriptEditor::breakpointToggleRequested, this, &TMovaltEditFile::toggleBreakpoint);
    document_.setBackupOnRead(settings.backup);
    updateTitle();
}

TMovaltEditFile::~TMovaltEditFile() = default;

void TMovaltEditFile::show(const ScriptDocument& document)
{
    editor_->showDocument(document);
    markBreakpoints();
    setWindowModified(false);
    updateTitle();
    emit statusChanged();
}

bool TMovaltEditFile::Read(const std::filesystem::path& file)
{
    if (document_.load(file)) {
        // The file was read; a backup that could not be written is not worth a box.
        show(document_);
        return true;
    }
    box("Unable to read file " + file.string() + " from disk.\n" + document_.error(), platform::mb::IconError);
    std::tm now{};
    const std::time_t seconds = std::time(nullptr);
    localtime_r(&seconds, &now);
    document_.startNew(documentKindOf(file), file);
    startNew(document_.kind(), now);
    return false;
}

void TMovaltEditFile::startNew(DocumentKind kind, const std::tm& now)
{
    const std::filesystem::path name = document_.fileName();
    document_.startNew(kind, name);
    show(document_);
    if (kind == DocumentKind::Script) {
        editor_->setText(QString::fromStdString(newScriptHeader(now)));
        editor_->goToLine(newScriptCaretLine + 1);
        editor_->setModified(false);
    }
}

void TMovaltEditFile::makeUntitled()
{
    document_.forgetFileName();
    updateTitle();
}

bool TMovaltEditFile::isModified() const
{
    return editor_->isModified();
}

QString TMovaltEditFile::displayName() const
{
    return document_.hasFileName() ? QString::fromStdString(document_.fileName().string()) : uiText(untitledText);
}

void TMovaltEditFile::updateTitle()
{
    setWindowTitle(displayName() + QStringLiteral("[*]"));
}

bool TMovaltEditFile::handles(CommandId id) const
{
    switch (id) {
    case C::Save: case C::SaveAs: case C::Undo: case C::Cut: case C::Copy: case C::Paste: case C::SelectAll:
    case C::Delete: case C::DeleteAll: case C::SaveIfNeeded: case C::AddBreakpoint: case C::DeleteBreakpoint:
    case C::ToggleBreakpoint: case C::AddBookmark: case C::DeleteBookmark: case C::MarkBreakpoints:
        return true;
    default:
        return false;
    }
}

bool TMovaltEditFile::isEnabled(CommandId id) const
{
    switch (id) {
    case C::Undo: return editor_->isUndoAvailable();
    case C::Cut: case C::Copy: case C::Delete: return editor_->hasSelectedText();
    case C::ToggleBreakpoint: return document_.kind() == DocumentKind::Script;
    default: return handles(id);
    }
}

void TMovaltEditFile::run(CommandId id)
{
    switch (id) {
    case C::Save: save(); break;
    case C::SaveAs: saveAs(); break;
    case C::Undo: editor_->undo(); break;
    case C::Cut: editor_->cut(); break;
    case C::Copy: editor_->copy(); break;
    case C::Paste: editor_->paste(); break;
    case C::SelectAll: editor_->selectAll(); break;
    case C::Delete: editor_->removeSelectedText(); break;
    case C::DeleteAll: editor_->selectAll(); editor_->removeSelectedText(); break;
    case C::SaveIfNeeded:
        if (!document_.hasFileName()) {
            saveAs();
        } else if (isModified()) {
            save();
        }
        break;
    case C::AddBreakpoint: addBreakpoint(caretLine()); break;
    case C::DeleteBreakpoint: removeBreakpoint(caretLine()); break;
    case C::ToggleBreakpoint: toggleBreakpoint(caretLine()); break;
    case C::AddBookmark: addBookmark(caretLine()); break;
    case C::DeleteBookmark: removeBookmark(caretLine()); break;
    case C::MarkBreakpoints: markBreakpoints(); break;
    default: break;
    }
}

bool TMovaltEditFile::save()
{
    if (!document_.hasFileName()) return saveAs();
    editor_->storeInto(document_);
    if (!document_.save()) {
        // The text stays in the editor and the file on disk as it was: the user can try elsewhere.
        box(document_.error(), platform::mb::IconError);
        return false;
    }
    editor_->setModified(false);
    return true;
}

bool TMovaltEditFile::saveAs()
{
    std::string file = document_.hasFileName() ? document_.fileName().string() : std::string();
    const std::string folder = document_.hasFileName() ? document_.fileName().parent_path().string() : std::string();
    const char* extension = document_.kind() == DocumentKind::Cpp ? "cpp" : "kzs";
    const char* title = _get_lang() == 0 ? "Enregistrer sous" : "Save as";
    if (!platform::MyGetSaveFileName(file, filterOf(document_.kind()).c_str(), nullptr, extension,
                                     folder.empty() ? nullptr : folder.c_str(), false, title))
        return false;
    editor_->storeInto(document_);
    const DocumentKind before = document_.kind();
    if (!document_.saveAs(file)) {
        box(document_.error(), platform::mb::IconError);
        return false;
    }
    // A new extension colours the text as its new kind.
    if (document_.kind() != before)
        show(document_);
    else
        editor_->setModified(false);
    updateTitle();
    emit fileNameChanged(displayName());
    return true;
}

bool TMovaltEditFile::CanClose()
{
    if (_GetCurrentWait()) {
        platform::ui().messageBox(_get_string(stopFirstText), _get_string(stillRunningText),
                                  platform::mb::Ok | platform::mb::IconWarning, nullptr);
        return false;
    }
    if (!isModified()) return true;
    const std::string question = displayName().toStdString() + " has been modified.\nDo you want to save the changes?";
    switch (box(question, platform::mb::YesNoCancel | platform::mb::IconQuestion)) {
    case platform::mb::IdYes: return save();
    case platform::mb::IdNo: return true;
    default: return false;
    }
}

int TMovaltEditFile::caretLine() const
{
    int line = 0;
    int index = 0;
    editor_->getCursorPosition(&line, &index);
    return line;
}

std::string TMovaltEditFile::markFile() const
{
    return document_.fileName().string();
}

void TMovaltEditFile::addBreakpoint(int line)
{
    TMarkList* breakpoints = _GetBreakPoints();
    if (!breakpoints || !document_.hasFileName()) return;
    const std::string name = "bp " + std::to_string(breakpoints->GetCount() + 1);
    breakpoints->AddItem(name.c_str(), markFile().c_str(), line);
    editor_->addBreakpoint(line);
}

void TMovaltEditFile::removeBreakpoint(int line)
{
    TMarkList* breakpoints = _GetBreakPoints();
    if (!breakpoints || !document_.hasFileName()) return;
    breakpoints->DeleteItem(markFile().c_str(), line);
    editor_->removeBreakpoint(line);
}

void TMovaltEditFile::toggleBreakpoint(int line)
{
    const TMarkList* breakpoints = _GetBreakPoints();
    if (breakpoints && breakpoints->IsItem(markFile().c_str(), line))
        removeBreakpoint(line);
    else
        addBreakpoint(line);
}

void TMovaltEditFile::addBookmark(int line)
{
    TMarkList* bookmarks = _GetBookMarks();
    if (!bookmarks || !document_.hasFileName()) return;
    std::string name = "Bk " + std::to_string(bookmarks->GetCount() + 1);
    if (!platform::ui().askString(name, _get_string(bookmarkText), 40, nullptr)) return;
    bookmarks->AddItem(name.c_str(), markFile().c_str(), line);
    editor_->addBookmark(line);
}

void TMovaltEditFile::removeBookmark(int line)
{
    TMarkList* bookmarks = _GetBookMarks();
    if (!bookmarks || !document_.hasFileName()) return;
    bookmarks->DeleteItem(markFile().c_str(), line);
    editor_->removeBookmark(line);
}

void TMovaltEditFile::markBreakpoints()
{
    const TMarkList* breakpoints = _GetBreakPoints();
    if (!breakpoints || !document_.hasFileName()) return;
    int lines[maxMarkedLines];
    const int count = breakpoints->GetLines(markFile().c_str(), lines, maxMarkedLines);
    for (int index = 0; index < count; ++index) editor_->addBreakpoint(lines[index]);
}

QString TMovaltEditFile::lineStatus() const
{
    return QString::asprintf(_get_string(lineText), caretLine() + 1, editor_->lines());
}

QString TMovaltEditFile::modifiedStatus() const
{
    return isModified() ? uiText(modifiedText) : QString();
}

void TMovaltEditFile::closeEvent(QCloseEvent* event)
{
    if (!closeAgreed_ && !CanClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace movalt::ide
