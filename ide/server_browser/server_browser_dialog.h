#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "engine/automation/automation_object.h"
#include "ide/server_browser/member_help.h"
#include "ide/server_browser/server_catalogue.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace movalt::ide {

class ScriptEditor;

// What the browser keeps between openings for the program run.
struct ServerBrowserMemory {
    QString serverText;
    ServerFilters filters;
    std::string findText;
};

// The modal browser of the registered automation servers: lists them, starts the chosen one to
// read its type information, shows its methods and properties and the script code that wraps each,
// and hands that code to the script being edited. Starting a server runs its library in this
// process, which the facts pane says before Inspect is pressed.
class ServerBrowserDialog : public QDialog {
    Q_OBJECT
public:
    // Paste puts the code on the clipboard and calls pasted, which has the active script take it
    // (the main window's command 502); without it, Paste only fills the clipboard.
    ServerBrowserDialog(automation::ServerRegistry registry, ServerBrowserMemory& memory,
                        std::function<void()> pasted = {}, QWidget* parent = nullptr);
    ~ServerBrowserDialog() override;

    // The code pane's text as Paste hands it over.
    QString code() const;
    // The last code pasted, for callers that take the text instead of an editor.
    const QString& pastedCode() const { return pasted_; }

    void search();
    void inspect();
    void showMethod(int index);
    void showProperty(int index);
    void paste();
    // Asks for a library or description to find among the listed servers and inspects the match.
    void findAndInspect();
    void showHelp();

private:
    void reset();
    void showMessage(const QString& text);
    void showCode(const std::optional<TautoObj::WrapperCode>& wrapper);
    std::string prefix() const;

    automation::ServerRegistry registry_;
    ServerBrowserMemory& memory_;
    std::function<void()> pastedCallback_;
    TautoObj object_;
    std::vector<automation::RegisteredServer> listed_;
    int methodOffset_ = 0;
    std::string helpFile_;
    MemberHelp help_;
    QString pasted_;

    QCheckBox* localServer_;
    QCheckBox* inprocServer_;
    QCheckBox* typeLibrary_;
    QComboBox* servers_;
    QPlainTextEdit* facts_;
    QComboBox* methods_;
    QLabel* methodCount_;
    QComboBox* properties_;
    QLabel* propertyCount_;
    // How many functions the type information describes, those of the dispatch interface included.
    QLabel* typeCount_;
    QLineEdit* prefix_;
    ScriptEditor* codePane_;
    QLabel* message_;
    QPushButton* helpButton_;
    QPushButton* paste_;
};

}  // namespace movalt::ide
