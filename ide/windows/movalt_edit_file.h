#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QWidget>

#include "ide/app/command_ids.h"
#include "ide/script_document.h"

namespace movalt::ide {

class ScriptEditor;
struct DocumentServices;

// The files that go with a script into its packages and stand-alone folders, and whether its
// sources go too.
struct PackageFileList {
    std::vector<std::string> files;
    bool includeSources = false;
};

// A document window of the development environment: a ScriptEditor showing one ScriptDocument
// (a script, a C++ or resource source, or plain text), which it reads, saves and saves under
// another name. Its title is the file name, marked while the text is modified; closing a modified
// text asks whether to save it. It sits in an MDI child of the main window.
class TMovaltEditFile : public QWidget {
    Q_OBJECT
public:
    explicit TMovaltEditFile(DocumentServices& services, QWidget* parent = nullptr);
    ~TMovaltEditFile() override;

    // Reads file. When it cannot be read the user is told, and the window shows an empty text
    // under that name, which saving creates. False in that case.
    bool Read(const std::filesystem::path& file);
    // Shows a document made elsewhere (a new extension from its template).
    void adopt(ScriptDocument document);
    // An untitled document of a kind; a script starts with the header stamped now.
    void startNew(DocumentKind kind);

    // Keeps the text under no name, so that saving asks for one.
    void makeUntitled();
    // The application asked every document before closing the program: no second question.
    void setCloseAgreed(bool agreed) { closeAgreed_ = agreed; }

    ScriptEditor* editor() const { return editor_; }
    const ScriptDocument& document() const { return document_; }
    ScriptDocument& document() { return document_; }
    PackageFileList& packageFiles() { return packageFiles_; }
    const PackageFileList& packageFiles() const { return packageFiles_; }
    // What the last build of a C++ document made, which Run starts; empty until a build made it.
    const std::filesystem::path& buildTarget() const { return buildTarget_; }
    void setBuildTarget(std::filesystem::path target) { buildTarget_ = std::move(target); }
    bool isModified() const;
    // The name the window shows: the file's path, or "Untitled" in the language of the texts.
    QString displayName() const;

    bool handles(CommandId id) const;
    bool isEnabled(CommandId id) const;
    void run(CommandId id);

    // Save and save as; false when nothing was written (the user was told why, or cancelled).
    bool save();
    bool saveAs();
    // Whether the window may close now: not while a script runs or the debugger holds one, and for
    // a modified text only once the user chose to save it (and it saved) or to drop the changes.
    bool CanClose();

    // The editor takes the options' font (another window changed it).
    void applyEditorFont();

    // Breakpoints and bookmarks of this file, kept in the engine's lists (0-based lines) and shown
    // in the margin; the debugger list then shows the breakpoints or the bookmarks. An untitled
    // document has none.
    void addBreakpoint(int line);
    void removeBreakpoint(int line);
    void toggleBreakpoint(int line);
    void addBookmark(int line);
    void removeBookmark(int line);
    // Shows every breakpoint that the engine's list holds for this file.
    void markBreakpoints();

    // "Line n/m" of the caret, and "Modified" or nothing.
    QString lineStatus() const;
    QString modifiedStatus() const;

signals:
    // Caret, selection, text or modified state changed.
    void statusChanged();
    // The document has a new file name (save as).
    void fileNameChanged(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void show(const ScriptDocument& document);
    int caretLine() const;
    std::string markFile() const;
    void updateTitle();

    void showContextMenu(const QPoint& at);
    // A command of the context menu: the marks' commands work on line, the others as run does.
    void runOnLine(CommandId id, int line);
    bool eventFilter(QObject* watched, QEvent* event) override;

    DocumentServices& services_;
    // Where the user last asked for the context menu, on the screen: the function list shows there.
    QPoint lastClick_;
    ScriptDocument document_;
    PackageFileList packageFiles_;
    std::filesystem::path buildTarget_;
    ScriptEditor* editor_;
    bool closeAgreed_ = false;
};

}  // namespace movalt::ide
