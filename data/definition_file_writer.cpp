#include <string>

#include "data/data_file.h"
#include "data/data_file_texts.h"
#include "data/number_text.h"
#include "data/trial_paths.h"
#include "platform/atomic_file.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

std::string TDataFile::DefinitionFileName(std::string_view trialPath)
{
    const std::string extension = movalt::data::splitTrialPath(trialPath).extension;
    // trial.tx3 and trial.tr3 have trial.df3; every other trial has trial.dfn.
    if (extension.size() == 4 && extension[3] >= '0' && extension[3] <= '9')
        return movalt::data::withExtension(trialPath, std::string(".df") + extension[3]);
    return movalt::data::withExtension(trialPath, ".dfn");
}

std::string TDataFile::GetDfnName() const
{
    return points ? DefinitionFileName(path) : std::string();
}

namespace {

class DefinitionText {
public:
    void line(std::string_view key, std::string_view value = {})
    {
        text_ += key;
        text_ += value;
        text_ += "\r\n";
    }
    void number(std::string_view key, double value)
    {
        line(key, movalt::data::formatGeneral(value));
    }
    void integer(std::string_view key, int64_t value)
    {
        line(key, std::to_string(value));
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Model file names are written without the leading backslash of a name given from a root.
std::string_view withoutRoot(std::string_view name)
{
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
    return name;
}

}  // namespace

bool TDataFile::WriteDfn(const char* file)
{
    const std::string trialPath = file ? file : path;
    if (trialPath.empty()) return false;
    DefinitionText dfn;
    dfn.line("[DFN]");
    dfn.number("#P:", framePeriod);
    dfn.number("#X:", missing);
    dfn.integer("#D:", static_cast<unsigned char>(separator));
    dfn.integer("#R:", dimension);
    dfn.line("#S:", linkText);
    if (analog && !analogFileName.empty()) dfn.line("#A:", GetAnalogName());
    dfn.line("#I:", flagI ? "1" : "0");
    if (eventCount > 0 && events)
        for (const TEvent& event : *events) dfn.line("#E:", std::string(event.text) + "," + std::to_string(event.number));
    const auto labels = static_cast<size_t>(std::min(GetNbMarkers(), ListCount(pointLabels.get())));
    for (size_t i = 0; i < labels; ++i) dfn.line("#" + std::to_string(i + 1) + ":", (*pointLabels)[i].text);
    if (!videoFileName.empty())
        dfn.line("#V:", videoFileName + "," + std::to_string(videoValues[0]) + "," + std::to_string(videoValues[1]));
    if (!formatText.empty()) dfn.line("#C:", formatText);
    const std::pair<const char*, const std::string*> modelNames[] = {
        {"#L:", &preScriptName}, {"#B:", &modelName}, {"#J:", &jointName}, {"#N:", &inertiaName}, {"#G:", &postScriptName}};
    for (const auto& [key, name] : modelNames)
        if (!name->empty()) dfn.line(key, withoutRoot(*name));
    dfn.line("");
    dfn.line("[MKR]");
    const std::string target = movalt::data::companionFile(DefinitionFileName(trialPath));
    movalt::platform::AtomicFileWriter out(target);
    if (out.open() && out.write(dfn.text()) && out.write(WriteMKRData(true, nullptr)) && out.commit()) return true;
    return fail(dataFileMessage(DataFileText::writeFailed, target.c_str(), out.error().c_str()));
}
