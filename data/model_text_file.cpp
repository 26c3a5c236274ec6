#include <string>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/definition_lines.h"
#include "data/line_reader.h"

using movalt::data::DataFileText;

bool TDataFile::ReadModele(const char* file)
{
    if (!points) return false;
    if (dimension == 0) dimension = 1;
    const int32_t markers = GetNbMarkers();
    if (!pointLabels) pointLabels = movalt::data::numberedLabels(DataFileText::markerLabel, markers);
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    movalt::data::LineReader reader(in.get());
    std::string_view line;
    movalt::data::KeyedLine keyed;
    while (reader.next(line)) {
        if (!movalt::data::splitKeyedLine(line, keyed)) continue;
        if (keyed.key == "#S") {
            linkText = keyed.value;
        } else if (const int32_t n = movalt::data::labelNumber(keyed.key); n >= 1 && n <= markers) {
            InsertInList(std::string(keyed.value).c_str(), n - 1, pointLabels.get());
        }
    }
    return !reader.tooLong() && !reader.readError();
}
