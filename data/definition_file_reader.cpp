#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/definition_lines.h"
#include "data/line_reader.h"
#include "data/number_text.h"
#include "data/trial_paths.h"
#include "platform/text.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;
using movalt::data::KeyedLine;

namespace {

// The definition file of a trial, read line by line.
class DefinitionFile {
public:
    explicit DefinitionFile(const std::string& trialPath)
        : name_(movalt::data::companionFile(TDataFile::DefinitionFileName(trialPath))),
          in_(movalt::data::openFile(name_.c_str(), "rb"))
    {
    }

    bool opened() const { return in_ != nullptr; }
    // Calls apply for every keyed line; false when a line is too long to be one of its lines (the
    // trial's message then says so) or the file cannot be read.
    bool forEach(TDataFile& trial, const std::function<void(const KeyedLine&)>& apply)
    {
        if (!in_) return false;
        movalt::data::LineReader reader(in_.get());
        std::string_view line;
        KeyedLine keyed;
        while (reader.next(line))
            if (movalt::data::splitKeyedLine(line, keyed)) apply(keyed);
        if (reader.tooLong()) {
            trial.message = dataFileMessage(DataFileText::lineTooLong, static_cast<long>(reader.lineNumber() + 1),
                                             name_.c_str(), static_cast<long>(reader.maxLineBytes()));
            return false;
        }
        return !reader.readError();
    }

private:
    std::string name_;
    movalt::data::CFile in_;
};

// The numbers of a force-plate line, or fewer than wanted when the line does not hold them.
std::vector<double> numbersOf(std::string_view value, size_t wanted)
{
    std::vector<double> numbers;
    for (const std::string_view piece : movalt::data::pieces(value, " \t")) {
        if (numbers.size() == wanted) break;
        bool parsed = false;
        const double number = movalt::data::leadingReal(piece, &parsed);
        if (!parsed) break;
        numbers.push_back(number);
    }
    return numbers;
}

void addEvent(TDataFile& trial, std::string_view value)
{
    if (value.empty()) return;
    const movalt::data::EventValue event = movalt::data::parseEventValue(value);
    if (movalt::platform::equalsNoCase(event.text, "SYNCHRO")) trial.synchroFrame = event.frame;
    trial.AddEvent(event.frame, event.text.c_str());
}

bool storeModelName(TDataFile& trial, std::string_view key, std::string_view value)
{
    std::string* names[] = {&trial.preScriptName, &trial.modelName, &trial.jointName, &trial.inertiaName,
                            &trial.postScriptName};
    static constexpr std::string_view keys[] = {"#L", "#B", "#J", "#N", "#G"};
    for (size_t i = 0; i < std::size(keys); ++i)
        if (key == keys[i]) {
            *names[i] = value;
            return true;
        }
    return false;
}

// The force plates of an analog definition file (keys "#F.."), plates counted from 1 up to 8.
class PlateLines {
public:
    explicit PlateLines(TDataFile& trial) : trial_(trial) {}

    bool apply(const KeyedLine& line)
    {
        const std::string_view key = line.key;
        if (key == "#FP") {
            const int32_t count = movalt::data::leadingInteger(line.value);
            if (count >= 0 && count <= TC3DData::mostPlates) trial_.plateCount = count;
        } else if (key == "#FZ") {
            trial_.zeroFirst = movalt::data::leadingInteger(line.value);
        } else if (key == "#FR") {
            trial_.zeroLast = movalt::data::leadingInteger(line.value);
        } else if (key == "#Fo") {
            const std::vector<double> n = numbersOf(line.value, 4);
            if (n.size() == 4 && room(n[0]))
                for (size_t k = 0; k < 3; ++k) trial_.origins[plate(n[0])][k] = static_cast<float>(n[1 + k]);
        } else if (key == "#Fp") {
            const std::vector<double> n = numbersOf(line.value, 13);
            if (n.size() == 13 && room(n[0]))
                for (size_t k = 0; k < 12; ++k) trial_.corners[plate(n[0])][k] = static_cast<float>(n[1 + k]);
        } else if (key == "#Fc") {
            const std::vector<double> n = numbersOf(line.value, 10);
            if (n.size() < 2 || !room(n[0])) return true;
            const auto type = static_cast<int32_t>(n[1]);
            const size_t used = type == 3 ? 8 : 6;
            if (n.size() < 2 + used) return true;
            trial_.plateTypes[plate(n[0])] = type;
            std::vector<int32_t>& channels = trial_.channels[plate(n[0])];
            channels.clear();
            for (size_t k = 0; k < used; ++k) channels.push_back(static_cast<int32_t>(n[2 + k]));
        } else {
            return false;
        }
        return true;
    }

    // Every plate field holds as many plates as the count says.
    void finish() { trial_.setPlateCount(trial_.plateCount); }

private:
    static constexpr int32_t mostNumbered = 8;

