#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/c3d_data.h"

namespace movalt::platform {
class HostApplication;
}

// The format a trial was read from and is saved back to.
enum TTypeFile : int32_t {
    TypeTrt = 0,
    TypeText = 1,
    TypeC3D = 2,
    TypeRic = 3,  // RIC and RIF
    TypeEmg = 4,
    TypeMatlab = 5,  // MATLAB level 4, written only
    TypeMpc = 6,  // MPC and CME
    TypeFromExtension = 7,  // an argument only: the type follows the file name's extension
};

// The trial that programs and the engine work on: a C3D-shaped trial with the format it came from,
// the conventions of its text files, its marker links, the files that belong to it, and the
// reading, writing and editing that scripts ask for. Missing samples are -1.0 unless a reader says
// otherwise (0.0 after C3D and MPC reads, -9999.0 after RIC reads).
class TDataFile : public TC3DData {
public:
    // An empty trial, then ReadData of path by its extension when path is given; callers test
    // GetNbMarkers and GetNbFrames to know whether the read succeeded.
    TDataFile(const char* path, bool reorderMarkers, bool limitMarkers, bool c3dFlag);
    // markers x frames at rate (Hz) of dimension 3 or more, labels M1 ..; channels x samples per
    // frame analog data labelled A1 ... Impossible sizes or rates leave the trial empty, the message
    // saying why.
    TDataFile(int32_t markers, int32_t frames, float rate, int32_t channels, int32_t samplesPerFrame, int32_t dimension);
    ~TDataFile() override;

    // Every field of the trial model to its value when empty.
    void Init();

    // The C3D reader, then ReadMKR when it succeeded.
    bool ReadC3DFile(const char* path, bool ignored, bool camera, bool data, bool cutPrefixes) override;
    // The marker links that belong to a C3D trial: the marker-link file of its marker set, the first
    // one of its folder (which becomes the current folder of the process), then its definition file.
    virtual void ReadMKR();

    // Reading and writing by format (data_file.cpp). readData false reads names and sizes only.
    bool ReadData(const char* path, bool c3dFlag, TTypeFile type, bool readData);
    // Analog data from a file of their own (text, EMG or TRT).
    bool ReadAnalogData(const char* path);
    // The analog data become a copy of m, spread evenly over the frames.
    bool SetAnalogData(const TBMatrice* m);
    bool Save();
    bool SaveCopyAs(const char* path, TTypeFile type);
    void SetTypeFichier(const char* path);
    static TTypeFile FileTypeOf(std::string_view path);

    // Events (data_file_events.cpp); frames are rows of the point matrix.
    void AddEvent(int32_t frame, const char* text);
    // Removes every event at that frame.
    bool DeleteEvent(int32_t frame);
    // text (TEvent::textSize bytes, or null) receives the first event's text.
    bool IsEvent(int32_t frame, char* text) const;
    // Keeps frames first .. last with their analog rows and events.
    void CutBorder(int32_t first, int32_t last);

    // Names and files (data_file_names.cpp).
    const std::string& GetFileName() const { return path; }
    void SetFileName(const char* newPath);
    // File name and extension of the path.
    std::string GetName() const;
    const std::string& GetAnalogFileName() const { return analogFileName; }
    const std::string& GetVideoFileName() const { return videoFileName; }
    // File name and extension of the analog file, else GetName.
    std::string GetAnalogName() const;
    std::string GetVideoName() const;
    int32_t GetSegmentName(char* dst, int32_t i) const;
    int32_t GetJointName(char* dst, int32_t i) const;
    int32_t GetNbSegs() const;
    int32_t GetNbJoints() const;
    // The name of a point column counted from 1, such as RASI.y, and its unit (the part of the
    // label after a ',', or "ua" for a column without label) when unit is given.
    std::string GetPointName(int32_t column, std::string* unit) const;
    // The marker whose label equals the name (blanks around it ignored, any case), or -1.
    int32_t GetNameOrder(const char* name) const;
    // The point column of a column name such as RASI.z, or -1; position receives the marker's
    // number from 1.
    int32_t GetColOrder(const char* name, int32_t& position) const;
    // The first marker k with table[k] == value, or -1.
    int32_t GetInverseAlias(std::span<const int32_t> table, int32_t value) const;

    // Marker editing (data_file_markers.cpp), markers counted from 0.
    bool AddMarker(const char* label);
    bool AddMarkerEx(const char* label, const char* unit, const char* description);
    void RenameMarker(int32_t m, const char* label, const char* unit, const char* description);
    // Removes the marker's columns and names; the marker links follow.
    bool DeleteMarker(int32_t m);
    // The markers in a new order: new marker i is old marker order[i] (a permutation of all of
    // them), with its columns, label, unit and description.
    void ReorderMarkers(std::span<const int32_t> order);

    // Other data (data_file.cpp).
    void DeleteData();
    void DeleteAnalogData();
    void ResetCGData();
    // x, y, z of a marker counted from 1 for every frame into a matrix of 3 columns.
    void GetDataCoord(int32_t marker, TBMatrice* out, bool swapYZ) const;
    // Dimension and rate of a text file without definition file.
    void SetDefaultParams(int32_t dimension, float rate);

