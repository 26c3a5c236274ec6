#include "data/c3d_texts.h"

#include <array>

#include "platform/language.h"

namespace movalt::data {

namespace {

struct Entry {
    const char* french;
    const char* english;
};

constexpr std::array<Entry, 15> texts{{
    {"Cible #%d", "Marker #%d "},
    {"Voie %d", "Channel %d"},
    {"Frequence en Hz ", "Frequency (Hz) "},
    {"Erreur C3D : Processeur inconnu", "Internal C3D Error : Processor Type Error"},
    {"Le fichier <%s> est vide !!!.", "File <%s> is empty !!!."},
    {"Erreur sur le fichier C3D (Erreur de localisation des données)", "Internal C3D Error (Data Offset Error)"},
    {"Lecture de l'image %ld", "Reading Frame %ld"},
    {"Plus de mémoire", "Out of memory"},
    {"", ""},
    {"Le fichier <%s> est tronqué.", "File <%s> is truncated."},
    {"Section des paramètres endommagée dans <%s> à l'octet %ld.", "Damaged parameter section in <%s> at byte %ld."},
    {"Trop grand pour un fichier C3D : %s = %ld (au plus %ld).", "Too large for a C3D file: %s = %ld (at most %ld)."},
    {"Impossible d'écrire <%s> : %s", "Cannot write <%s>: %s"},
    {"Paramètre impossible dans <%s> : %s = %ld.", "Impossible parameter in <%s>: %s = %ld."},
    {"Les données analogiques de <%s> ne correspondent pas à sa taille : l'en-tête donne %ld valeurs par image "
     "à %ld échantillons, ANALOG:USED %ld voies (fichier endommagé ou tronqué).",
     "The analog data of <%s> do not fit its size: the header gives %ld values per frame at %ld samples, "
     "ANALOG:USED %ld channels (the file is damaged or truncated)."},
}};

}  // namespace

const char* c3dText(C3DText text)
{
    const Entry& entry = texts[static_cast<size_t>(text)];
    return platform::isFrenchLangId(platform::userDefaultLangId()) ? entry.french : entry.english;
}

}  // namespace movalt::data
