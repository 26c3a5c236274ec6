#include "data/data_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "data/c3d_manufacturer.h"
#include "data/data_file_texts.h"
#include "data/number_text.h"
#include "data/periods.h"
#include "data/trial_paths.h"
#include "platform/text.h"

using movalt::data::DataFileText;
using movalt::data::dataFileMessage;

TDataFile::TDataFile(const char* path, bool reorderMarkers, bool limitMarkers, bool c3dFlag)
{
    Init();
    this->limitMarkers = limitMarkers;
    this->reorderMarkers = reorderMarkers;
    if (!path) return;
    if (ReadData(path, c3dFlag, TypeFromExtension, true))
        SetTypeFichier(path);
    else
        fileType = TypeText;
}

TDataFile::TDataFile(int32_t markers, int32_t frames, float rate, int32_t channels, int32_t samplesPerFrame,
                     int32_t dimension)
{
    Init();
    this->dimension = std::max(dimension, 3);
    if (!movalt::data::usableRate(rate)) {
        message = dataFileMessage(DataFileText::newTrialRate, movalt::data::formatGeneral(rate).c_str());
        return;
    }
    const int64_t pointColumns = int64_t{markers} * this->dimension;
    const int64_t analogRows = int64_t{frames} * samplesPerFrame;
    // The first size that no trial can have, and its value.
    const std::pair<const char*, int64_t> impossible =
        markers < 0 || pointColumns > INT32_MAX         ? std::pair{"markers", int64_t{markers}}
        : frames < 0                                    ? std::pair{"frames", int64_t{frames}}
        : channels < 0                                  ? std::pair{"channels", int64_t{channels}}
        : channels != 0 && samplesPerFrame < 1          ? std::pair{"samples per frame", int64_t{samplesPerFrame}}
        : channels != 0 && analogRows > INT32_MAX       ? std::pair{"frames x samples per frame", analogRows}
                                                        : std::pair{static_cast<const char*>(nullptr), int64_t{0}};
    if (impossible.first) {
        message = dataFileMessage(DataFileText::newTrialSize, impossible.first, static_cast<long>(impossible.second));
        return;
    }
    frameRate = rate;
    framePeriod = 1.0f / rate * 1000.0f;
    try {
        points = std::make_unique<TBMatrice>(frames, static_cast<int32_t>(pointColumns));
        pointLabels = NewList(markers, "M");
        if (channels != 0) {
            analogPeriod = framePeriod / static_cast<float>(samplesPerFrame);
            analog = std::make_unique<TBMatrice>(static_cast<int32_t>(analogRows), channels);
            analogLabels = NewList(channels, "A");
        }
    } catch (const std::bad_alloc&) {
        points.reset();
        analog.reset();
        pointLabels.reset();
        analogLabels.reset();
        message = dataFileMessage(DataFileText::newTrialMemory, static_cast<long>(markers), static_cast<long>(frames));
    }
}

TDataFile::~TDataFile()
{
    DeleteData();
}

void TDataFile::Init()
{
    limitMarkers = true;
    message.clear();
    points.reset();
    analog.reset();
    missing = -1.0f;
    events = std::make_unique<TNameList>();
    eventCount = 0;
    analogLabels.reset();
    othersCount = 0;
    dimension = 1;
    framePeriod = 50.0f;
    setPlateCount(0);
    path.clear();

    ResetCGData();
    segmentNames.reset();
    jointNames.reset();
    gravity = -9.805f;
    keepC3DParameters = true;
    promptOwner = nullptr;
    fileType = TypeText;
    endOfLine = 13;
    separator = 9;
    headerLines = 0;
    linkText.clear();
    videoFileName.clear();
    analogFileName.clear();
    markerLinkFileName.clear();
    videoValues = {-1, -1};
    synchroFrame = 0;
    formatText.clear();
    flagI = false;
    markersRead = 0;
    reorderMarkers = true;
    defaultDimension = -1;
    defaultRate = -1.0f;
    firstFrame = 0;
    lastFrame = 0;
}

bool TDataFile::fail(std::string text)
{
    message = std::move(text);
    return false;
}

bool TDataFile::ReadC3DFile(const char* path, bool ignored, bool camera, bool data, bool cutPrefixes)
{
    const bool read = TC3DData::ReadC3DFile(path, ignored, camera, data, cutPrefixes);
    if (read) ReadMKR();
    return read;
}

