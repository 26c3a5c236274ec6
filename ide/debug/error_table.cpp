/*
 * Moves the current index round the stored errors: with 3 stored, next() goes from 2 to 0 and
 * previous() from 0 to 2.
 */
#include "ide/debug/error_table.h"

namespace movalt::ide {

bool ErrorTable::setCurrent(int i) noexcept
{
    if (i < 0 || i >= storedCount()) return false;
    current_ = i;
    return true;
}

void ErrorTable::next() noexcept
{
    if (storedCount() > 0) current_ = (current_ + 1) % storedCount();
}

void ErrorTable::previous() noexcept
{
    if (storedCount() > 0) current_ = (current_ + storedCount() - 1) % storedCount();
}

void ErrorTable::clear() noexcept
{
    // The old records stay in the array, but storedCount() no longer covers them.
    errorCount_ = 0;
    warningCount_ = 0;
    current_ = 0;
}

}  // namespace movalt::ide
