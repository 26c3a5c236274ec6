/*
 * Holds the designer's texts in English and French and finds them by their Text number. message()
 * takes the language given or else that of the interface, and messageWith() passes the interface
 * text on to withArgument(), which puts the argument in as plain text and not through printf.
 */
#include "designer/core/messages.h"

namespace movalt::designer {

namespace {

// A pair's place must equal its Text value: LibraryNotCreated is 30 and finds the pair at index
// 30, "Error creating : %s". A pair inserted in the middle would shift all later texts, so the
// enum, this table and kMessageCount have to change together.
constexpr platform::UiText kMessages[kMessageCount] = {
    {"// This procedure is called by  button dialog", "// Cette procédure est appelée par la boite de dialogue "},
    {"// Add button to dialog", "// Ajout d'un bouton"},
    {"// Add check box", "// Ajout d'une case à cocher"},
    {"// Add Group Box", "// Ajout d'un Groupe"},
    {"// Add Radio Button", "// Ajout d'un bouton radio"},
    {"// Add Static Text", "// Ajout d'un texte"},
    {"// Add Edit Text", "// Ajout d'un texte editable"},
    {"// Add Number (integer)", "// Ajout d'un nombre entier"},
    {"// Add Combo Box", "// Ajout d'une boite combo"},
    {"// Ceate a list (samples)", "// Création de la liste (pour l'exemple)"},
    {"// Add List Box", "// Ajout d'une boite de liste"},
    {"// Add Static Frame or Line", "// Ajout d'une décoration"},
    {"// Add Gauge", "// Ajout d'une jauge "},
    {"// Add slider ", "// Ajout d'un curseur "},
    {"// Add link (Url)", "// Ajout d'un lien type Url"},
    {"Value", "Valeur"},
    {"Cancel", "Annuler"},
    {"Movalt Dialog File|*.pnk", "Fichier Dialogue Movalt|*.pnk"},
    {"Not yet ready !", "Pas encore implémenté...Un peu de patience!"},
    {"Dialog Box has chaged. Save changes?", "Voulez vous sauvegarder le fichier dialogue?"},
    {"Warning", "Attention"},
    {"Properties", "Propriétés"},
    {"Properties 2", "Attributs"},
    {"File already exists.\nOverwrite?", "Le fichier %s existe déjà.\nLe ré-écrire ?"},
    {"// Global Variables - Part ", "// Variables Globales de la boite de dialogue - partie "},
    {"// Dialog Id", "// Id de la boite de dialogue"},
    {"// Dialog Transfer buffer (auto size)", "// Buffer de transfert de boite de dialogue"},
    {"// Insert your comments here", "// Insérer vos commentaires ici"},
    {"Movalt File|*.KZH", "Fichiers Movalt|*.KZH"},
    {"%s has been created", "Création de : %s"},
    {"Error creating : %s", "Erreur de création de la bibliothèque : %s"},
    {"Error", "Erreur"},
    {"Out of memory!", "Plus de mémoire ou de ressources!"},
    {"Bad File Format", "Erreur sur le runtime Movalt"},
    {"Run Time not found!", "Runtime Movalt introuvable!"},
    {"Path not found!", "Erreur sur le répertoire!"},
    {"Dialog #%d", "Dialogue %d"},
    {"Error reading <%s>", "Erreur de lecture du fichier <%s>"},
    {"Event", "Evènements"},
    {"????", "????"},
};

}  // namespace

std::string_view message(Text text, Language language)
{
    const int number = static_cast<int>(text);
    // An enum value can be cast from any number, so both ends are checked before it is used as an
    // index; 40 already gives an empty text.
    if (number < 0 || number >= kMessageCount) return {};
    const platform::UiText& pair = kMessages[number];
    return language == Language::English ? pair.english : pair.french;
}

std::string_view message(Text text)
{
    return message(text, platform::interfaceLanguage());
}

std::string withArgument(std::string_view text, std::string_view argument)
{
    std::string result(text);
    // Only one placeholder is replaced, and "%s" is preferred to "%d" wherever they stand: "Dialog
    // #%d" with "3" becomes "Dialog #3". The argument is not searched, so a path that contains
    // "%s" stays whole.
    for (const char* placeholder : {"%s", "%d"}) {
        const size_t at = result.find(placeholder);
        if (at != std::string::npos) return result.replace(at, 2, argument);
    }
    return result;
}

std::string messageWith(Text text, std::string_view argument)
{
    return withArgument(message(text), argument);
}

}  // namespace movalt::designer