void TDataFile::ReadMKR()
{
    if (path.empty() || !points) return;
    const std::string trialPath = path;
    const movalt::data::TrialPathParts parts = movalt::data::splitTrialPath(trialPath);
    std::string set;
    std::string display;
    if (GetMkrInfo(set, display, 0) && !set.empty()) {
        // The marker set is a name read from the trial: it may only name a file of its folder.
        if (movalt::data::staysInFolder(set))
            ReadMkrFile(movalt::data::companionFile(parts.folder + set + ".mkr").c_str(), ("[" + display + "]").c_str());
        else
            message = dataFileMessage(DataFileText::outsideFolder, trialPath.c_str(), set.c_str());
    }
    const bool linksRead = ReadMkrPath(parts.folder.c_str());
    const bool noModelNames = preScriptName.empty() && modelName.empty() && jointName.empty() && inertiaName.empty() &&
                              postScriptName.empty();
    ReadInfoFromDfn(trialPath.c_str(), true, !linksRead, noModelNames);
    static constexpr const char* processors[] = {"", "Intel", "DEC", "SGI/MIPS"};
    formatText = std::string("Format ") + (processor >= 1 && processor <= 3 ? processors[processor] : "") +
                 (integerData ? " Integer" : " Float");
}

TTypeFile TDataFile::FileTypeOf(std::string_view path)
{
    const std::string extension = movalt::platform::upperAscii(movalt::data::splitTrialPath(path).extension);
    if (extension.starts_with(".TR")) return TypeTrt;
    if (extension.starts_with(".TX")) return TypeText;
    if (extension == ".RIC" || extension == ".RIF") return TypeRic;
    if (extension == ".C3D") return TypeC3D;
    if (extension == ".EMG") return TypeEmg;
    if (extension == ".MPC" || extension == ".CME") return TypeMpc;
    return TypeText;
}

void TDataFile::SetTypeFichier(const char* newPath)
{
    if (newPath) fileType = FileTypeOf(newPath);
}

bool TDataFile::readByType(const char* path, bool c3dFlag, bool readData)
{
    switch (fileType) {
    case TypeTrt: return ReadTrtData(path, readData);
    case TypeText: return ReadTxtData(path, readData);
    case TypeC3D: return ReadC3DFile(path, c3dFlag, true, readData, true);
    case TypeRic: return ReadRicFile(path, readData);
    case TypeMpc: return ReadQualisysFile(path, readData);
    default: return true;
    }
}

bool TDataFile::ReadData(const char* newPath, bool c3dFlag, TTypeFile type, bool readData)
{
    message.clear();
    markersRead = 0;
    DeleteData();
    if (!newPath) return false;
    // The argument may be the trial's own path, which the readers clear.
    const std::string trialPath = newPath;
    fileType = type == TypeFromExtension ? FileTypeOf(trialPath) : type;
    bool read = false;
    try {
        read = readByType(trialPath.c_str(), c3dFlag, readData);
    } catch (const std::bad_alloc&) {
        message = dataFileMessage(DataFileText::outOfMemory, trialPath.c_str());
    }
    if (!read) {
        const std::string reason = message;
        DeleteData();
        message = reason;
    }
    if (!read || !points) {
        if (message.empty()) message = dataFileMessage(DataFileText::readError, trialPath.c_str());
        return false;
    }
    path = trialPath;
    markersRead = GetNbMarkers();
    firstFrame = 0;
    lastFrame = GetNbFrames();
    std::string analogPath;
    if (!analog && GetAnalogDfnName(path.c_str(), analogPath)) ReadAnalogData(analogPath.c_str());
    return true;
}

namespace {

// The analog part of a trial, set aside while another file's analog data is read, so that a file
// that cannot be read leaves the trial as it was.
struct AnalogPart {
    std::unique_ptr<TBMatrice> analog;
    std::unique_ptr<TNameList> labels, descriptions, units;
    std::string fileName;
    float period;
    std::vector<float> scales, offsets;
    int32_t plateCount;
    std::vector<std::array<float, 12>> corners;
    std::vector<std::array<float, 3>> origins;
    std::vector<std::vector<int32_t>> channels;
    std::vector<std::vector<float>> calibrations;
    std::vector<int32_t> plateTypes, calibrationIndex;

    explicit AnalogPart(TDataFile& t)
        : analog(std::move(t.analog)), labels(std::move(t.analogLabels)),
          descriptions(std::move(t.analogDescriptions)), units(std::move(t.analogUnits)),
          fileName(t.GetAnalogFileName()), period(t.analogPeriod), scales(t.scales), offsets(t.offsets),
          plateCount(t.plateCount), corners(t.corners), origins(t.origins), channels(t.channels),
          calibrations(t.calibrations), plateTypes(t.plateTypes), calibrationIndex(t.calibrationIndex)
    {
    }

