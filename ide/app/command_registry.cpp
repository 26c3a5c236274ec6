/*
 * Keeps one constant table of command ids, texts, shortcuts and hints, and derives from it the
 * main window's actions, their menu texts and the list of keys the window claims. The constructor
 * makes one action per row and fills the map; action() then looks ids up there, while
 * commandText() searches the table itself and so works without a registry. When an action fires,
 * its id is emitted through the registry's own signal, so a receiver needs one connection for them
 * all. setLanguage() walks the same rows and rewrites the texts in place, leaving actions, ids and
 * shortcuts as they are.
 */
#include "ide/app/command_registry.h"

#include <QAction>
#include <QKeySequence>

#include "platform/language.h"
#include "toolkit/command_action.h"

namespace movalt::ide {

namespace {

// One row per command. An id must have a single row: textOf() returns the first match, while the
// constructor would make an action for every row and keep the last one in its map. The text
// pointers refer to string literals, which live as long as the program, so a pointer to a row
// never goes stale.
struct CommandText {
    CommandId id;
    const char* english;
    const char* french;
    // A key name as QKeySequence parses it, such as "Alt+F9". A command without a key has an empty
    // string and not null, because the readers test it by dereferencing its first character.
    const char* shortcut;
    platform::UiText hint;  // status-bar text
};

using C = CommandId;

// clang-format off
constexpr CommandText texts[] = {
    {C::NewScript, "&New Movalt Script", "Fichier Movalt", "", {"Creates a new script", "Cr\u00e9e un nouveau script"}},
    {C::NewCpp, "&New CPP File", "Fichier CPP", "", {"Creates a new C++ file", "Cr\u00e9e un nouveau fichier C++"}},
    {C::Open, "Open Movalt File", "Ouvrir un &Fichier...", "F3", {"Opens an existing file", "Ouvre un fichier existant"}},
    {C::OpenProject, "Open Project", "Ouvrir un &Projet...", "", {"Opens a project", "Ouvre un projet"}},
    {C::Save, "&Save", "&Enregistrer ", "F2", {"Saves the active document", "Enregistre le document actif"}},
    {C::SaveAs, "Save as...", "Enregistrer s&ous...", "", {"Saves the active document under a new name", "Enregistre le document actif sous un nouveau nom"}},
    {C::SaveWithIncludes, "Save with includes", "Enre&gistrer avec Include", "", {}},
    {C::SaveAll, "Save all files", "Enregistrer Tout", "", {}},
    {C::Print, "&Print", "&Imprimer", "", {"Prints the active document", "Imprime le document actif"}},
    {C::PrintPreview, "Print Preview", "Aper\u00e7u avant impression", "", {"Shows the pages as they will print", "Montre les pages telles qu'elles seront imprim\u00e9es"}},
    {C::PrinterSetup, "Printer setup...", "Configuration de l'impression...", "", {"Chooses the printer", "Choisit l'imprimante"}},
    {C::Exit, "&Quit", "&Quitter", "Alt+X", {"Quits Movalt Editor and prompts to save document(s)", "Quitte l'\u00e9diteur Movalt et propose d'enregistrer les documents"}},
    {C::Undo, "&Undo", "&Annuler", "Ctrl+Z", {"Undoes the last change", "Annule la derni\u00e8re modification"}},
    {C::Cut, "&Cut", "&Couper", "Ctrl+X", {"Cuts the selection to the clipboard", "Coupe la s\u00e9lection dans le presse-papiers"}},
    {C::Copy, "C&opy", "C&opier", "Ctrl+C", {"Copies the selection to the clipboard", "Copie la s\u00e9lection dans le presse-papiers"}},
    {C::Paste, "&Paste", "C&oller", "Ctrl+V", {"Pastes the clipboard", "Colle le presse-papiers"}},
    {C::SelectAll, "&Select All", "&Tout Selectionner", "Ctrl+A", {"Selects the whole text", "S\u00e9lectionne tout le texte"}},
    {C::Delete, "&Delete", "&Effacer", "Del", {"Deletes the selection", "Efface la s\u00e9lection"}},
    {C::DeleteAll, "Delete All", "Tout Effacer", "Ctrl+Del", {"Deletes the whole text", "Efface tout le texte"}},
    {C::Find, "&Find...", "&Rechercher...", "Ctrl+F", {"Finds a text", "Recherche un texte"}},
    {C::Replace, "Replace...", "Remplacer...", "Ctrl+R", {"Replaces a text", "Remplace un texte"}},
    {C::FindNext, "Next...", "Suivant...", "Ctrl+N", {"Finds the next occurrence", "Recherche l'occurrence suivante"}},
    {C::GotoLine, "Goto &Line", "Aller \u00e0 la  &Ligne", "Ctrl+L", {"Moves to a line", "Va \u00e0 une ligne"}},
    {C::French, "Version Fran\u00e7aise", "Version Fran\u00e7aise", "", {}},
    {C::English, "English Version", "English Version", "", {}},
    {C::Compile, "Compile", "Compiler", "F9", {"Compiles the current file", "Compiler le fichier en cours"}},
    {C::Make, "Make", "Construire", "Alt+F9", {}},
    {C::Run, "&Run", "&Lancer le programme", "Ctrl+F9", {"Runs the current file", "lancer le fichier en cours"}},
    {C::MakeKqx, "Make KQX File", "Faire un ex\u00e9cutable KQX", "", {}},
    {C::MakeExe, "Make EXE File", "Faire un ex\u00e9cutable EXE", "", {}},
    {C::MakeInstall, "Make Install Package", "Faire un programme d'installation", "", {}},
    {C::AddFiles, "Add Files", "Ajouter des fichiers", "", {}},
    {C::SaveProject, "&Save Project", "&Enregistrer le projet", "", {}},
    {C::SaveProjectAs, "Save Project as...", "Enregistrer le projet sous...", "", {}},
    {C::ProjectParameters, "Project parameters...", "Param\u00e8tres du projet...", "", {}},
    {C::Step, "Next step", "Avancer Pas par Pas ", "F8", {"Starts a debugging session", "lancer une session de debogage"}},
    {C::NextExpression, "Next expression", "Avancer Expression par Expression ", "F7", {"Steps block by block", "Avancer bloc par bloc"}},
    {C::NextBreakpoint, "Goto next breakpoint", "Aller au prochain Point d'Arr\u00eat", "", {"Next breakpoint", "Point d'arr\u00eat suivant"}},
    {C::RunToCursor, "Goto cursor", "Aller au curseur", "F4", {}},
    {C::StopDebugging, "Stop Debug", "Arr\u00eater la session de d\u00e9bogage", "Ctrl+F2", {"Stops the debugging session", "Arr\u00eater la session de d\u00e9bogage"}},
    {C::AddSpy, "Add a spy", "Ajouter un Espion", "", {}},
    {C::ToggleBreakpoint, "&Togle Breakpoint", "&Inverser le Point d'Arr\u00eat", "", {}},
    {C::NewDebugWindow, "New Debug Window", "Nouvelle Fen\u00eatre &Trace", "", {}},
    {C::NextError, "&Next Error", "Erreur &Suivante", "F5", {}},
    {C::PreviousError, "&Previous error", "Erreur &Pr\u00e9cedente", "F6", {}},
    {C::CompilerOptions, "&Compiler Options", "&Options de compilation", "", {}},
    {C::DebuggerOptions, "&Debuger Options", "Options de Debogage", "", {}},
    {C::CppCompiler, "C++ Compiler", "Compilateur C++ Externe", "", {}},
    {C::StatusBar, "Status bar", "Barre d'&Etat", "", {"Shows or hides the status bar", "Affiche ou masque la barre d'\u00e9tat"}},
    {C::ToolBar, "Tool bar", "Barre d'&Outils", "", {"Shows or hides the tool bar", "Affiche ou masque la barre d'outils"}},
    {C::HintMode, "&Comments", "&Commentaire", "", {"Toggles tool bar hint mode", "Change le mode des bulles de la barre d'outils"}},
    {C::ToolBarPosition, "Tool bar position", "Position de la barre de commande", "", {"Toggles tool bar position", "Change la position de la barre d'outils"}},
    {C::Font, "&Font", "&Police de caract\u00e8res", "", {}},
    {C::ShowBreakpoints, "Show Breakpoints", "Afficher les &Points d'arr\u00eats", "", {}},
    {C::ShowBookmarks, "Show Bookmarks", "Afficher les &Marques pages", "", {}},
    {C::ShowSpies, "Show Spies", "Afficher les Espions", "", {}},
    {C::ImportKqx, "&Import KQX File", "&Importer un ex\u00e9cuta&ble...", "", {}},
    {C::RunKqx, "&Run KQX or ExtensionFile", "&Lancer un ex\u00e9cutable ou une Extension", "", {}},
    {C::ActiveXInspector, "Active &X Inspector", "Inspecteur d'objets Active &X", "", {}},
    {C::DialogDesigner, "Dialog Wizard", "Conception de boites de Dialogues", "", {}},
    {C::LoadExtensionsNow, "Load Extensions Now", "Charger les Extensions maintenant", "", {"Loads the modules of the extension folder", "Charge les modules du dossier des extensions"}},
    {C::LoadExtensionsAtStart, "Load Extensions at startup", "Charger les Extensions au d\u00e9marrage", "", {}},
    {C::ShowExtensions, "Show Extension", "Afficher les Extensions", "", {}},
    {C::InstallExtension, "Install Extension", "Installer une Extension", "", {}},
    {C::UninstallExtension, "Un-Install Extension", "D\u00e9-installer une Extension", "", {}},
    {C::Cascade, "&Cascade", "&Cascade", "", {"Arranges the windows one over the other", "Dispose les fen\u00eatres les unes sur les autres"}},
    {C::Tile, "&Tile", "&Vertical", "", {"Arranges the windows side by side", "Dispose les fen\u00eatres c\u00f4te \u00e0 c\u00f4te"}},
    {C::TileHorizontal, "&Horizontal", "&Horizontal", "", {"Arranges the windows one above the other", "Dispose les fen\u00eatres les unes au-dessus des autres"}},
    {C::ArrangeIcons, "Arrang &Icons", "Arranger &Ic\u00f4nes", "", {"Arranges the minimised windows", "Range les fen\u00eatres r\u00e9duites"}},
    {C::CloseAll, "Close All", "Tout &Fermer", "", {"Closes every window", "Ferme toutes les fen\u00eatres"}},
    {C::NewOutputWindow, "New &Output Window", "Nouvelle Fen\u00eatre &Output", "Alt+F8", {"Create a new output window", "Cr\u00e9e une nouvelle fen\u00eatre de sortie"}},
    {C::ClearOutputWindow, "&Clear Output Window", "&Effacer Fen\u00eatre Output", "", {}},
    {C::NewMessageWindow, "New &Message Window", "Nouvelle Fen\u00eatre &Message", "", {}},
    {C::ClearMessages, "Clear Messa&ges", "Effacer les Messa&ges", "", {}},
    {C::Help, "&Help...", "&Aide...", "", {"Help on the word at the caret", "Aide sur le mot sous le curseur"}},
    {C::HelpContents, "&Contents", "&Sommaire", "F1", {"Opens the help at its contents", "Ouvre l'aide \u00e0 son sommaire"}},
    {C::HelpIndex, "&Index", "&Index", "", {"Opens the index of the help", "Ouvre l'index de l'aide"}},
    {C::UsingHelp, "&Using Help", "&Utilisation de l'aide", "", {"Explains how to use the help", "Explique l'utilisation de l'aide"}},
    {C::Win32Help, "Win32 Help", "Aide sp\u00e9cifique Win32", "Alt+F1", {"Opens the help on the word at the caret", "Ouvre l'aide sur le mot sous le curseur"}},
    {C::WxWidgetsHelp, "wxWidgets Help", "Aide sp\u00e9cifique wxWidgets", "", {}},
    {C::ListFunctions, "&List of Movalt Functions", "&Lister les fonctions", "", {}},
    {C::TipOfTheDay, "Tip of the day", "Astuce du &Jour", "", {"Shows a tip", "Affiche une astuce"}},
    {C::About, "&About ..", "&A Propos...", "", {"Shows the program's version", "Affiche la version du programme"}},
    {C::ShowWorkspace, "Workspace", "Espace de travail", "", {}},
    {C::ShowProjectFiles, "Project files", "Fichiers du projet", "", {}},
};
// clang-format on

const CommandText* textOf(CommandId id)
{
    for (const CommandText& text : texts)
        if (text.id == id) return &text;
    // Some ids that the program triggers, such as ResetViews and BuildResult, have no row. They
    // end here, so a caller must test the result before using it.
    return nullptr;
}

}  // namespace

// Built from the table on each call, in row order: it starts F3, F2, Alt+X, Ctrl+F, because the
// rows from Undo to DeleteAll between Alt+X and Ctrl+F are passed over. A shortcut added to the
// table is therefore claimed by the window unless its id joins the exceptions below.
QList<QKeySequence> windowAccelerators()
{
    QList<QKeySequence> keys;
    for (const CommandText& text : texts) {
        if (!*text.shortcut) continue;
        switch (text.id) {
        case C::Undo: case C::Cut: case C::Copy: case C::Paste: case C::SelectAll: case C::Delete: case C::DeleteAll:
            // Inside a switch, continue still belongs to the enclosing loop, so the row is skipped
            // and its key stays out of the list.
            continue;
        default: keys << QKeySequence(QString::fromLatin1(text.shortcut));
        }
    }
    return keys;
}

// Language 0 selects French and any other value English: for Make, 0 gives "Construire" and 1
// gives "Make". An id without a row gives an empty string, so a menu built from such an id would
// show a blank entry.
QString commandText(CommandId id, int language)
{
    const CommandText* text = textOf(id);
    if (!text) return {};
    return QString::fromUtf8(language == 0 ? text->french : text->english);
}

// Makes all the actions before anything uses the map. The registry is the parent of each action
// and deletes them with itself; the map only refers to them, so an action must not be used after
// the registry is gone.
CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent)
{
    for (const CommandText& text : texts) {
        auto* action = new QAction(this);
        toolkit::setCommandId(action, static_cast<int32_t>(text.id));
        // Rows with an empty key name get no shortcut. Key names are plain ASCII, for which
        // Latin-1 decoding is exact. Qt acts on a shortcut only once the action has been added to
        // a widget, so making the action here does not yet bind the key.
        if (*text.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(text.shortcut)));
        // The id is captured by value, giving each connection its own copy. The checked flag that
        // QAction passes is dropped; a receiver that needs the state has to read it from the
        // action.
        connect(action, &QAction::triggered, this, [this, id = text.id] { emit triggered(id); });
        actions_[text.id] = action;
    }
    // Qt flips a checkable action's mark before it emits triggered, so the mark has already
    // changed when the command runs. Each id listed here needs a row in the table: for one
    // without, operator[] would insert a null pointer and the call would dereference it.
    for (CommandId checkable : {C::StatusBar, C::ToolBar, C::HintMode, C::LoadExtensionsAtStart})
        actions_[checkable]->setCheckable(true);
    // Must come after the loop, since setLanguage() expects an action for every row. Until this
    // call the actions have no text; they start in English.
    setLanguage(1);
}

QAction* CommandRegistry::action(CommandId id) const
{
    const auto found = actions_.find(id);
    // Looks up with find and not with operator[], which would add a null entry for an unknown id
    // and could not be used in a const method. Callers get null for an id without a row.
    return found == actions_.end() ? nullptr : found->second;
}

// Can be called at any time after construction, as often as the language changes. It replaces the
// text and status tip on the existing actions, so every menu or button that shows an action
// follows without being rebuilt. Checked and enabled states are not touched.
void CommandRegistry::setLanguage(int language)
{
    for (const CommandText& text : texts) {
        // Used without a null test: the constructor made an action for each row of this same
        // table.
        QAction* shown = action(text.id);
        // No tool tip is set, so Qt derives one from this text, without the '&', and it changes
        // language along with it.
        shown->setText(commandText(text.id, language));
        // The hint is a view that need not end in a zero byte, hence the explicit length below. A
        // row whose hint is {} sets an empty status tip, which also clears whatever was there
        // before.
        const std::string_view hint = language == 0 ? text.hint.french : text.hint.english;
        shown->setStatusTip(QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())));
    }
}

}  // namespace movalt::ide
