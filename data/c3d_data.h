#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/c3d_event_group.h"
#include "data/c3d_param.h"
#include "data/tbmatrice.h"
#include "data/tevent.h"

// One motion trial in the shape of a C3D file: points, analog channels, their labels, events, the
// names of computed quantities, force plates, subjects, the model file names and every parameter
// group of the file it was read from. The trial model derives from it; the engine and the
// built-in library read its fields directly and call its virtual operations.
//
// Markers and channels are counted from 0 unless a comment says otherwise. Operations that copy a
// list entry into a char* destination write at most TEvent::textSize bytes.
class TC3DData {
public:
    TC3DData();
    virtual ~TC3DData();
    TC3DData(const TC3DData&) = delete;
    TC3DData& operator=(const TC3DData&) = delete;

    // Empties the trial: matrices, lists, groups, texts, calibrations, scales and offsets. The
    // processor, the integer-data flag, dimension, periods, rate, missing value, limit markers and the
    // plate geometry (count, types, corners, origins, channels) stay.
    virtual void Clear();
    // Reads a C3D file (c3d_reader.cpp). camera keeps the camera mask as a fifth value per marker;
    // data false sizes the matrices without reading the frames; cutPrefixes removes subject
    // prefixes from marker labels when the file has at most one subject. On failure the message
    // says why (empty when the file could not be opened).
    virtual bool ReadC3DFile(const char* path, bool ignored, bool camera, bool data, bool cutPrefixes);
    // Entry i of SUBJECTS:MARKER_SETS and of SUBJECTS:DISPLAY_SETS, trimmed.
    virtual bool GetMkrInfo(std::string& set, std::string& display, int32_t i) const;
    // Writes the trial as an Intel C3D file of floats (c3d_writer.cpp); version is null or three
    // numbers; keep writes again the parameters and groups kept from the file read. The previous
    // file survives any failure, whose reason the message then gives.
    virtual bool WriteC3DFile(const char* path, const char* company, const char* software, const int32_t* version,
                              bool keep);
    virtual bool GetEventName(char* dst, int32_t i) const;
    // Frame of the first event of that text (any case), -1 when none.
    virtual int32_t GetEventPos(const char* name) const;
    virtual int32_t GetNbForcePlates() const;
    virtual int32_t GetNbAnalogChannels() const;
    virtual int32_t GetNbMarkers() const;
    virtual int32_t GetNbFrames() const;
    virtual int32_t GetNbCols() const;
    virtual const char* GetErrorText() const;
    // n labels "Channel 1" .. (n = 0: one per analog column; no list without analog matrix).
    virtual void ResetAnalogLabels(int32_t n);
    // Channels counted from 1; a units list of one entry serves every channel.
    virtual bool GetAnalogPointName(char* dst, int32_t ch) const;
    virtual bool GetAnalogUnit(char* dst, int32_t ch) const;
    virtual bool GetAnalogDescription(char* dst, int32_t ch) const;
    // n labels "Marker #1 " .. (n = 0: one per marker).
    virtual void ResetPointLabels(int32_t n);
    // m, or -1 when there is no such entry; a units list of one entry serves every marker.
    virtual int32_t GetMarkerName(char* dst, int32_t m) const;
    virtual int32_t GetMarkerUnit(char* dst, int32_t m) const;
    virtual int32_t GetMarkerDescription(char* dst, int32_t m) const;
    // The residual (dimension 4 and up) or camera mask (dimension 5) of marker m, one per frame;
    // empty when the trial has none.
    virtual std::vector<float> GetResidual(int32_t m) const;
    virtual std::vector<uint8_t> GetCamMask(int32_t m) const;
    virtual int32_t GetNbSubjects() const;