    void restore(TDataFile& t, std::string& analogFileName)
    {
        t.analog = std::move(analog);
        t.analogLabels = std::move(labels);
        t.analogDescriptions = std::move(descriptions);
        t.analogUnits = std::move(units);
        analogFileName = std::move(fileName);
        t.analogPeriod = period;
        t.scales = std::move(scales);
        t.offsets = std::move(offsets);
        t.plateCount = plateCount;
        t.corners = std::move(corners);
        t.origins = std::move(origins);
        t.channels = std::move(channels);
        t.calibrations = std::move(calibrations);
        t.plateTypes = std::move(plateTypes);
        t.calibrationIndex = std::move(calibrationIndex);
    }
};

}  // namespace

bool TDataFile::ReadAnalogData(const char* analogPath)
{
    if (!analogPath) return false;
    AnalogPart previous(*this);
    DeleteAnalogData();
    const std::string file = analogPath;
    const TTypeFile saved = fileType;
    fileType = FileTypeOf(file);
    try {
        switch (fileType) {
        case TypeText: ReadAnalogTxtData(file.c_str()); break;
        case TypeEmg: ReadEmgFile(file.c_str()); break;
        case TypeTrt:
            if (ReadTrtFile(file.c_str(), true, true)) ReadDfn(file.c_str(), true, 0);
            break;
        default: break;
        }
    } catch (const std::bad_alloc&) {
        analog.reset();
        message = dataFileMessage(DataFileText::outOfMemory, file.c_str());
    }
    fileType = saved;
    if (!analog) {
        previous.restore(*this, analogFileName);
        return false;
    }
    analogFileName = file;
    return true;
}

bool TDataFile::SetAnalogData(const TBMatrice* m)
{
    DeleteAnalogData();
    // Without frames, or without samples, there is no period to give the analog data.
    if (!m || !points || points->rows == 0 || m->rows == 0) return false;
    analog = std::make_unique<TBMatrice>(m);
    const double samplesPerFrame = static_cast<double>(m->rows) / points->rows;
    analogPeriod = static_cast<float>(framePeriod / samplesPerFrame);
    analogLabels = movalt::data::numberedLabels(DataFileText::channelLabel, analog->cols);
    return true;
}

bool TDataFile::Save()
{
    if (fileType != TypeTrt && fileType != TypeText && fileType != TypeC3D) return false;
    return SaveCopyAs(path.c_str(), fileType);
}

bool TDataFile::SaveCopyAs(const char* target, TTypeFile type)
{
    if (!target) return false;
    switch (type) {
    case TypeTrt: return WriteTrtFile(target);
    case TypeText: return WriteTextFile(target, false);
    case TypeC3D:
        return WriteC3DFile(target, GetC3DCompany(), GetC3DAppName(), GetC3DVersion(), keepC3DParameters);
    case TypeMatlab: return WriteMat(target);
    default: return false;
    }
}

void TDataFile::DeleteData()
{
    Clear();
    videoFileName.clear();
    formatText.clear();
    segmentNames.reset();
    jointNames.reset();
    othersCount = 0;
    ResetCGData();
    events = std::make_unique<TNameList>();
}

void TDataFile::DeleteAnalogData()
{
    calibrations.clear();
    std::fill(calibrationIndex.begin(), calibrationIndex.end(), -1);
    analog.reset();
    analogFileName.clear();
    analogLabels.reset();
    setPlateCount(0);
}

void TDataFile::ResetCGData()
{
    for (auto& matrix : modelMatrices) matrix.reset();
}

void TDataFile::GetDataCoord(int32_t marker, TBMatrice* out, bool swapYZ) const
{
    if (!points || !out || out->cols != 3 || marker < 1 || marker > GetNbMarkers()) return;
    const int32_t column = (marker - 1) * dimension;
    const float* values = points->memory.get();
    const int32_t frames = std::min(points->rows, out->rows);
    for (int32_t f = 0; f < frames; ++f) {
        const float* point = values + int64_t{f} * points->cols + column;
        const float z = dimension >= 3 ? point[2] : 0.0f;
        const float y = dimension >= 2 ? point[1] : 0.0f;
        out->SetValue(point[0], f, 0);
        out->SetValue(swapYZ ? z : y, f, 1);
        out->SetValue(swapYZ ? y : z, f, 2);
    }
}

void TDataFile::SetDefaultParams(int32_t newDimension, float rate)
{
    defaultDimension = newDimension;
    defaultRate = rate;
}
