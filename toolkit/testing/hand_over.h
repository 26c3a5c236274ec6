#pragma once

#include <atomic>
#include <thread>

#include <QTest>

#include "toolkit/single_instance.h"

namespace movalt::toolkit::testing {

// What a later start does, from a thread: it waits in handOver for the running copy, which
// answers from this thread's event loop, worked meanwhile. True when the running copy took the
// line.
inline bool handOverFromThread(const QString& socketPath, const QStringList& arguments)
{
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread second([&] {
        const SingleInstance instance(socketPath);
        taken = instance.handOver(arguments, 2000);
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 5000);
    second.join();
    return taken;
}

}  // namespace movalt::toolkit::testing