    // Force plates (c3d_force_plates.cpp), counted from 0; corners counted from 1 in comments.
    // a, b: the x-y distances from corner 1 to 2 and from 2 to 3.
    virtual bool GetFPSize(int32_t p, float& a, float& b) const;
    virtual bool GetFPCenter(int32_t p, float* xyz) const;
    // n = 6 (8 for type 3) channel indices from 0 into ch, which holds 8.
    virtual bool GetFPChannels(int32_t p, int32_t* ch, int32_t& n) const;
    virtual bool GetFPCorners(int32_t p, float* out) const;
    virtual std::vector<float> GetFPCornersData() const;
    virtual void SetFPCornersData(std::span<const float> corners);
    // 0 (angle 0), 1 (180), 2 (90), 3 (270), 4 (oblique, angle computed); -100 for no such plate.
    virtual int32_t GetFPOrientation(int32_t p, float& angle) const;
    virtual int32_t GetFPType(int32_t p) const;
    virtual void SetFPType(int32_t p, int32_t type);
    virtual int32_t GetFPZeroFirst() const;
    virtual void SetFPZeroFirst(int32_t first);
    virtual int32_t GetFPZeroLast() const;
    virtual void SetFPZeroLast(int32_t last);
    virtual std::vector<float> GetFPOriginData() const;
    virtual void SetFPOriginData(std::span<const float> origins);
    // 36 floats per type-4 plate in plate order (zeros for one without matrix).
    virtual std::vector<float> GetFPMatrixData() const;
    virtual void SetFPMatrixData(std::span<const float> matrices);
    // Per plate 8 channel numbers for type 3, else 6, as in the file (from 1).
    virtual std::vector<int32_t> GetFPChannelData() const;
    virtual void SetFPChannelData(std::span<const int32_t> channels);

    virtual void SetLabelPointName(const char* label, int32_t m, const char* unit, const char* description);
    virtual void SetLabelAnalogName(const char* label, int32_t ch, const char* unit, const char* description);

    // Name lists (c3d_name_lists.cpp). A null list is an absent one.
    static int32_t ListCount(const TNameList* list);
    // Entry i into dst and i; with single and a list of one entry, that entry and 0. -1 when there
    // is no such entry, dst then holding the last entry (an empty text for a null list).
    static int32_t GetNameInList(const TNameList* list, char* dst, int32_t i, bool single);
    static int32_t GetNameIdx(const char* name, const TNameList* list);
    static bool IsNameInList(const char* name, const TNameList* list);
    // n entries numbered 1 .. n: prefix followed by the number, or a single space for a null prefix.
    static std::unique_ptr<TNameList> NewList(int32_t n, const char* prefix);
    // Entry i becomes (i + 1, text), the list first padded with single spaces up to it.
    static void InsertInList(const char* text, int32_t i, TNameList* list);

    // Names of computed quantities: only point labels are added; the result is the marker, or -1.
    int32_t AddC3DScalar(const char* name, const char* unit, const char* description);
    int32_t AddC3DAngle(const char* name, const char* unit, const char* description);
    int32_t AddC3DForce(const char* name, const char* unit, const char* description);
    int32_t AddC3DMoment(const char* name, const char* unit, const char* description);
    int32_t AddC3DReaction(const char* name, const char* unit, const char* description);
    int32_t AddC3DPower(const char* name, const char* unit, const char* description);
    int32_t AddC3DOther(std::unique_ptr<TNameList>& list, const char* name, const char* unit,
                        const char* description);
    void ResetC3DOther();
    bool isOtherName(const char* name) const;
    bool isOtherName(int32_t m) const;

    // Parameter groups.
    void AddGroupName(const char* name, int32_t id, bool locked);
    // Name of the first group numbered |id|, else "NULL".
    const char* GetGroupName(int32_t id) const;
    C3DGroup* GetC3DGroupName(std::string_view name) const;
    void ClearC3DGroup();

    // Model file names: the text trimmed, reduced to its file name (drive and folders removed).
    void Set_dl_name(const char* text);
    void Set_bm_name(const char* text);
    void Set_jnt_name(const char* text);
    void Set_in3_name(const char* text);
    void Set_pst_name(const char* text);
    const std::string& Get_dl_name() const { return preScriptName; }
    const std::string& Get_bm_name() const { return modelName; }
    const std::string& Get_jnt_name() const { return jointName; }
    const std::string& Get_in3_name() const { return inertiaName; }
    const std::string& Get_pst_name() const { return postScriptName; }

