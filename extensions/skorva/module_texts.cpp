/*
 * Looks up one of five captions by the enumerator's value in the table of the user's language,
 * which is asked of the platform on every call.
 */
#include "extensions/skorva/module_texts.h"

#include <cstddef>

#include "platform/language.h"

namespace movalt::skorva {

const char* moduleText(ModuleText text)
{
    // Both tables follow the order of ModuleText: Next is 2 and gives "&Next >" here.
    static const char* const english[] = {"Select a folder", "< &Previous", "&Next >", "&Finish", "&Cancel"};
    static const char* const french[] = {"Sélectionner un répertoire", "< &Précédent", "&Suivant >", "&Terminer",
                                         "Annuler"};
    const auto i = static_cast<size_t>(text);
    return platform::isFrenchLangId(platform::userDefaultLangId()) ? french[i] : english[i];
}

}  // namespace movalt::skorva
