#include "data/data_file_texts.h"

#include <array>
#include <cstdio>

#include "platform/language.h"

namespace movalt::data {

namespace {

struct Entry {
    const char* french;
    const char* english;
};

constexpr std::array<Entry, 19> texts{{
    {"Marqueur #%d", "Marker #%d"},
    {"Voie %d", "Channel %d"},
    {"Frequence en Hz ", "Frequency (Hz) "},
    {"Erreur de lecture sur <%s>", "Error reading %s "},
    {"", ""},
    {"La ligne %ld de <%s> dépasse %ld octets.", "Line %ld of <%s> is longer than %ld bytes."},
    {"Le fichier <%s> est plus court que ne l'annonce son en-tête.", "File <%s> is shorter than its header says."},
    {"Fréquence impossible dans <%s> : %s", "Impossible frequency in <%s>: %s"},
    {"Taille impossible dans <%s> : %s = %ld.", "Impossible size in <%s>: %s = %ld."},
    {"Impossible d'écrire <%s> : %s", "Cannot write <%s>: %s"},
    {"<%s> désigne un fichier hors du dossier de l'essai : %s", "<%s> names a file outside the trial's folder: %s"},
    {"Rien à écrire dans <%s> : l'essai n'a pas de points.", "Nothing to write to <%s>: the trial has no points."},
    {"Trop de colonnes pour <%s> : %ld (au plus %ld).", "Too many columns for <%s>: %ld (at most %ld)."},
    {"<%s> n'est pas un fichier TRT.", "<%s> is not a TRT file."},
    {"Plus de mémoire pour <%s>", "Out of memory for <%s>"},
    {"Fréquence impossible pour un nouvel essai : %s", "Impossible frequency for a new trial: %s"},
    {"Taille impossible pour un nouvel essai : %s = %ld.", "Impossible size for a new trial: %s = %ld."},
    {"Plus de mémoire pour un nouvel essai de %ld marqueurs et %ld images", "Out of memory for a new trial of %ld markers and %ld frames"},
    {"<%s> n'est pas un tableau de nombres : il contient des octets binaires ou aucun nombre.",
     "<%s> is not a table of numbers: it holds binary bytes or no number at all."},
}};

}  // namespace

const char* dataFileText(DataFileText text)
{
    const Entry& entry = texts[static_cast<size_t>(text)];
    return platform::isFrenchLangId(platform::userDefaultLangId()) ? entry.french : entry.english;
}

std::unique_ptr<TNameList> numberedLabels(DataFileText text, int32_t n)
{
    auto list = std::make_unique<TNameList>();
    char label[TEvent::textSize];
    for (int32_t k = 1; k <= n; ++k) {
        std::snprintf(label, sizeof label, dataFileText(text), k);
        list->emplace_back(k, label);
    }
    return list;
}

}  // namespace movalt::data
