#pragma once

#include <atomic>
#include <thread>

#include <QTest>

#include "ide/app/single_instance.h"

namespace movalt::ide::testing {

// What a second start does, from a thread: it waits in handOver for the first instance, which
// answers from this thread's event loop, worked meanwhile. True when the first took the line.
inline bool handOverFromThread(const QString& socketPath, const QStringList& arguments)
{
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread second([&] {
        SingleInstance instance(socketPath);
        taken = instance.handOver(arguments, 2000);
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 5000);
    second.join();
    return taken;
}

}  // namespace movalt::ide::testing
