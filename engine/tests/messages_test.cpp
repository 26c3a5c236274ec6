#include "engine/messages.h"

#include <gtest/gtest.h>

namespace {

struct Entry {
    int n;
    const char* french;
    const char* english;
};

// Every text of both tables, as the programs show them.
const Entry entries[] = {
        {0, "Aller a la ligne ...", "Goto Line"},
        {1, "Script Movalt|*.kzs;*.kzh;*.kzx|C++ files|*.cpp;*.h;*.c;*.hpp;*.rc;*.rh|All files|*.*|", "Movalt script|*.kzs;*.kzh;*.kzx|C++ files|*.cpp;*.h;*.c;*.hpp;*.rc;*.rh|All files|*.*|"},
        {2, "Sélectionner un répertoire", "Select a folder"},
        {3, "Couper", "Cut"},
        {4, "Copier", "Copy"},
        {5, "Coller", "Paste"},
        {6, "Ajouter un point d'arrêt", "Add Break point"},
        {7, "Détruire ce point d'arrêt", "Delete this Break point"},
        {8, "Ajouter une marque", "Add Bookmark"},
        {9, "Détruire cette marque", "Delete this Bookmark"},
        {10, "Coller une fonction", "Paste Function..."},
        {11, "Il existe %d Erreur(s) dans le projet.", "%d Error(s) in project. "},
        {12, "Erreur", "Error"},
        {13, "Fichier : %s \n\n", "File : %s \n\n"},
        {14, "Fichier : %s - %s - ligne : %d\n", "File %s : %s - Line : %d\n"},
        {15, "Erreur inconnue dans le fichier!.", "Unknown Error in file."},
        {16, "La compilation a reussie", "Success"},
        {17, "Fe fichier %s a été créé.", "Exe File %s created"},
        {18, "Etat de la compilation", "Compile Status"},
        {19, "Erreur d'execution sur le fichier : %s ", "Run Time Error in file : %s "},
        {20, "Ligne %d/%d", "Line %d/%d"},
        {21, "Modifié", "Modified"},
        {22, "%s %s - ligne %d : %s [%d/%d]", "%s %s - line %d : %s [%d/%d]"},
        {23, "Erreur(s) dans le fichier : %s.\nOuvrir ce fichier?", "Error(s) in file : %s.\nOpen this file?"},
        {24, "Sans-Titre", "Untitled"},
        {25, "Aide sur : %s", "Help on : %s"},
        {26, "Le fichier %s a été créé", "Printer Error. Check the driver."},
        {27, "Compilation", "Build"},
        {28, "Répertoire", "Path"},
        {29, "Erreur lors de l'exécution du programme !", "Run time error!"},
        {30, "%s - page %d/%d", "%s - page %d of %d"},
        {31, "Vous devez arrêter le processus de débogage en cours.", "You must stop the current process."},
        {32, "Processus en cours", "Movalt Process is still running"},
        {33, "Ajouter un Espion", "Add a spy"},
        {34, "Marque Page", "Bookmark"},
        {35, "Clé de cryptage", "Key Code"},
        {36, "Impossible d'importer le programme", "Unable to import this Movalt script"},
        {37, "Programme Movalt |*.kqx", "KQX Script File|*.kqx"},
        {38, "Fenêtre %d", "Output Window %d"},
        {39, "Fenêtre Trace", "Trace Window"},
        {40, "Plus de mémoire ou de ressources!", "Out of memory !"},
        {41, "Erreur sur le fichier programme", "Bad File Format"},
        {42, "Panelwright Introuvable", "Panelwright not found"},
        {43, "Erreur sur le répertoire!", "Path not found!"},
        {44, "Fichier Projet|*.kzp", "Project File|*.kzp"},
        {45, "Le fichier d'aide %s est introuvable.\nSouhaitez vous le rechercher vous-même?", "Help File <%s> not found.\nWould you like to search this file?"},
        {46, "Fichier d'aide introuvable", "Help File not found"},
        {47, "Fichier d'aide (*%s)|*%s", "Help File (*%s)|*%s"},
        {48, "Aucun code disponible", "No code available"},
        {49, "%s:%s - ligne %d", "%s:%s - line %d"},
        {50, "%s - ligne %d", "%s - line %d"},
        {51, "Erreurs", "Errors"},
        {52, "Fonctions", "Functions"},
        {53, "Point d'arrêt", "Break Points"},
        {54, "Marque page", "Bookmarks"},
        {55, "Espions", "Spies"},
        {56, "????", "????"},
};

class LanguageGuard {
public:
    ~LanguageGuard() { _set_lang(0); }
};

}  // namespace

TEST(Messages, EveryTextInBothLanguages)
{
    LanguageGuard guard;
    ASSERT_EQ(std::size(entries), static_cast<size_t>(movalt::engine::messageCount));
    for (const Entry& entry : entries) {
        _set_lang(0);
        EXPECT_STREQ(_get_string(entry.n), entry.french) << entry.n;
        _set_lang(1);
        EXPECT_STREQ(_get_string(entry.n), entry.english) << entry.n;
    }
}

TEST(Messages, TheEngineStartsInFrenchAndOtherLanguagesReadAsFrench)
{
    LanguageGuard guard;
    EXPECT_EQ(_get_lang(), 0);
    _set_lang(2);
    EXPECT_EQ(_get_lang(), 2);
    EXPECT_STREQ(_get_string(0), "Aller a la ligne ...");
    _set_lang(-1);
    EXPECT_STREQ(_get_string(24), "Sans-Titre");
    EXPECT_EQ(_GetHost(), 0);
}

TEST(Messages, NumbersOutsideTheTableGiveThePlaceholder)
{
    LanguageGuard guard;
    for (int n : {-1, 57, 1000, -2147483647 - 1}) EXPECT_STREQ(_get_string(n), "????") << n;
}
