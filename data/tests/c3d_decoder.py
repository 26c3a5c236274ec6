# A reader of the Intel C3D files of floats that the library writes, written apart from it so that
# the tests see a saved trial as another program would. It follows each record's link to the next,
# where the library reads records one after the other, and prints one item a line: a key, then its
# values, separated by tabs (texts trimmed of trailing blanks, reals as Python writes them).
import struct
import sys

data = open(sys.argv[1], "rb").read()


def word(offset):
    return struct.unpack_from("<H", data, offset)[0]


def real(offset):
    return struct.unpack_from("<f", data, offset)[0]


def show(key, values):
    print("\t".join([key] + [str(value) for value in values]))


if data[1] != 0x50:
    sys.exit("not a C3D file")
section = (data[0] - 1) * 512
if data[section + 3] != 84:
    sys.exit("not an Intel C3D file")

first, last = word(6), word(8)
show("header:points", [word(2)])
show("header:analog_words", [word(4)])
show("header:first_frame", [first])
show("header:last_frame", [last])
show("header:samples_per_frame", [word(18)])
show("header:rate", [repr(real(20))])
events = word(300)
show("header:event_count", [events])
show("header:event_times", [repr(real(304 + 4 * k)) for k in range(events)])
show("header:event_labels", [data[396 + 4 * k:400 + 4 * k].decode("latin-1").rstrip() for k in range(events)])

groups = {}
parameters = []
at = section + 4
while at < len(data):
    length = struct.unpack_from("b", data, at)[0]
    if length == 0:
        break
    number = struct.unpack_from("b", data, at + 1)[0]
    name = data[at + 2:at + 2 + abs(length)].decode("latin-1")
    link = at + 2 + abs(length)
    if number < 0:
        groups[-number] = name
    else:
        kind, count = struct.unpack_from("bB", data, link + 2)
        dims = list(data[link + 4:link + 4 + count])
        size = abs(kind)
        for dim in dims:
            size *= dim
        start = link + 4 + count
        parameters.append((number, name, kind, dims, data[start:start + size]))
    if word(link) == 0:
        break
    at = link + word(link)

for number, name, kind, dims, raw in parameters:
    key = groups[number] + ":" + name
    if kind == -1:
        width = dims[0] if dims else len(raw)
        values = [raw[i:i + width].decode("latin-1").rstrip() for i in range(0, len(raw), width)]
    elif kind == 1:
        values = list(raw)
    elif kind == 2:
        values = list(struct.unpack("<%dh" % (len(raw) // 2), raw))
    else:
        values = [repr(value) for value in struct.unpack("<%df" % (len(raw) // 4), raw)]
    show(key, values)
    show("dims:" + key, dims)

# The frames fill the file from the first data block to its end.
frames = last - first + 1
frame_bytes = (word(2) * 4 + word(4)) * 4
show("file:data_fits", [int(len(data) == (word(16) - 1) * 512 + frames * frame_bytes)])
