#include "toolkit/special_folders.h"

#include <system_error>

#include <QFile>
#include <QStandardPaths>

namespace movalt::toolkit {

namespace {

std::filesystem::path localPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

std::optional<std::filesystem::path> specialFolder(int folder)
{
    std::error_code error;
    if (folder == desktopFolder) {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (desktop.isEmpty() || !std::filesystem::is_directory(localPath(desktop), error)) return std::nullopt;
        return localPath(desktop);
    }
    if (folder == favoritesFolder) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (data.isEmpty()) return std::nullopt;
        const std::filesystem::path favorites = localPath(data) / "movalt" / "Favorites";
        std::filesystem::create_directories(favorites, error);
        if (!std::filesystem::is_directory(favorites, error)) return std::nullopt;
        return favorites;
    }
    return std::nullopt;
}

}  // namespace movalt::toolkit
