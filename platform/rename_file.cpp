#include "platform/rename_file.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace movalt::platform {

bool renameWithoutReplacing(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    // File systems without the no-replace rename still refuse to link over an existing name.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (link(from, to) != 0) return false;
    if (unlink(from) == 0) return true;
    const int error = errno;
    unlink(to);
    errno = error;
    return false;
}

}  // namespace movalt::platform
