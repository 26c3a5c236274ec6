#pragma once

namespace movalt::platform {

// Scripts make and drop large blocks round after round (a long text copied at every pass). The C
// library would hand each freed block back to the system and fault the next one in page by page,
// which makes such a loop many times slower than its copies. Keeps blocks of up to 32 MiB in the
// process's heap for reuse, and up to 64 MiB of free heap before giving any back.
void keepLargeBlocksForReuse();

}  // namespace movalt::platform