    // Marker labels "subject:marker" become "marker" when the trial uses prefixes and has subjects.
    void ClearPrefix();

    // Force plates as scripts define them: a type outside 1 .. 3 becomes 2; 6 channels (8 for type
    // 3), 12 corner values, 3 origin values. False without analog matrix or for no such plate.
    bool NewForcePlate(int32_t type, const int32_t* ch, const double* corners, const double* origin);
    bool GetForcePlateInfo(int32_t p, int32_t& type, int32_t* ch, double* corners, double* origin) const;
    bool SetForcePlateInfo(int32_t p, int32_t type, const int32_t* ch, const double* corners, const double* origin);

    // As many plates as a C3D parameter can describe (one byte of dimension).
    static constexpr int32_t mostPlates = 255;
    // Plates held: every per-plate field has this many entries (new ones zero, calibration index -1).
    void setPlateCount(int32_t n);
    bool hasPlate(int32_t p) const;
    // The 36 floats of the calibration matrix of a type-4 plate, or null.
    const float* calibrationOf(int32_t p) const;

    std::unique_ptr<TBMatrice> points;  // frames x (markers x dimension)
    std::unique_ptr<TBMatrice> analog;  // (frames x samples per frame) x channels
    std::string path;
    std::vector<float> scales;  // per channel, 1.0 past the end
    std::vector<float> offsets;  // per channel, 0.0 past the end
    int32_t zeroFirst = 0;
    int32_t zeroLast = 0;
    std::string message;
    int32_t analogUsed = 0;
    int32_t pointUsed = 0;  // stored negated
    int32_t keptMarkers = 0;
    bool limitMarkers = false;
    int32_t processor = 1;
    bool integerData = false;
    std::unique_ptr<TNameList> events;  // text = label, number = frame
    // What the C3D read gave of them, for the EVENT group of a save.
    movalt::data::C3DEventsRead eventsRead;
    std::unique_ptr<TNameList> analogLabels;
    std::unique_ptr<TNameList> analogDescriptions;
    std::unique_ptr<TNameList> analogUnits;
    std::unique_ptr<TNameList> pointLabels;
    std::unique_ptr<TNameList> pointDescriptions;
    std::unique_ptr<TNameList> pointUnits;
    std::unique_ptr<TNameList> scalars;
    std::unique_ptr<TNameList> angles;
    std::unique_ptr<TNameList> forces;
    std::unique_ptr<TNameList> moments;
    std::unique_ptr<TNameList> powers;
    std::unique_ptr<TNameList> reactions;
    std::unique_ptr<TNameList> subjectNames;
    int32_t othersCount = 0;
    int32_t eventCount = 0;
    int32_t dimension = 3;
    float framePeriod = 0.0f;  // ms
    float analogPeriod = 0.0f;  // ms
    float frameRate = 0.0f;  // Hz
    float missing = 0.0f;
    int32_t plateCount = 0;
    std::vector<std::array<float, 12>> corners;  // per plate: 4 corners x, y, z
    std::vector<std::array<float, 3>> origins;
    std::vector<std::vector<int32_t>> channels;  // per plate, channel numbers from 1
    std::vector<std::vector<float>> calibrations;  // CAL_MATRIX in file order
    std::vector<int32_t> plateTypes;
    std::vector<int32_t> calibrationIndex;  // for a type-4 plate its matrix, else -1
    std::vector<std::unique_ptr<C3DGroup>> groups;  // in file order
    int32_t labelWidth = 32;
    int32_t descriptionWidth = 64;
    int32_t unitWidth = 32;
    int32_t otherWidth = 32;
    int32_t subjectWidth = 32;
    bool usesPrefixes = false;
    int32_t subjects = 0;  // stored negated from a C3D file
    std::string preScriptName;
    std::string modelName;
    std::string jointName;
    std::string inertiaName;
    std::string postScriptName;

private:
    static void setModelName(std::string& field, const char* text);
};
