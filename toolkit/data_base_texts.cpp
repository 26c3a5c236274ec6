/*
 * Builds the strings of the data-file browser in English or French. The language is asked for at
 * each call and not stored, so a string already handed out keeps its language until the caller
 * builds it again. Small helpers make the date, size and read-only mark, and the file label and
 * information line are put together from them. The remaining texts are printf formats, whose two
 * language versions must take the same arguments in the same order.
 */
#include "toolkit/data_base_texts.h"

#include <array>

#include "data/printf_text.h"
#include "toolkit/file_lang.h"

namespace movalt::toolkit {

using data::printfText;

namespace {

// Both tables are indexed by the number of a DataBaseText entry. Their order and length must
// follow that enum, so a new entry has to go into the enum and both tables at the same place.
constexpr std::array<const char*, 9> frenchTexts = {
    "Liste des fichiers de données", "Attention", "Erreur", "Nouveau", "Constuire", "Ouvrir", "Détruire",
    "Inspecter", "Répertoire",
};
constexpr std::array<const char*, 9> englishTexts = {
    "Data File List", "Warning", "Error", "New", "Build", "Open", "Delete", "Inspect", "Folder",
};

// The modification date as the browser writes it: month first in English, day first in French.
std::string dateText(std::time_t time)
{
    // If the time cannot be converted, these zeros stay and the date reads 00/00/0000.
    int day = 0, month = 0, year = 0;
    std::tm parts{};
    if (localtime_r(&time, &parts)) {
        day = parts.tm_mday;
        // tm_mon counts from 0 and tm_year from 1900: month 2, day 4, year 121 gives 03/04/2021 in
        // English and 04/03/2021 in French.
        month = parts.tm_mon + 1;
        year = parts.tm_year + 1900;
    }
    const bool english = fileLangEnglish();
    return printfText("%02d/%02d/%04d", english ? month : day, english ? day : month, year);
}

// The size in whole kilobytes, rounded down.
std::string sizeText(int64_t size)
{
    // The division drops the remainder: 1023 bytes show as 0 and 2047 as 1. The cast matches %ld,
    // since int64_t is not long on every platform.
    return printfText(fileLangEnglish() ? "[%ld Kb]" : "[%ld Ko]", static_cast<long>(size / 1024));
}

std::string readOnlyMark(const FileFacts& facts)
{
    return facts.readOnly ? " [r]" : "";
}

}  // namespace

std::string dataBaseText(DataBaseText entry)
{
    // The index is not checked, so entry must be one of the nine enumerators.
    const auto index = static_cast<size_t>(entry);
    return fileLangEnglish() ? englishTexts[index] : frenchTexts[index];
}

std::string fileLabel(std::string_view name, const FileFacts& facts, bool management)
{
    std::string label(name);
    if (management) return label;
    // In English a read-only file of 12288 bytes reads "walk.c3d - {03/04/2021} [12 Kb] [r]".
    return label + " - {" + dateText(facts.modified) + "} " + sizeText(facts.size) + readOnlyMark(facts);
}

std::string fileDateText(const FileFacts& facts)
{
    return dateText(facts.modified) + " " + sizeText(facts.size) + readOnlyMark(facts);
}

std::string countingCaption(int64_t files, double totalKb, int32_t found)
{
    const std::string caption = dataBaseText(DataBaseText::Caption);
    const bool english = fileLangEnglish();
    // The total comes in kilobytes, so 3481.6 is shown as 3.4. The word for files brings its own
    // leading blank, which makes two blanks after the number.
    std::string text = printfText(english ? "%s - %ld %s (%.1f Mb)" : "%s - %ld %s (%.1f Mo)", caption.c_str(),
                                  static_cast<long>(files), english ? " Files" : " Fichiers", totalKb / 1024);
    // Zero or a negative count adds nothing to the caption.
    if (found > 0) text += printfText(" -[%d]", found);
    return text;
}

std::string filesFoundText(int32_t found)
{
    return printfText(fileLangEnglish() ? "%d files found" : "Nombre de fichiers trouvés : %d", found);
}

std::string folderInfoText(int64_t files, std::string_view mask, double sizeKb)
{
    // A string_view need not end in a null character, which %s requires, so the text is copied
    // first; the functions below do the same with their paths.
    const std::string maskText(mask);
    return printfText(fileLangEnglish() ? "%ld files (%s) , %.1f Mb" : "%ld fichiers (%s) , %.1f Mo",
                      static_cast<long>(files), maskText.c_str(), sizeKb / 1024);
}

std::string c3dCountsText(const C3DCounts& c)
{
    const bool english = fileLangEnglish();
    // Without analog channels the force plates are left out too, whatever their count. Rates are
    // rounded to whole hertz, so 59.94 shows as 60.
    if (c.analogChannels > 0)
        return printfText(english ? "%d frames , %d markers, %.0f Hz - %d analog channels, %.0f Hz - %d force plates"
                                  : "%d images , %d marqueurs, %.0f Hz - %d voies analogiques, %.0f Hz - %d PF",
                          c.frames, c.markers, c.pointRate, c.analogChannels, c.analogRate, c.forcePlates);
    return printfText(english ? "%d frames , %d markers, %.0f Hz" : "%d images , %d marqueurs, %.0f Hz", c.frames,
                      c.markers, c.pointRate);
}

std::string trialCountsText(int32_t frames, int32_t markers, double rate)
{
    return printfText(fileLangEnglish() ? "%d frames , %d markers,  %.0f Hz" : "%d images , %d marqueurs, %.0f Hz",
                      frames, markers, rate);
}

std::string fileExistsText(std::string_view path)
{
    const std::string p(path);
    return printfText(fileLangEnglish() ? "File %s already exists!" : "Le  fichier %s existe déjà.", p.c_str());
}

std::string renameQuestion(std::string_view from, std::string_view to)
{
    const std::string a(from), b(to);
    return printfText(fileLangEnglish() ? "Rename %s to %s" : "Renomer le fichier %s en %s", a.c_str(), b.c_str());
}

std::string renameErrorText(std::string_view path)
{
    const std::string p(path);
    return printfText(fileLangEnglish() ? "Error renaming %s" : "Erreur sur le fichier %s", p.c_str());
}

std::string deleteQuestion(std::string_view path)
{
    const std::string p(path);
    return printfText(fileLangEnglish() ? "Delete %s" : "Détuire le fichier %s", p.c_str());
}

std::string deleteErrorText(std::string_view path)
{
    const std::string p(path);
    return printfText(fileLangEnglish() ? "Error deleting %s" : "Impossible de détruire le fichier %s", p.c_str());
}

std::string cannotReadText(std::string_view path)
{
    const std::string p(path);
    return printfText(fileLangEnglish() ? "Cannot read %s" : "Impossible de lire %s", p.c_str());
}

}  // namespace movalt::toolkit
