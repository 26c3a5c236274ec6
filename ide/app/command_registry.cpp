#include "ide/app/command_registry.h"

#include <QAction>
#include <QKeySequence>

#include "toolkit/command_action.h"

namespace movalt::ide {

namespace {

struct CommandText {
    CommandId id;
    const char* english;
    const char* french;
    const char* shortcut;
    const char* hint;  // status-bar text
};

using C = CommandId;

// clang-format off
constexpr CommandText texts[] = {
    {C::NewScript, "&New Movalt Script", "Fichier Movalt", "", "Creates a new script"},
    {C::NewCpp, "&New CPP File", "Fichier CPP", "", "Creates a new C++ file"},
    {C::Open, "Open Movalt File", "Ouvrir un &Fichier...", "F3", "Opens an existing file"},
    {C::OpenProject, "Open Project", "Ouvrir un &Projet...", "", "Opens a project"},
    {C::Save, "&Save", "&Enregistrer ", "F2", "Saves the active document"},
    {C::SaveAs, "Save as...", "Enregistrer s&ous...", "", "Saves the active document under a new name"},
    {C::SaveWithIncludes, "Save with includes", "Enre&gistrer avec Include", "", ""},
    {C::SaveAll, "Save all files", "Enregistrer Tout", "", ""},
    {C::Print, "&Print", "&Imprimer", "", "Prints the active document"},
    {C::PrintPreview, "Print Preview", "Aper\u00e7u avant impression", "", "Shows the pages as they will print"},
    {C::PrinterSetup, "Printer setup...", "Configuration de l'impression...", "", "Chooses the printer"},
    {C::Exit, "&Quit", "&Quitter", "Alt+X", "Quits Movalt Editor and prompts to save document(s)"},
    {C::Undo, "&Undo", "&Annuler", "Ctrl+Z", "Undoes the last change"},
    {C::Cut, "&Cut", "&Couper", "Ctrl+X", "Cuts the selection to the clipboard"},
    {C::Copy, "C&opy", "C&opier", "Ctrl+C", "Copies the selection to the clipboard"},
    {C::Paste, "&Paste", "C&oller", "Ctrl+V", "Pastes the clipboard"},
    {C::SelectAll, "&Select All", "&Tout Selectionner", "Ctrl+A", "Selects the whole text"},
    {C::Delete, "&Delete", "&Effacer", "Del", "Deletes the selection"},
    {C::DeleteAll, "Delete All", "Tout Effacer", "Ctrl+Del", "Deletes the whole text"},
    {C::Find, "&Find...", "&Rechercher...", "Ctrl+F", "Finds a text"},
    {C::Replace, "Replace...", "Remplacer...", "Ctrl+R", "Replaces a text"},
    {C::FindNext, "Next...", "Suivant...", "Ctrl+N", "Finds the next occurrence"},
    {C::GotoLine, "Goto &Line", "Aller \u00e0 la  &Ligne", "Ctrl+L", "Moves to a line"},
    {C::French, "Version Fran\u00e7aise", "Version Fran\u00e7aise", "", ""},
    {C::English, "English Version", "English Version", "", ""},
    {C::Compile, "Compile", "Compiler", "F9", "Compiler le fichier en cours"},
    {C::Make, "Make", "Construire", "Alt+F9", ""},
    {C::Run, "&Run", "&Lancer le programme", "Ctrl+F9", "lancer le fichier en cours"},
    {C::MakeKqx, "Make KQX File", "Faire un ex\u00e9cutable KQX", "", ""},
    {C::MakeExe, "Make EXE File", "Faire un ex\u00e9cutable EXE", "", ""},
    {C::MakeInstall, "Make Install Package", "Faire un programme d'installation", "", ""},
    {C::AddFiles, "Add Files", "Ajouter des fichiers", "", ""},
    {C::SaveProject, "&Save Project", "&Enregistrer le projet", "", ""},
    {C::SaveProjectAs, "Save Project as...", "Enregistrer le projet sous...", "", ""},
    {C::ProjectParameters, "Project parameters...", "Param\u00e8tres du projet...", "", ""},
    {C::Step, "Next step", "Avancer Pas par Pas ", "F8", "lancer une session de debogage"},
    {C::NextExpression, "Next expression", "Avancer Expression par Expression ", "F7", "Avancer bloc par bloc"},
    {C::NextBreakpoint, "Goto next breakpoint", "Aller au prochain Point d'Arr\u00eat", "", "Point d'arr\u00eat suivant"},
    {C::RunToCursor, "Goto cursor", "Aller au curseur", "F4", ""},
    {C::StopDebugging, "Stop Debug", "Arr\u00eater la session de d\u00e9bogage", "Ctrl+F2", "Arr\u00eater la session de d\u00e9bogage"},
    {C::AddSpy, "Add a spy", "Ajouter un Espion", "", ""},
    {C::ToggleBreakpoint, "&Togle Breakpoint", "&Inverser le Point d'Arr\u00eat", "", ""},
    {C::NewDebugWindow, "New Debug Window", "Nouvelle Fen\u00eatre &Trace", "", ""},
    {C::NextError, "&Next Error", "Erreur &Suivante", "F5", ""},
    {C::PreviousError, "&Previous error", "Erreur &Pr\u00e9cedente", "F6", ""},
    {C::CompilerOptions, "&Compiler Options", "&Options de compilation", "", ""},
    {C::DebuggerOptions, "&Debuger Options", "Options de Debogage", "", ""},
    {C::CppCompiler, "C++ Compiler", "Compilateur C++ Externe", "", ""},
    {C::StatusBar, "Status bar", "Barre d'&Etat", "", "Shows or hides the status bar"},
    {C::ToolBar, "Tool bar", "Barre d'&Outils", "", "Shows or hides the tool bar"},
    {C::HintMode, "&Comments", "&Commentaire", "", "Toggles tool bar hint mode"},
    {C::ToolBarPosition, "Tool bar position", "Position de la barre de commande", "", "Toggles tool bar position"},
    {C::Font, "&Font", "&Police de caract\u00e8res", "", ""},
    {C::ShowBreakpoints, "Show Breakpoints", "Afficher les &Points d'arr\u00eats", "", ""},
    {C::ShowBookmarks, "Show Bookmarks", "Afficher les &Marques pages", "", ""},
    {C::ShowSpies, "Show Spies", "Afficher les Espions", "", ""},
    {C::ImportKqx, "&Import KQX File", "&Importer un ex\u00e9cuta&ble...", "", ""},
    {C::RunKqx, "&Run KQX or ExtensionFile", "&Lancer un ex\u00e9cutable ou une Extension", "", ""},
    {C::ActiveXInspector, "Active &X Inspector", "Inspecteur d'objets Active &X", "", ""},
    {C::DialogDesigner, "Dialog Wizard", "Conception de boites de Dialogues", "", ""},
    {C::LoadExtensionsNow, "Load Extensions Now", "Charger les Extensions maintenant", "", "Loads the modules of the extension folder"},
    {C::LoadExtensionsAtStart, "Load Extensions at startup", "Charger les Extensions au d\u00e9marrage", "", ""},
    {C::ShowExtensions, "Show Extension", "Afficher les Extensions", "", ""},
    {C::InstallExtension, "Install Extension", "Installer une Extension", "", ""},
    {C::UninstallExtension, "Un-Install Extension", "D\u00e9-installer une Extension", "", ""},
    {C::Cascade, "&Cascade", "&Cascade", "", "Arranges the windows one over the other"},
    {C::Tile, "&Tile", "&Vertical", "", "Arranges the windows side by side"},
    {C::TileHorizontal, "&Horizontal", "&Horizontal", "", "Arranges the windows one above the other"},
    {C::ArrangeIcons, "Arrang &Icons", "Arranger &Ic\u00f4nes", "", "Arranges the minimised windows"},
    {C::CloseAll, "Close All", "Tout &Fermer", "", "Closes every window"},
    {C::NewOutputWindow, "New &Output Window", "Nouvelle Fen\u00eatre &Output", "Alt+F8", "Create a new output window"},
    {C::ClearOutputWindow, "&Clear Output Window", "&Effacer Fen\u00eatre Output", "", ""},
    {C::NewMessageWindow, "New &Message Window", "Nouvelle Fen\u00eatre &Message", "", ""},
    {C::ClearMessages, "Clear Messa&ges", "Effacer les Messa&ges", "", ""},
    {C::Help, "&Help...", "&Aide...", "", "Help on the word at the caret"},
    {C::HelpContents, "&Contents", "&Sommaire", "F1", "Opens the help at its contents"},
    {C::HelpIndex, "&Index", "&Index", "", "Opens the index of the help"},
    {C::UsingHelp, "&Using Help", "&Utilisation de l'aide", "", "Explains how to use the help"},
    {C::Win32Help, "Win32 Help", "Aide sp\u00e9cifique Win32", "Alt+F1", "Opens the help on the word at the caret"},
    {C::WxWidgetsHelp, "wxWidgets Help", "Aide sp\u00e9cifique wxWidgets", "", ""},
    {C::ListFunctions, "&List of Movalt Functions", "&Lister les fonctions", "", ""},
    {C::TipOfTheDay, "Tip of the day", "Astuce du &Jour", "", "Shows a tip"},
    {C::About, "&About ..", "&A Propos...", "", "Shows the program's version"},
    {C::ShowWorkspace, "Workspace", "Espace de travail", "", ""},
    {C::ShowProjectFiles, "Project files", "Fichiers du projet", "", ""},
};
// clang-format on

const CommandText* textOf(CommandId id)
{
    for (const CommandText& text : texts)
        if (text.id == id) return &text;
    return nullptr;
}

}  // namespace

QList<QKeySequence> windowAccelerators()
{
    QList<QKeySequence> keys;
    for (const CommandText& text : texts) {
        if (!*text.shortcut) continue;
        switch (text.id) {
        case C::Undo: case C::Cut: case C::Copy: case C::Paste: case C::SelectAll: case C::Delete: case C::DeleteAll:
            continue;
        default: keys << QKeySequence(QString::fromLatin1(text.shortcut));
        }
    }
    return keys;
}

QString commandText(CommandId id, int language)
{
    const CommandText* text = textOf(id);
    if (!text) return {};
    return QString::fromUtf8(language == 0 ? text->french : text->english);
}

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent)
{
    for (const CommandText& text : texts) {
        auto* action = new QAction(this);
        toolkit::setCommandId(action, static_cast<int32_t>(text.id));
        if (*text.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(text.shortcut)));
        action->setStatusTip(QString::fromUtf8(text.hint));
        connect(action, &QAction::triggered, this, [this, id = text.id] { emit triggered(id); });
        actions_[text.id] = action;
    }
    for (CommandId checkable : {C::StatusBar, C::ToolBar, C::HintMode, C::LoadExtensionsAtStart})
        actions_[checkable]->setCheckable(true);
    setLanguage(1);
}

QAction* CommandRegistry::action(CommandId id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandRegistry::setLanguage(int language)
{
    for (auto& [id, action] : actions_) action->setText(commandText(id, language));
}

}  // namespace movalt::ide
