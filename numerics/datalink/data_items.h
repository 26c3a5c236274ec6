#pragma once

#include <optional>
#include <string>

#include "numerics/datalink/data_link_types.h"

// The items into which a data-link client sorts the values of a data reply. Each item takes dim
// consecutive values starting at its offset; the items of one info reply are chained through
// their next link in the order of the entries.
class T3DData {
public:
    T3DData() = default;
    T3DData(const T3DData&) = delete;
    T3DData& operator=(const T3DData&) = delete;
    virtual ~T3DData() = default;

    // Reads the item's values from values[pos...] and advances pos past them; does nothing when
    // values is null or they do not all lie within the n values.
    virtual void decode(const double* values, int n, int& pos);
    // Writes the item to the standard output.
    virtual void show() {}

    // A null name leaves the item without name.
    void set_name(const char* name);
    // Null when the item has no name.
    const char* get_name() const { return name_ ? name_->c_str() : nullptr; }
    int get_offset() const { return offset_; }
    void set_offset(int offset) { offset_ = offset; }
    int get_dim() const { return dim_; }
    double get_scale() const { return scale_; }
    void set_scale(double scale) { scale_ = scale; }
    EDataType get_type() const { return type_; }
    // "Frame", "Pos-Marker", "Pos-AngleAxis", "Pos-Euler", "Analog Input", or "???".
    const char* get_type_str() const;

    // Takes the item's offset from the running counter and moves the counter past its values.
    void init(const char* name, int& offset, EDataType type, double scale);

    T3DData* next = nullptr;

protected:
    explicit T3DData(int dim) : dim_(dim) {}
    // Whether the item's values lie within values[0..n-1] from pos on.
    bool fits(const double* values, int n, int pos) const;

private:
    std::optional<std::string> name_;
    int offset_ = 0;
    int dim_ = 0;
    double scale_ = 1.0;
    EDataType type_ = DT_NONE;
};

class TFrameData : public T3DData {
public:
    TFrameData(const char* name, int& offset);
    void decode(const double* values, int n, int& pos) override;
    void show() override;

    double value = 0.0;
};

class TChannelData : public T3DData {
public:
    TChannelData(const char* name, int& offset);
    void decode(const double* values, int n, int& pos) override;
    void show() override;

    double value = 0.0;
};

// A marker position; the scale applies to x, y and z.
class TMarkerData : public T3DData {
public:
    TMarkerData();
    TMarkerData(const char* name, int& offset, double scale);
    void decode(const double* values, int n, int& pos) override;
    void show() override;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

protected:
    explicit TMarkerData(int dim) : T3DData(dim) {}
    void decodePosition(const double* values);
    void showName() const;
};

// A rigid body: three rotation numbers (a rotation vector, angle times unit axis, for kind
// DT_BODY_AXIS_ANGLE; Euler angles in radians about X, Y, Z for DT_BODY_EULER), then its position.
// The rotation is kept as received and the position is scaled.
class TBodyData : public TMarkerData {
public:
    TBodyData();
    TBodyData(const char* name, int& offset, EDataType rotationKind, double scale);
    void decode(const double* values, int n, int& pos) override;
    void show() override;

    double rotation[3] = {0.0, 0.0, 0.0};
    // The length of the rotation vector; kept from the last decode of kind DT_BODY_AXIS_ANGLE.
    double angle = 0.0;
    // w, x, y, z.
    double quaternion[4] = {0.0, 0.0, 0.0, 0.0};
    EDataType rotationKind = DT_NONE;
};
