#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/definition_lines.h"
#include "data/line_reader.h"
#include "data/name_trim.h"
#include "data/number_text.h"
#include "data/printf_text.h"
#include "data/trial_paths.h"
#include "platform/text.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

namespace {

enum class LinesRead { read, cannotOpen, broken };

// The non-empty lines of a marker-link file, trimmed. A line too long to be one of its lines
// breaks the file, and the trial's message says so.
LinesRead readLines(TDataFile& trial, const char* file, std::vector<std::string>& lines)
{
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return LinesRead::cannotOpen;
    movalt::data::LineReader reader(in.get());
    std::string_view line;
    while (reader.next(line))
        if (const std::string_view text = movalt::data::trimName(line); !text.empty()) lines.emplace_back(text);
    if (reader.tooLong())
        trial.message = dataFileMessage(DataFileText::lineTooLong, static_cast<long>(reader.lineNumber() + 1), file,
                                        static_cast<long>(reader.maxLineBytes()));
    return reader.tooLong() || reader.readError() ? LinesRead::broken : LinesRead::read;
}

// A name line holds the name up to its first TAB or space (a description may follow).
std::string nameOfLine(std::string_view line)
{
    return std::string(line.substr(0, line.find_first_of("\t ")));
}

// Where the markers go when the trial takes a file's order: entry i is the marker that becomes
// marker i. The markers named take the places the file gives them, the others follow in their
// own order; a marker named twice keeps its first place.
class MarkerOrder {
public:
    explicit MarkerOrder(int32_t markers) : table_(static_cast<size_t>(markers), -1), named_(table_.size()) {}