    static size_t plate(double number) { return static_cast<size_t>(number) - 1; }
    // Plate fields with room for that plate, the count unchanged until "#FP" or the end says.
    bool room(double number)
    {
        if (!(number >= 1 && number <= mostNumbered)) return false;
        const size_t needed = plate(number) + 1;
        if (trial_.plateTypes.size() < needed) {
            trial_.corners.resize(needed);
            trial_.origins.resize(needed);
            trial_.channels.resize(needed);
            trial_.plateTypes.resize(needed);
            trial_.calibrationIndex.resize(needed, -1);
        }
        return true;
    }

    TDataFile& trial_;
};

}  // namespace

bool TDataFile::ReadDfn(const char* file, bool forAnalog, int32_t channelCount)
{
    if (!points || !file) return false;
    const std::string trialPath = file;
    if (dimension > points->cols) dimension = points->cols;
    flagI = false;
    const auto markerCount = [&] { return points->cols / std::max(dimension, 1); };
    const int32_t labelCount = forAnalog ? (analog ? analog->cols : channelCount) : markerCount();
    (forAnalog ? analogLabels : pointLabels) =
        movalt::data::numberedLabels(forAnalog ? DataFileText::channelLabel : DataFileText::markerLabel, labelCount);

    DefinitionFile definition(trialPath);
    if (!definition.opened()) return false;
    if (!forAnalog) {
        events = std::make_unique<TNameList>();
        eventCount = 0;
    }
    PlateLines plates(*this);
    const bool read = definition.forEach(*this, [&](const KeyedLine& line) {
        const std::string_view key = line.key;
        const std::string_view value = line.value;
        if (key == "#P") {
            const double period = value.empty() ? 20.0 : movalt::data::leadingReal(value);
            if (period > 0.0 && std::isfinite(static_cast<float>(period)))
                (forAnalog ? analogPeriod : framePeriod) = static_cast<float>(period);
        } else if (key == "#D") {
            separator = static_cast<char>(movalt::data::leadingInteger(value) & 0xFF);
        } else if (key == "#I") {
            flagI = movalt::data::leadingInteger(value) != 0;
        } else if (const int32_t n = movalt::data::labelNumber(key); n > 0) {
            const int32_t count = forAnalog ? (analog ? analog->cols : channelCount) : markerCount();
            if (n <= count) InsertInList(std::string(value).c_str(), n - 1, (forAnalog ? analogLabels : pointLabels).get());
        } else if (forAnalog) {
            plates.apply(line);
        } else if (key == "#X") {
            missing = static_cast<float>(movalt::data::leadingReal(value));
        } else if (key == "#R") {
            const int32_t values = movalt::data::leadingInteger(value);
            if (values >= 1 && values <= 9) dimension = std::min(values, points->cols);
        } else if (key == "#S") {
            linkText = value;
        } else if (key == "#E") {
            addEvent(*this, value);
        } else if (key == "#V") {
            const std::vector<std::string_view> parts = movalt::data::pieces(value, ",");
            if (!parts.empty()) {
                videoFileName = parts[0];
                if (videoFileName.size() >= 2 && videoFileName[1] == ';') videoFileName[1] = ':';
            }
            for (size_t k = 1; k < std::min<size_t>(parts.size(), 3); ++k) {
                bool parsed = false;
                const int32_t number = movalt::data::leadingInteger(parts[k], &parsed);
                if (parsed) videoValues[k - 1] = number;
            }
        } else if (key == "#C") {
            formatText = value;
        } else {
            storeModelName(*this, key, value);
        }
    });
    if (forAnalog) plates.finish();
    return read;
}

bool TDataFile::ReadInfoFromDfn(const char* file, bool withEvents, bool withLinks, bool withModelNames)
{
    if (!points || !file) return false;
    const std::string trialPath = file;
    // The events of a trial are replaced only by a definition file that holds events: one written
    // beside it by an export without events must not take those of a C3D file away.
    std::vector<std::string> eventValues;
    DefinitionFile(trialPath).forEach(*this, [&](const KeyedLine& line) {
        if (line.key == "#E" && !line.value.empty())
            eventValues.emplace_back(line.value);
        else if (line.key == "#S" && withLinks)
            linkText = line.value;
        else if (withModelNames)
            storeModelName(*this, line.key, line.value);
    });
    if (withEvents && !eventValues.empty()) {
        events = std::make_unique<TNameList>();
        eventCount = 0;
        for (const std::string& value : eventValues) addEvent(*this, value);
    }
    return true;
}

bool TDataFile::GetAnalogDfnName(const char* file, std::string& out)
{
    out.clear();
    if (!points || !file) return false;
    if (dimension > points->cols) dimension = points->cols;
    const std::string trialPath = file;
    const std::string definition = DefinitionFileName(trialPath);
    const std::string folder = movalt::data::splitTrialPath(trialPath).folder;
    DefinitionFile(trialPath).forEach(*this, [&](const KeyedLine& line) {
        if (line.key != "#A" || line.value.empty()) return;
        if (movalt::data::staysInFolder(line.value))
            out = folder + std::string(line.value);
        else
            message = dataFileMessage(DataFileText::outsideFolder, definition.c_str(), std::string(line.value).c_str());
    });
    return !out.empty();
}
