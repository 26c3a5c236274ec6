/*
 * Looks up a text by number in one of two parallel tables, chosen by the user's language at each
 * call.
 */
#include "runtime/vantor/shell_texts.h"

#include <array>
#include <cstddef>

#include "platform/language.h"

namespace {

// Both tables share their numbering. Text 1 is a printf format given a code and then a path, so %d
// must stay before %s in either language.
constexpr std::array<const char*, 4> french{
    "Lanceur Movalt",
    "Erreur de chargement [%d] : Impossible d'exécuter le programme\n %s",
    "Erreur  de lancement : Erreur dans le programme !",
    "???",
};
constexpr std::array<const char*, 4> english{
    "Movalt RunTime",
    "Load Error [%d] on \n %s. Unable to run Movalt script",
    "Internal Run Error : Unable to load ZQ Library !",
    "???",
};

// The run-time program speaks French to four of the five French locales (not Luxembourg's).
bool speaksFrench()
{
    switch (movalt::platform::userDefaultLangId()) {
    case 0x040C:
    case 0x080C:
    case 0x0C0C:
    case 0x100C: return true;
    default: return false;
    }
}

}  // namespace

const char* GetShellText(int n)
{
    // Both arrays have 4 entries, so one bound serves for either; -1 and 4 give "".
    if (n < 0 || n >= static_cast<int>(english.size())) return "";
    return (speaksFrench() ? french : english)[static_cast<size_t>(n)];
}
