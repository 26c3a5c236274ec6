#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/name_trim.h"
#include "data/trial_paths.h"
#include "data/tstructure.h"
#include "platform/atomic_file.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

namespace {

class MarkerLinkText {
public:
    void line(std::string_view text)
    {
        text_ += text;
        text_ += "\r\n";
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace

std::string TDataFile::WriteMKRData(bool mkr1, const char* section) const
{
    const int32_t markers = GetNbMarkers();
    const auto nameOf = [&](int32_t marker) {
        char name[TEvent::textSize];
        return GetMarkerName(name, marker) >= 0 ? std::string(name) : std::string();
    };
    // One line per marker whose label is not an earlier marker's.
    std::vector<std::string> names;
    for (int32_t m = 0; m < markers; ++m) {
        char label[TEvent::textSize];
        if (GetMarkerName(label, m) < 0 || GetNameIdx(label, pointLabels.get()) != m) continue;
        std::string line = label;
        char description[TEvent::textSize];
        if (GetMarkerDescription(description, m) >= 0 && !movalt::data::trimName(description).empty()) line += std::string("\t") + description;
        names.push_back(std::move(line));
    }

    MarkerLinkText out;
    out.line(mkr1 ? "!MKR#1" : "!MKR#2");
    if (mkr1)
        out.line(std::to_string(names.size()));
    else
        out.line(section ? section : "[labels list]");
    for (const std::string& name : names) out.line(name);
    if (linkText.empty()) return out.take();

    const TStructure links(linkText.c_str(), markers, missing);
    std::vector<std::string> linkLines;
    for (int32_t i = 0; i < links.GetCount(); ++i) {
        const std::span<const int32_t> chain = links.GetSegment(i)->GetMarkers();
        if (mkr1) {
            if (chain.size() == 1) linkLines.push_back(nameOf(chain[0] - 1));
            for (size_t k = 1; k < chain.size(); ++k) linkLines.push_back(nameOf(chain[k - 1] - 1) + "," + nameOf(chain[k] - 1));
        } else if (!chain.empty()) {
            // A closed chain is written without its repeated first marker.
            const size_t written = chain.size() >= 2 && chain.back() == chain.front() ? chain.size() - 1 : chain.size();
            std::string line;
            for (size_t k = 0; k < written; ++k) line += (k == 0 ? "" : ",") + nameOf(chain[k] - 1);
            linkLines.push_back(std::move(line));
        }
    }
    out.line("");
    if (mkr1) out.line(std::to_string(linkLines.size()));
    for (const std::string& line : linkLines) out.line(line);
    return out.take();
}

bool TDataFile::WriteMKR(const char* file, bool mkr1)
{
    if (dimension < 3) return false;
    const std::string trialPath = file ? file : path;
    if (trialPath.empty()) return false;
    markerLinkFileName = movalt::data::companionFile(movalt::data::withExtension(trialPath, ".mkr"));
    movalt::platform::AtomicFileWriter out(markerLinkFileName);
    if (out.open() && out.write(WriteMKRData(mkr1, nullptr)) && out.commit()) return true;
    message = dataFileMessage(DataFileText::writeFailed, markerLinkFileName.c_str(), out.error().c_str());
    markerLinkFileName.clear();
    return false;
}
