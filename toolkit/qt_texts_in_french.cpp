#include "toolkit/qt_texts_in_french.h"

#include <cstring>
#include <string_view>

namespace movalt::toolkit {

namespace {

struct QtText {
    std::string_view context;
    std::string_view english;
    std::string_view french;
};

// The texts by Qt's context and English source, as Qt 6 asks for them.
constexpr QtText texts[] = {
    // Standard buttons of button boxes and message boxes.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Enregistrer"},
    {"QPlatformTheme", "Save All", "Tout enregistrer"},
    {"QPlatformTheme", "Open", "Ouvrir"},
    {"QPlatformTheme", "&Yes", "&Oui"},
    {"QPlatformTheme", "Yes to &All", "Oui pour &tout"},
    {"QPlatformTheme", "&No", "&Non"},
    {"QPlatformTheme", "N&o to All", "Non p&our tout"},
    {"QPlatformTheme", "Abort", "Abandonner"},
    {"QPlatformTheme", "Retry", "Recommencer"},
    {"QPlatformTheme", "Ignore", "Ignorer"},
    {"QPlatformTheme", "Close", "Fermer"},
    {"QPlatformTheme", "Cancel", "Annuler"},
    {"QPlatformTheme", "Discard", "Ne pas enregistrer"},
    {"QPlatformTheme", "Help", "Aide"},
    {"QPlatformTheme", "Apply", "Appliquer"},
    {"QPlatformTheme", "Reset", "R\u00e9initialiser"},
    {"QPlatformTheme", "Restore Defaults", "Valeurs par d\u00e9faut"},
    {"QMessageBox", "Show Details...", "Afficher les d\u00e9tails..."},
    {"QMessageBox", "Hide Details...", "Masquer les d\u00e9tails..."},
    // The window menu of a document window.
    {"QMdiSubWindow", "&Restore", "&Restaurer"},
    {"QMdiSubWindow", "&Move", "&D\u00e9placer"},
    {"QMdiSubWindow", "&Size", "&Taille"},
    {"QMdiSubWindow", "Mi&nimize", "R\u00e9d&uire"},
    {"QMdiSubWindow", "Ma&ximize", "Ag&randir"},
    {"QMdiSubWindow", "Stay on &Top", "Toujours au &premier plan"},
    {"QMdiSubWindow", "&Close", "&Fermer"},
};

}  // namespace

QString QtTextsInFrench::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText) return {};
    for (const QtText& text : texts)
        if (text.context == context && text.english == sourceText)
            return QString::fromUtf8(text.french.data(), static_cast<qsizetype>(text.french.size()));
    return {};
}

}  // namespace movalt::toolkit
