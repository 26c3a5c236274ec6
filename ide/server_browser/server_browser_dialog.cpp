/*
 * Builds the browser window and drives it through a fixed cycle: search() fills the server list,
 * inspect() starts the chosen server and lists its members, and choosing a member shows its
 * wrapper code, which paste() hands over. Both search() and inspect() begin with reset(), so the
 * panes don't mix two servers. The members shown are read from object_, whose function indices are
 * shifted by methodOffset_ against the methods list. The filters, server text and search text live
 * in the caller's memory, which must outlive the dialog.
 */
#include "ide/server_browser/server_browser_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "engine/automation/wrapper_generator.h"
#include "engine/messages.h"
#include "ide/script_editor.h"
#include "platform/automation/create_object.h"
#include "platform/message_box.h"
#include "platform/ui_services.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

namespace {

QString fromUtf8(const std::string& text)
{
    // The size is passed explicitly, so the conversion does not stop at an embedded NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The editor works with its own line ends; the server's texts come with CR LF.
QString withLineFeeds(const std::string& text)
{
    QString result = fromUtf8(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

// Returns the widget it was given, so creating, naming and storing fit in one expression; id 101
// becomes the object name "ctl-101".
template <class Widget>
Widget* named(Widget* widget, int id)
{
    widget->setObjectName(QStringLiteral("ctl-%1").arg(id));
    return widget;
}

QString local(const char* english, const char* french)
{
    return toolkit::uiText({english, french});
}

}  // namespace

ServerBrowserDialog::ServerBrowserDialog(automation::ServerRegistry registry, ServerBrowserMemory& memory,
                                         std::function<void()> pasted, QWidget* parent)
    : QDialog(parent), registry_(std::move(registry)), memory_(memory), pastedCallback_(std::move(pasted))
{
    setWindowTitle(QStringLiteral("COM Objects"));
    setModal(true);

    localServer_ = named(new QCheckBox(QStringLiteral("LocalServer")), 101);
    inprocServer_ = named(new QCheckBox(QStringLiteral("InprocServer")), 114);
    typeLibrary_ = named(new QCheckBox(QStringLiteral("TypeLib")), 115);
    auto* searchButton = named(new QPushButton(local("Search", "Rechercher")), 102);
    auto* findButton = named(new QPushButton(local("Name...", "Nom")), 117);
    auto* filterBox = named(new QGroupBox(local("Search", "Rechercher")), 141);
    auto* filterRow = new QHBoxLayout(filterBox);
    filterRow->addWidget(localServer_);
    filterRow->addWidget(inprocServer_);
    filterRow->addWidget(typeLibrary_);
    filterRow->addStretch();
    filterRow->addWidget(searchButton);
    filterRow->addWidget(findButton);

    servers_ = named(new QComboBox, 108);
    servers_->setEditable(true);
    // Typed text must not become a list entry: findAndInspect() relies on the combo box having the
    // same order and indices as listed_.
    servers_->setInsertPolicy(QComboBox::NoInsert);
    servers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    servers_->setMinimumContentsLength(40);
    auto* inspectButton = named(new QPushButton(local("Inspect", "Inspecter")), 104);
    inspectButton->setDefault(true);

    facts_ = named(new QPlainTextEdit, 103);
    facts_->setReadOnly(true);
    facts_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    facts_->setFixedHeight(facts_->fontMetrics().lineSpacing() * 4 + 12);

    methods_ = named(new QComboBox, 106);
    methodCount_ = named(new QLabel, 107);
    properties_ = named(new QComboBox, 111);
    propertyCount_ = named(new QLabel, 110);
    typeCount_ = named(new QLabel, 116);
    typeCount_->setToolTip(local("Functions of the type information", "Fonctions de l'information de type"));
    prefix_ = named(new QLineEdit, 113);
    prefix_->setMaxLength(8);
    // The prefix begins the generated function names, so it must keep them identifiers.
    prefix_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")),
                                                          prefix_));
    prefix_->setMaximumWidth(prefix_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10);

    auto* grid = new QGridLayout;
    grid->addWidget(named(new QLabel(local("Name", "Nom")), 124), 0, 0);
    grid->addWidget(servers_, 0, 1, 1, 3);
    grid->addWidget(inspectButton, 0, 4);
    grid->addWidget(facts_, 1, 0, 1, 5);
    grid->addWidget(new QLabel(local("Methods", "Méthodes")), 2, 0);
    grid->addWidget(methods_, 2, 1);
    grid->addWidget(methodCount_, 2, 2);
    grid->addWidget(named(new QLabel(local("Prefix", "Préfixe")), 133), 2, 3, Qt::AlignRight);
    grid->addWidget(prefix_, 2, 4);
    grid->addWidget(new QLabel(local("Properties", "Propriétés")), 3, 0);
    grid->addWidget(properties_, 3, 1);
    grid->addWidget(propertyCount_, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Total")), 3, 3, Qt::AlignRight);
    grid->addWidget(typeCount_, 3, 4);
    grid->setColumnStretch(1, 1);
    // Room for "n/m" is reserved at once, so the label going from "5" to "3/5" does not shift the
    // grid.
    methodCount_->setMinimumWidth(methodCount_->fontMetrics().horizontalAdvance(QStringLiteral("000/000")));

    codePane_ = named(new ScriptEditor, 2999);
    codePane_->setMinimumHeight(220);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    // Messages include typed identifiers and error texts, so they are shown literally instead of
    // being taken for rich text.
    message_->setTextFormat(Qt::PlainText);
    message_->setStyleSheet(QStringLiteral("color: #a40000;"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(local("Close", "Fermer"));
    // The action role keeps the dialog open when Help or Paste is pressed; only Close has the
    // reject role that ends it.
    helpButton_ = named(buttons->addButton(local("Help", "Aide"), QDialogButtonBox::ActionRole), 109);
    paste_ = named(buttons->addButton(local("Paste", "Coller"), QDialogButtonBox::ActionRole), 112);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterBox);
    layout->addLayout(grid);
    layout->addWidget(codePane_, 1);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    resize(640, 560);

    connect(searchButton, &QPushButton::clicked, this, &ServerBrowserDialog::search);
    connect(inspectButton, &QPushButton::clicked, this, &ServerBrowserDialog::inspect);
    // The activated signal comes from a user's choice alone, so filling the lists or setting their
    // index in code does not generate wrapper code.
    connect(methods_, &QComboBox::activated, this, &ServerBrowserDialog::showMethod);
    connect(properties_, &QComboBox::activated, this, &ServerBrowserDialog::showProperty);
    connect(paste_, &QPushButton::clicked, this, &ServerBrowserDialog::paste);
    connect(helpButton_, &QPushButton::clicked, this, &ServerBrowserDialog::showHelp);
    connect(findButton, &QPushButton::clicked, this, &ServerBrowserDialog::findAndInspect);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The boxes are restored before search() runs, because search() copies their state back into
    // the memory and would otherwise overwrite the remembered filters.
    localServer_->setChecked(memory_.filters.localServer);
    inprocServer_->setChecked(memory_.filters.inprocServer);
    typeLibrary_->setChecked(memory_.filters.typeLibrary);
    reset();
    search();
    // This has to follow search(), which empties and refills the list. The text may be one the
    // user typed, matching no entry.
    if (!memory_.serverText.isEmpty()) servers_->setCurrentText(memory_.serverText);
}

// Saves the text and filters however the dialog was closed. The text is stored only here, so the
// search() in the constructor cannot lose it.
ServerBrowserDialog::~ServerBrowserDialog()
{
    memory_.serverText = servers_->currentText();
    memory_.filters = {localServer_->isChecked(), inprocServer_->isChecked(), typeLibrary_->isChecked()};
}

QString ServerBrowserDialog::code() const
{
    return codePane_->text();
}

// Returns the window to the state before any inspection. The server list and the prefix are left
// alone, so inspect() can still read the chosen entry afterwards.
void ServerBrowserDialog::reset()
{
    // With an empty reference bound here, object_ stays without a server if the next inspection
    // fails.
    object_.Bind(automation::Ref<automation::IDispatch>());
    methodOffset_ = 0;
    facts_->clear();
    methods_->clear();
    properties_->clear();
    methods_->setEnabled(false);
    properties_->setEnabled(false);
    methodCount_->clear();
    propertyCount_->clear();
    typeCount_->clear();
    codePane_->setText(QString());
    message_->clear();
    message_->hide();
    paste_->setEnabled(false);
    helpFile_.clear();
    helpButton_->setEnabled(false);
}

// The label is hidden while there is nothing to say; reset() and showCode() hide it again.
void ServerBrowserDialog::showMessage(const QString& text)
{
    message_->setText(text);
    message_->show();
}

// Rebuilds the list from the registry without starting a server. listed_ and the combo box are
// filled in the same order, so an index into one is valid for the other.
void ServerBrowserDialog::search()
{
    memory_.filters = {localServer_->isChecked(), inprocServer_->isChecked(), typeLibrary_->isChecked()};
    reset();
    servers_->clear();
    listed_ = searchServers(registry_, memory_.filters);
    for (const automation::RegisteredServer& server : listed_) servers_->addItem(fromUtf8(serverEntryText(server)));
    if (servers_->count() > 0) {
        servers_->setCurrentIndex(0);
        facts_->setPlainText(local("Inspect starts the server: its library runs inside this program.",
                                   "Inspecter démarre le serveur : sa bibliothèque s'exécute dans ce programme."));
    }
}

// Works in stages that may each end it early: read the ProgID from the entry, check its form, show
// the registration's facts, create the object, then list its members. The facts stay visible when
// creation fails, so the user can still see the path.
void ServerBrowserDialog::inspect()
{
    reset();
    // The text may be a list entry such as "Some server |My.Server|" or a bare "My.Server"; both
    // give "My.Server".
    const std::string identifier = identifierFromEntry(servers_->currentText().toStdString());
    if (identifier.empty()) return;
    const QString shown = fromUtf8(identifier);
    if (!automation::isValidProgId(identifier)) {
        showMessage(local("Not a ProgID: %1", "Pas un ProgID : %1").arg(shown));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    automation::ClassId classId;
    // A failed lookup only leaves the facts pane empty; creating the object is still tried and
    // reports its own error.
    if (!automation::failed(registry_.classIdFromProgId(identifier, classId)))
        if (const auto server = registry_.findClass(classId)) {
            facts_->setPlainText(withLineFeeds(serverFacts(*server)));
            setWindowTitle(fromUtf8(server->description));
        }
    automation::Ref<automation::IDispatch> dispatch;
    std::string error;
    const automation::HRESULT created = automation::createObject(identifier, dispatch, &error, registry_);
    // Restored before the result is examined, so the early return below does not leave the wait
    // cursor on.
    QApplication::restoreOverrideCursor();
    if (automation::failed(created) || !dispatch) {
        showMessage(local("Unable to create %1", "Impossible de cr\u00e9er %1").arg(shown) + (error.empty() ? QString() : QStringLiteral(": ") + fromUtf8(error)));
        return;
    }
    object_.Bind(std::move(dispatch));
    object_.setObjectName(automation_client::objectVariableName(identifier));

    int32_t methodCount = 0, propertyCount = 0;
    object_.CheckInterface(methodCount, propertyCount);
    std::vector<std::string> methodNames;
    for (int32_t i = 0; i < methodCount; ++i) methodNames.push_back(object_.GetFunctionName(i));
    // With 12 functions of which the first 7 end in "Invoke", the offset is 7: the list gets 5
    // methods, methodCount_ shows 5 and typeCount_ shows 12.
    methodOffset_ = ownMethodsStart(methodNames);
    for (size_t i = methodOffset_; i < methodNames.size(); ++i) methods_->addItem(fromUtf8(methodNames[i]));
    for (int32_t i = 0; i < propertyCount; ++i) properties_->addItem(fromUtf8(object_.GetVariableName(i)));
    // No member is selected at first, since the code pane starts with the initialisation code and
    // not with a wrapper.
    methods_->setCurrentIndex(-1);
    properties_->setCurrentIndex(-1);
    methods_->setEnabled(methods_->count() > 0);
    properties_->setEnabled(properties_->count() > 0);
    methodCount_->setNum(methods_->count());
    propertyCount_->setNum(properties_->count());
    typeCount_->setNum(methodCount);

    // The prefix must be set before the code below is generated, because that code reads it back
    // through prefix(). Editing it later changes only the wrappers generated afterwards.
    prefix_->setText(fromUtf8(defaultPrefix(identifier)));
    codePane_->setText(withLineFeeds(initialisationCode(object_.objectName(), prefix(), identifier, _get_lang())));
    paste_->setEnabled(true);
}

std::string ServerBrowserDialog::prefix() const
{
    return prefix_->text().toStdString();
}

// Help and code are independent: a member without wrapper code can still name a help file, so the
// help button is set before the code is looked at. Without code the pane shows a notice, and Paste
// is disabled so that the notice cannot be pasted.
void ServerBrowserDialog::showCode(const std::optional<TautoObj::WrapperCode>& wrapper)
{
    message_->hide();
    helpFile_ = wrapper ? wrapper->helpFile : std::string();
    helpButton_->setEnabled(!helpFile_.empty());
    if (!wrapper || !wrapper->code) {
        codePane_->setText(QString::fromUtf8(engine::message(engine::Message::NoCode)));
        paste_->setEnabled(false);
        return;
    }
    codePane_->setText(withLineFeeds(*wrapper->code + wrapper->description + "\r\n"));
    paste_->setEnabled(true);
}

void ServerBrowserDialog::showMethod(int index)
{
    // An index of -1 means that nothing is selected.
    if (index < 0) return;
    methodCount_->setText(QStringLiteral("%1/%2").arg(index + 1).arg(methods_->count()));
    // The list index counts only the type's own methods. With an offset of 7, the third entry has
    // index 2 and is function 9, while the label shows "3/5".
    showCode(object_.GetFunctionCode(index + methodOffset_, prefix()));
}

void ServerBrowserDialog::showProperty(int index)
{
    if (index < 0) return;
    propertyCount_->setText(QStringLiteral("%1/%2").arg(index + 1).arg(properties_->count()));
    // Properties need no offset, as all of them were added to the list from index 0.
    showCode(object_.GetVariableCode(index, prefix()));
}

void ServerBrowserDialog::paste()
{
    // The method is public and can be called without the button, so the button's state also guards
    // it here.
    if (!paste_->isEnabled()) return;
    pasted_ = code();
    // The clipboard is filled before the callback runs, because the script takes the code from
    // there.
    QApplication::clipboard()->setText(pasted_);
    if (pastedCallback_) pastedCallback_();
}

void ServerBrowserDialog::findAndInspect()
{
    std::string text = memory_.findText;
    if (!platform::ui().askString(text, "Find Name or DLL Server", 255, nullptr) || text.empty()) return;
    // Remembered before the search, so a text that finds nothing is offered again for correction;
    // cancelling or an empty text keeps the former one.
    memory_.findText = text;
    if (listed_.empty()) search();
    // The search starts behind the current entry, so repeating it with the same text moves on to
    // the next match.
    const int found = findServer(listed_, servers_->currentIndex(), text);
    if (found < 0) {
        platform::ui().messageBox("Unable to find : " + text, "Find server", platform::mb::IconInformation, nullptr);
        return;
    }
    servers_->setCurrentIndex(found);
    inspect();
}

void ServerBrowserDialog::showHelp()
{
    // helpFile_ belongs to the member shown last and is empty after reset(), so there may be
    // nothing to open.
    if (helpFile_.empty()) return;
    const std::string problem = help_.show(helpFile_);
    if (!problem.empty()) showMessage(fromUtf8(problem));
}

}  // namespace movalt::ide