    // Force-plate analyses (force_plate_analyses.cpp).
    // Fx, Fy, Fz, Mx, My, Mz (N.m), centre of pressure x, y, z (m) of a plate at an analog row.
    bool GetDynamicData(int32_t plate, int32_t row, float* out, float threshold) const;
    // Per frame and plate Fx, Fy, Fz and the centre of pressure in the units of the file.
    std::unique_ptr<TBMatrice> GetVectogramme() const;
    // min x, max x, min y, max y (, min z, max z) of the markers over the trial.
    bool GetBox(float* out, int32_t n, bool cube) const;

    // Text files (text_format.cpp).
    bool ReadTxtData(const char* path, bool readData);
    bool ReadAnalogTxtData(const char* path);
    // Counts the rows and columns of a text file, and with fill stores its values into m.
    bool ReadTextFile(const char* path, bool fill, int32_t& columns, int32_t& rows, TBMatrice* m, char comment);
    // The end of line of the file's first line becomes the trial's.
    void CheckEndLine(const char* path);
    bool WriteTextFile(const char* path, bool header);
    // TRT files (trt_format.cpp).
    bool ReadTrtData(const char* path, bool readData);
    bool ReadTrtFile(const char* path, bool analog, bool readData);
    bool WriteTrtFile(const char* path);
    // MATLAB level 4 (matlab_format.cpp).
    bool WriteMat(const char* path);

    // Definition files (definition_file_*.cpp).
    static std::string DefinitionFileName(std::string_view path);
    // Of the trial's own path when path is null.
    bool WriteDfn(const char* path);
    bool ReadDfn(const char* path, bool analog, int32_t channels);
    bool ReadInfoFromDfn(const char* path, bool events, bool links, bool modelNames);
    // The analog file that the definition file of path names, in the trial's folder.
    bool GetAnalogDfnName(const char* path, std::string& out);
    std::string GetDfnName() const;

    // Marker-link files (marker_link_file_*.cpp).
    bool WriteMKR(const char* path, bool mkr1);
    // The form chosen, its lines ending in CR LF; section is form 2's, null for "[labels list]".
    std::string WriteMKRData(bool mkr1, const char* section) const;
    // 1 or 2 for the two forms, 0 for another file, -1 when there is nothing to read.
    static int32_t MKRFile(const char* path);
    bool ReadMkrFile(const char* path, const char* section);
    bool ReadMkr1(const char* path, bool remember);
    bool ReadMkr2(const char* path, const char* section);
    bool ReadMkr3(const char* path, const char* section);
    bool ResetMkrFile();
    // Makes folder the current folder of the process and reads its first marker-link file.
    bool ReadMkrPath(const char* folder);

    // Other readers (qualisys_format.cpp, ric_format.cpp, emg_format.cpp, plate_files.cpp,
    // model_text_file.cpp).
    bool ReadQualisysFile(const char* path, bool readData);
    bool ReadVM(const char* path);
    bool ReadRicFile(const char* path, bool convert);
    bool ReadEmgFile(const char* path);
    bool ReadPlFiles(const char* path);
    bool ReadPlFile(const char* path, int32_t plate, bool moments);
    bool ReadModele(const char* path);

    // Model outputs per frame: the first holds 16 columns per body segment, the fourth 3 per joint.
    std::array<std::unique_ptr<TBMatrice>, 8> modelMatrices;
    std::unique_ptr<TNameList> segmentNames;
    std::unique_ptr<TNameList> jointNames;
    float gravity = -9.805f;
    // Save writes the parameters and groups kept from the C3D file read.
    bool keepC3DParameters = true;
    // Owner of the questions that the text readers ask.
    movalt::platform::HostApplication* promptOwner = nullptr;
    TTypeFile fileType = TypeText;
    char endOfLine = 13;  // 13: CR, 10: CR LF
    char separator = 9;
    // Leading lines of a text file that are not data.
    int32_t headerLines = 0;
    // Segments separated by ",", markers from 1 by "-": 1-2-3,4-5.
    std::string linkText;
    std::string videoFileName;
    std::string analogFileName;
    std::string markerLinkFileName;
    std::array<int32_t, 2> videoValues{-1, -1};
    int32_t synchroFrame = 0;
    std::string formatText;
    bool flagI = false;
    int32_t markersRead = 0;
    // Reading a marker-link file may put the markers in the file's order.
    bool reorderMarkers = true;
    int32_t defaultDimension = -1;
    float defaultRate = -1.0f;
    // The frame range scripts select.
    int32_t firstFrame = 0;
    int32_t lastFrame = 0;

private:
    bool fail(std::string text);
    bool readByType(const char* path, bool c3dFlag, bool readData);
    bool readTextMatrix(const char* path, std::unique_ptr<TBMatrice>& matrix, int32_t& columns, int32_t& rows);
    bool askRate(const char* path, float proposal, float& rate);
};
