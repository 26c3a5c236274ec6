#pragma once

#include <cstdint>

// What the items of the real-time 3-D data link hold, and what its packets carry. The numbers
// travel on the wire and are fixed; the enumerator names are ours. Both are int32 so that any
// number a caller or a peer gives is a value of the type.
enum EDataType : int32_t {
    DT_NONE = 0,
    DT_FRAME = 1,
    DT_MARKER = 2,
    DT_BODY_AXIS_ANGLE = 3,
    DT_BODY_EULER = 4,
    DT_ANALOG = 6,
};

enum EPacket : int32_t {
    PK_CLOSE = 0,
    PK_INFO = 1,
    PK_DATA = 2,
};
