#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "data/c_file.h"
#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/definition_lines.h"
#include "data/line_reader.h"
#include "data/number_text.h"
#include "data/periods.h"
#include "data/trial_paths.h"
#include "platform/text.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

namespace {

using Words = std::vector<std::string_view>;

bool wordIs(const Words& words, size_t i, std::string_view text)
{
    return i < words.size() && movalt::platform::equalsNoCase(words[i], text);
}

// The integer word i, or 0 when there is none, as "%s %d" leaves it.
int32_t integerWord(const Words& words, size_t i)
{
    return i < words.size() ? movalt::data::leadingInteger(words[i]) : 0;
}

// The lines of an MPC, CME or VM file as words, one line held back when a block ends on it.
class WordLines {
public:
    explicit WordLines(std::FILE* file) : reader_(file) {}

    bool next(Words& words)
    {
        if (heldBack_) {
            heldBack_ = false;
        } else {
            std::string_view line;
            if (!reader_.next(line)) return false;
            line_.assign(line);
        }
        words = movalt::data::pieces(line_, " \t");
        return true;
    }
    void holdBack() { heldBack_ = true; }
    bool tooLong() const { return reader_.tooLong(); }

private:
    movalt::data::LineReader reader_;
    std::string line_;
    bool heldBack_ = false;
};

// What the lines before the data say: sizes, sticks (links) and marker names.
struct QualisysHeader {
    int32_t frames = 0;
    bool framesSeen = false;
    int32_t markers = 0;
    std::optional<std::string> links;
    std::vector<std::pair<int32_t, std::string>> names;  // marker number from 1, name
};

// The links of a STICKS block: "STICK 2 a b" and "STICK 3 a b c" lines, joined by ",".
std::string readSticks(WordLines& lines, int32_t count)
{
    std::string links;
    Words words;
    for (int32_t k = 0; k < count && lines.next(words); ++k) {
        if (!wordIs(words, 0, "STICK")) continue;
        const int32_t n = integerWord(words, 1);
        const int32_t a = integerWord(words, 2);
        const int32_t b = integerWord(words, 3);
        const int32_t c = integerWord(words, 4);
        std::string stick;
        if (n == 2 && a != 0 && b != 0) stick = std::to_string(a) + "-" + std::to_string(b);
        if (n == 3 && a != 0 && b != 0 && c != 0) stick = std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c);
        if (stick.empty()) continue;
        if (!links.empty()) links += ',';
        links += stick;
    }
    return links;
}

// The "MARKER k name" lines that follow "MARKERNAMES Y", up to the first other line.
void readMarkerNames(WordLines& lines, QualisysHeader& header)
{
    Words words;
    while (lines.next(words)) {
        if (!wordIs(words, 0, "MARKER")) {
            lines.holdBack();
            return;
        }
        if (words.size() >= 3) header.names.emplace_back(integerWord(words, 1), std::string(words[2]));
    }
}

// Reads the header lines up to the first whose first word is "frames" (held back for the caller),
// or to the end with untilFrames false.
void readHeader(WordLines& lines, QualisysHeader& header, bool untilFrames)
{
    Words words;
    bool markersSeen = false;
    while (lines.next(words)) {
        if (wordIs(words, 0, "FRAMES")) {
            if (!header.framesSeen) header.frames = integerWord(words, 1);
            header.framesSeen = true;
            if (untilFrames) {
                lines.holdBack();
                return;
            }
        } else if (wordIs(words, 0, "MARKERS") && !markersSeen) {
            header.markers = integerWord(words, 1);
            markersSeen = true;
        } else if (wordIs(words, 0, "STICKS") && !header.links) {
            header.links = readSticks(lines, integerWord(words, 1));
        } else if (words.size() == 2 && wordIs(words, 0, "MARKERNAMES") && wordIs(words, 1, "Y")) {
            readMarkerNames(lines, header);
        }
    }
}

// "frames = F markers = M Hz = R".
bool isDataHeader(const Words& words)
{
    return words.size() >= 9 && wordIs(words, 0, "frames") && wordIs(words, 3, "markers") && wordIs(words, 6, "Hz");
}

int64_t fileBytes(std::FILE* file)
{
    struct stat info {};
    return fstat(fileno(file), &info) == 0 ? int64_t{info.st_size} : 0;
}

}  // namespace

bool TDataFile::ReadQualisysFile(const char* file, bool readData)
{
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    points.reset();
    dimension = 3;
    linkText.clear();
    // Each x, y, z of a frame and marker is a line of at least "0 0 0" and its end.
    const int64_t mostSamples = fileBytes(in.get()) / 6;
    const auto makePoints = [&](int32_t frames, int32_t markers) {
        if (frames <= 0 || markers <= 0 || int64_t{frames} * markers > mostSamples)
            return fail(dataFileMessage(DataFileText::badSize, file, "frames x markers",
                                        static_cast<long>(int64_t{frames} * markers)));
        points = std::make_unique<TBMatrice>(frames, markers * 3);
        pointLabels = movalt::data::numberedLabels(DataFileText::markerLabel, markers);
        return true;
    };

    WordLines lines(in.get());
    QualisysHeader header;
    readHeader(lines, header, true);
    if (header.frames != 0 && header.markers != 0) {
        if (!makePoints(header.frames, header.markers)) return false;
        if (header.links) linkText = *header.links;
        for (const auto& [number, name] : header.names)
            if (number >= 1 && number <= header.markers) InsertInList(name.c_str(), number - 1, pointLabels.get());
    }
    framePeriod = 8.333333f;

    Words words;
    if (readData) {
        while (lines.next(words) && !isDataHeader(words)) {
        }
        if (isDataHeader(words)) {
            const int32_t frames = integerWord(words, 2);
            const int32_t markers = integerWord(words, 5);
            const int32_t rate = integerWord(words, 8);
            if (!movalt::data::usableRate(rate))
                return fail(dataFileMessage(DataFileText::badRate, file, std::to_string(rate).c_str()));
            if (!points && !makePoints(frames, markers)) return false;
            framePeriod = 1000.0f / static_cast<float>(rate);
            for (int32_t f = 0; f < frames; ++f)
                for (int32_t m = 0; m < markers && lines.next(words); ++m) {
                    bool parsed[3] = {};
                    float xyz[3];
                    for (size_t k = 0; k < 3; ++k)
                        xyz[k] = static_cast<float>(k < words.size() ? movalt::data::leadingReal(words[k], &parsed[k]) : 0.0);
                    if (!parsed[0] || !parsed[1] || !parsed[2]) break;
                    for (int32_t k = 0; k < 3; ++k) points->SetValue(xyz[k], f, m * 3 + k);
                }
        }
    }
    if (lines.tooLong()) return fail(dataFileMessage(DataFileText::readError, file));
    missing = 0.0f;
    if (linkText.empty() && points) {
        const movalt::data::TrialPathParts parts = movalt::data::splitTrialPath(file);
        ReadVM(movalt::data::companionFile(parts.folder + parts.name + ".vm").c_str());
    }
    return true;
}

bool TDataFile::ReadVM(const char* file)
{
    if (!points) return false;
    const movalt::data::CFile in = movalt::data::openFile(file, "rb");
    if (!in) return false;
    WordLines lines(in.get());
    QualisysHeader header;
    readHeader(lines, header, false);
    if (header.frames != GetNbFrames() || header.markers != points->cols / 3) return false;
    for (const auto& [number, name] : header.names)
        if (number >= 1 && number <= header.markers) InsertInList(name.c_str(), number - 1, pointLabels.get());
    if (header.links) linkText = *header.links;
    return true;
}
