#include "engine/messages.h"

#include <array>

namespace movalt::engine {

namespace {

using Table = std::array<const char*, messageCount>;

constexpr Table french{
    "Aller a la ligne ...",
    "Script Movalt|*.kzs;*.kzh;*.kzx|C++ files|*.cpp;*.h;*.c;*.hpp;*.rc;*.rh|All files|*.*|",
    "Sélectionner un répertoire",
    "Couper",
    "Copier",
    "Coller",
    "Ajouter un point d'arrêt",
    "Détruire ce point d'arrêt",
    "Ajouter une marque",
    "Détruire cette marque",
    "Coller une fonction",
    "Il existe %d Erreur(s) dans le projet.",
    "Erreur",
    "Fichier : %s \n\n",
    "Fichier : %s - %s - ligne : %d\n",
    "Erreur inconnue dans le fichier!.",
    "La compilation a reussie",
    "Fe fichier %s a été créé.",
    "Etat de la compilation",
    "Erreur d'execution sur le fichier : %s ",
    "Ligne %d/%d",
    "Modifié",
    "%s %s - ligne %d : %s [%d/%d]",
    "Erreur(s) dans le fichier : %s.\nOuvrir ce fichier?",
    "Sans-Titre",
    "Aide sur : %s",
    "Le fichier %s a été créé",
    "Compilation",
    "Répertoire",
    "Erreur lors de l'exécution du programme !",
    "%s - page %d/%d",
    "Vous devez arrêter le processus de débogage en cours.",
    "Processus en cours",
    "Ajouter un Espion",
    "Marque Page",
    "Clé de cryptage",
    "Impossible d'importer le programme",
    "Programme Movalt |*.kqx",
    "Fenêtre %d",
    "Fenêtre Trace",
    "Plus de mémoire ou de ressources!",
    "Erreur sur le fichier programme",
    "Panelwright Introuvable",
    "Erreur sur le répertoire!",
    "Fichier Projet|*.kzp",
    "Le fichier d'aide %s est introuvable.\nSouhaitez vous le rechercher vous-même?",
    "Fichier d'aide introuvable",
    "Fichier d'aide (*%s)|*%s",
    "Aucun code disponible",
    "%s:%s - ligne %d",
    "%s - ligne %d",
    "Erreurs",
    "Fonctions",
    "Point d'arrêt",
    "Marque page",
    "Espions",
    "????",
};

constexpr Table english{
    "Goto Line",
    "Movalt script|*.kzs;*.kzh;*.kzx|C++ files|*.cpp;*.h;*.c;*.hpp;*.rc;*.rh|All files|*.*|",
    "Select a folder",
    "Cut",
    "Copy",
    "Paste",
    "Add Break point",
    "Delete this Break point",
    "Add Bookmark",
    "Delete this Bookmark",
    "Paste Function...",
    "%d Error(s) in project. ",
    "Error",
    "File : %s \n\n",
    "File %s : %s - Line : %d\n",
    "Unknown Error in file.",
    "Success",
    "Exe File %s created",
    "Compile Status",
    "Run Time Error in file : %s ",
    "Line %d/%d",
    "Modified",
    "%s %s - line %d : %s [%d/%d]",
    "Error(s) in file : %s.\nOpen this file?",
    "Untitled",
    "Help on : %s",
    "Printer Error. Check the driver.",
    "Build",
    "Path",
    "Run time error!",
    "%s - page %d of %d",
    "You must stop the current process.",
    "Movalt Process is still running",
    "Add a spy",
    "Bookmark",
    "Key Code",
    "Unable to import this Movalt script",
    "KQX Script File|*.kqx",
    "Output Window %d",
    "Trace Window",
    "Out of memory !",
    "Bad File Format",
    "Panelwright not found",
    "Path not found!",
    "Project File|*.kzp",
    "Help File <%s> not found.\nWould you like to search this file?",
    "Help File not found",
    "Help File (*%s)|*%s",
    "No code available",
    "%s:%s - line %d",
    "%s - line %d",
    "Errors",
    "Functions",
    "Break Points",
    "Bookmarks",
    "Spies",
    "????",
};

// The value last given to _set_lang: hosts read back what they set (a settings file's Lang).
int lastSetLanguage = 0;

const char* entry(int n, platform::Language language)
{
    const Table& table = language == platform::Language::English ? english : french;
    if (n < 0 || n >= messageCount) n = messageCount - 1;
    return table[n];
}

}  // namespace

const char* message(Message n)
{
    return entry(static_cast<int>(n), platform::interfaceLanguage());
}

std::string_view message(Message n, platform::Language language)
{
    return entry(static_cast<int>(n), language);
}

}  // namespace movalt::engine

using namespace movalt;
using namespace movalt::engine;

void _set_lang(int newLanguage)
{
    lastSetLanguage = newLanguage;
    platform::setInterfaceLanguage(newLanguage == 1 ? platform::Language::English : platform::Language::French);
}

int _get_lang()
{
    // The value last set while it still names the interface language, which a window may also
    // have changed.
    const bool english = platform::interfaceLanguage() == platform::Language::English;
    if (english) return 1;
    return lastSetLanguage == 1 ? 0 : lastSetLanguage;
}

const char* _get_string(int n)
{
    return entry(n, platform::interfaceLanguage());
}

int _GetHost()
{
    return 0;
}