    // The marker takes place (a place past the markers is lost); false when it was named before.
    bool name(int32_t marker, size_t place)
    {
        if (marker < 0 || named_[static_cast<size_t>(marker)]) return false;
        named_[static_cast<size_t>(marker)] = true;
        ++namedCount_;
        if (place < table_.size()) table_[place] = marker;
        return true;
    }
    size_t namedCount() const { return namedCount_; }
    void placeOthers()
    {
        size_t place = namedCount_;
        for (size_t m = 0; m < named_.size(); ++m)
            if (!named_[m] && place < table_.size()) table_[place++] = static_cast<int32_t>(m);
    }
    // The table names every marker exactly once: the trial can take it without losing one.
    bool complete() const
    {
        std::vector<bool> seen(table_.size());
        for (const int32_t marker : table_) {
            if (marker < 0 || seen[static_cast<size_t>(marker)]) return false;
            seen[static_cast<size_t>(marker)] = true;
        }
        return !table_.empty();
    }
    // The new number (from 1) of a marker, or 0.
    int32_t newNumber(int32_t marker) const
    {
        const auto it = std::find(table_.begin(), table_.end(), marker);
        return it == table_.end() ? 0 : static_cast<int32_t>(it - table_.begin()) + 1;
    }
    const std::vector<int32_t>& table() const { return table_; }

private:
    std::vector<int32_t> table_;
    std::vector<bool> named_;
    size_t namedCount_ = 0;
};

// Segments of marker numbers, joined into a link text.
class LinkBuilder {
public:
    void add(const std::vector<int32_t>& numbers)
    {
        if (numbers.empty()) return;
        if (!text_.empty()) text_ += ',';
        for (size_t i = 0; i < numbers.size(); ++i) text_ += (i == 0 ? "" : "-") + std::to_string(numbers[i]);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

size_t findSection(const std::vector<std::string>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (movalt::platform::equalsNoCase(lines[i], section)) return i;
    return lines.size();
}

// The lines of a form-2 or form-3 file and the index of the line after its section header (the
// "[Autolabel]" section unless one is named); nothing, with the trial's message set, when the file
// cannot be read or lacks the section.
std::optional<size_t> readSection(TDataFile& trial, const char* file, const char* section, const char* form,
                                  std::vector<std::string>& lines, std::string& wanted)
{
    if (const LinesRead read = readLines(trial, file, lines); read != LinesRead::read) {
        if (read == LinesRead::cannotOpen) trial.message = movalt::data::printfText("Unable to open %s file", form);
        return std::nullopt;
    }
    wanted = section ? section : "[Autolabel]";
    const size_t header = findSection(lines, wanted);
    if (header == lines.size()) {
        trial.message = movalt::data::printfText("Unable to find section %s", wanted.c_str());
        return std::nullopt;
    }
    return header + 1;
}

bool isNameLine(std::string_view line)
{
    return line.find_first_of(",=[") == std::string_view::npos;
}

// The link lines of a form-2 section from line i on: each a chain of the markers named, closed
// when it names three or more. lookup gives a name's marker (or -1).
template <typename Lookup>
void readChains(const std::vector<std::string>& lines, size_t i, bool autolabel, Lookup lookup, const MarkerOrder* order,
                LinkBuilder& links, LinkBuilder* reordered)
{
    for (; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.find('[') != std::string_view::npos) return;
        if (const size_t equals = line.find('='); equals != std::string_view::npos) {
            if (!autolabel) return;
            line.remove_prefix(equals + 1);
        }
        const std::vector<std::string_view> names = movalt::data::pieces(line, ",");
        if (names.size() < 2) continue;
        const int32_t first = lookup(names[0]);
        if (first < 0) continue;
        std::vector<int32_t> chain{first};
        for (size_t k = 1; k < names.size(); ++k)
            if (const int32_t marker = lookup(names[k]); marker >= 0) chain.push_back(marker);
        if (names.size() >= 3) chain.push_back(first);
        std::vector<int32_t> numbers;
        for (const int32_t marker : chain) numbers.push_back(marker + 1);
        links.add(numbers);
        if (!reordered || !order) continue;
        numbers.clear();
        for (const int32_t marker : chain)
            if (const int32_t number = order->newNumber(marker); number > 0) numbers.push_back(number);
        reordered->add(numbers);
    }
}

}  // namespace

int32_t TDataFile::MKRFile(const char* file)
{
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return -1;
    movalt::data::LineReader reader(in.get());
    std::string_view line;
    while (reader.next(line)) {
        const std::string_view text = movalt::data::trimName(line);
        if (text.empty()) continue;
        if (movalt::platform::equalsNoCase(text, "!MKR#2")) return 2;
        if (movalt::platform::equalsNoCase(text, "!MKR#1")) return 1;
        return 0;
    }
    return -1;
}

bool TDataFile::ReadMkrFile(const char* file, const char* section)
{
    message.clear();
    const std::string name = file ? std::string(file) : movalt::data::companionFile(movalt::data::withExtension(path, ".mkr"));
    switch (MKRFile(name.c_str())) {
    case 1: return ReadMkr1(name.c_str(), true);
    case 2: break;
    default: return false;
    }
    const std::string wanted = section ? section : "[Autolabel]";
    if (usesPrefixes && GetNbSubjects() >= 2 && ListCount(subjectNames.get()) > 0)
        return ReadMkr3(name.c_str(), wanted.c_str());
    return ReadMkr2(name.c_str(), wanted.c_str());
}

bool TDataFile::ReadMkr1(const char* file, bool remember)
{
    if (!file) return false;
    if (markerLinkFileName.empty() || remember) markerLinkFileName = file;
    std::vector<std::string> lines;
    if (readLines(*this, markerLinkFileName.c_str(), lines) != LinesRead::read) return false;
    size_t i = findSection(lines, "!MKR#1");
    if (i + 1 >= lines.size()) return false;
    const int32_t count = movalt::data::leadingInteger(lines[++i]);
    if (count <= 0) return false;
    ++i;

    MarkerOrder order(GetNbMarkers());
    for (int32_t j = 0; j < count; ++j, ++i) {
        if (i >= lines.size()) return false;
        order.name(GetNameOrder(nameOfLine(lines[i]).c_str()), static_cast<size_t>(j));
    }
    order.placeOthers();
    const bool reorder = reorderMarkers && order.complete();
    if (i >= lines.size()) return false;
    const int32_t linkCount = movalt::data::leadingInteger(lines[i++]);

    LinkBuilder links;
    LinkBuilder reordered;
    for (int32_t k = 0; k < linkCount && i < lines.size(); ++k, ++i) {
        const std::vector<std::string_view> names = movalt::data::pieces(lines[i], ",");
        if (names.empty() || names.size() > 2) continue;
        std::vector<int32_t> markers;
        for (const std::string_view name : names) markers.push_back(GetNameOrder(std::string(name).c_str()));
        if (std::find(markers.begin(), markers.end(), -1) != markers.end()) continue;
        std::vector<int32_t> numbers;
        std::vector<int32_t> newNumbers;
        for (const int32_t marker : markers) {
            numbers.push_back(marker + 1);
            newNumbers.push_back(order.newNumber(marker));
        }
        links.add(numbers);
        if (reorder) reordered.add(newNumbers);
    }
    if (!links.text().empty()) linkText = links.text();
    if (reorder && points) {
        ReorderMarkers(order.table());
        if (!reordered.text().empty()) linkText = reordered.text();
    }
    return true;
}

bool TDataFile::ReadMkr2(const char* file, const char* section)
{
    std::vector<std::string> lines;
    std::string wanted;
    const std::optional<size_t> start = readSection(*this, file, section, "mkr#2", lines, wanted);
    if (!start) return false;
    size_t i = *start;
    const int32_t markers = GetNbMarkers();
    MarkerOrder order(markers);
    for (; i < lines.size() && isNameLine(lines[i]) && order.namedCount() < static_cast<size_t>(markers); ++i) {
        const std::string name = nameOfLine(lines[i]);
        if (!name.starts_with('#')) order.name(GetNameOrder(name.c_str()), order.namedCount());
    }
    order.placeOthers();
    const bool reorder = reorderMarkers && order.complete();

    LinkBuilder links;
    LinkBuilder reordered;
    const auto lookup = [&](std::string_view name) { return GetNameOrder(std::string(name).c_str()); };
    readChains(lines, i, movalt::platform::equalsNoCase(wanted, "[Autolabel]"), lookup, &order, links,
               reorder ? &reordered : nullptr);
    if (!links.text().empty()) linkText = links.text();
    if (reorder && points) {
        ReorderMarkers(order.table());
        if (!reordered.text().empty()) linkText = reordered.text();
    }
    return true;
}

bool TDataFile::ReadMkr3(const char* file, const char* section)
{
    if (GetNbSubjects() < 2 || ListCount(subjectNames.get()) == 0) return false;
    std::vector<std::string> lines;
    std::string wanted;
    const std::optional<size_t> start = readSection(*this, file, section, "mkr#3", lines, wanted);
    if (!start) return false;
    size_t i = *start;
    // The names of one subject are passed over: the links are made once per subject.
    for (int32_t names = 0; i < lines.size() && isNameLine(lines[i]) && names < GetNbMarkers(); ++i)
        if (!lines[i].starts_with('#')) ++names;

    LinkBuilder links;
    for (const TEvent& subject : *subjectNames) {
        const auto lookup = [&](std::string_view name) {
            return GetNameOrder((std::string(subject.text) + ":" + std::string(name)).c_str());
        };
        readChains(lines, i, movalt::platform::equalsNoCase(wanted, "[Autolabel]"), lookup, nullptr, links, nullptr);
    }
    if (!links.text().empty()) linkText = links.text();
    return true;
}

bool TDataFile::ResetMkrFile()
{
    if (markerLinkFileName.empty()) return false;
    const std::string stored = markerLinkFileName;
    ReadMkr1(stored.c_str(), false);
    return true;
}

bool TDataFile::ReadMkrPath(const char* folder)
{
    std::error_code error;
    const std::filesystem::path where =
        std::filesystem::absolute(folder && *folder ? std::filesystem::path(folder) : std::filesystem::path("."), error);
    if (error) return false;
    // Scripts find the trial's folder current after opening it, as they always have; the files
    // are found by their full names whether or not that worked.
    if (folder && *folder) std::filesystem::current_path(where, error);
    std::vector<std::string> found;
    std::filesystem::directory_iterator entries(where, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& file = entries->path();
        if (movalt::platform::equalsNoCase(file.extension().string(), ".mkr") && entries->is_regular_file(error))
            found.push_back(file.filename().string());
    }
    if (found.empty()) return false;
    std::sort(found.begin(), found.end());
    return ReadMkrFile((where / found.front()).string().c_str(), nullptr);
}
