#pragma once

#include <string_view>

#include <QString>
#include <QStringList>

namespace movalt::qtui {

// The patterns of one filter entry or selection mask ("*.c3d;*.tr?") as Qt name filters; "*.*"
// stands for every name, as scripts expect, also names without an extension.
QStringList namePatterns(std::string_view patterns);

// A chooser filter of "name|patterns|" pairs in Qt's form: "name (p1 p2);;name2 (p3)". A name
// without patterns offers every file; an empty filter gives an empty text (every file).
QString qtFileFilter(std::string_view filter);

}  // namespace movalt::qtui
