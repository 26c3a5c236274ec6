#pragma once

#include <cstdint>

#include <QIcon>
#include <QImage>
#include <QString>

namespace movalt::toolkit {

// Where a program keeps the pictures of its commands: <id>.bmp in this resource folder.
inline const QString commandPictureFolder = QStringLiteral(":/commands");

// The picture of a command as the bitmap menus and the tool bars show it: <folder>/<id>.bmp with
// its light grey made transparent; a null image when the command has none.
QImage commandImage(uint32_t id, const QString& folder = commandPictureFolder);
// The same picture for a tool button or a window; an empty icon when the command has none.
QIcon commandIcon(uint32_t id, const QString& folder = commandPictureFolder);

}  // namespace movalt::toolkit
