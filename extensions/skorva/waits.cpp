/*
 * Holds a script's call in a nested Qt event loop until an application-wide event filter sees the
 * wanted input, a timer fires or the loop is told to exit. waitKey and waitMouse both go through
 * waitFor and differ only in the flag the filter tests and the function that turns the filter's
 * fields into a result. One static WaitState connects the running loop with abortWaits and carries
 * a quit request over to later waits.
 */
#include "extensions/skorva/waits.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "extensions/skorva/dialog_runner.h"

namespace movalt::skorva {

namespace {

struct WaitState {
    // The innermost running loop, null when no wait runs.
    QPointer<QEventLoop> loop;
    bool aborted = false;
    // Once the application was asked to quit, waits without limit end at once: nothing will come.
    bool quitting = false;
};

WaitState& state()
{
    static WaitState wait;
    return wait;
}

// The button picks the base and the event type the offset: a right double click gives 0x204 + 2 =
// 0x206. Moves return first because they carry no button of their own.
int32_t mouseMessage(const QMouseEvent& event)
{
    if (event.type() == QEvent::MouseMove) return 0x200;
    const int32_t base = event.button() == Qt::RightButton ? 0x204 : event.button() == Qt::MiddleButton ? 0x207 : 0x201;
    if (event.type() == QEvent::MouseButtonPress) return base;
    if (event.type() == QEvent::MouseButtonRelease) return base + 1;
    return base + 2;
}

// Watches every event of the application while a wait runs.
class WaitFilter : public QObject {
public:
    WaitFilter(bool mouse, QEventLoop* loop) : mouse_(mouse), loop_(loop) {}

    // Taken when the filter is built, so a wait that ends without matching input reports its
    // start.
    int32_t time = messageTime();
    int32_t key = -1;
    int32_t x = -1, y = -1, message = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events can still arrive between the loop's exit and the filter's removal; the first
        // match must not be overwritten.
        if (ended_) return false;
        switch (event->type()) {
        case QEvent::Quit:
            state().quitting = true;
            end();
            break;
        case QEvent::KeyPress:
            // Qt passes input to the window object before the widget, so only widgets count. Keys
            // without text, such as Shift alone, do not end the wait.
            if (!mouse_ && watched->isWidgetType()) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                if (!text.isEmpty()) {
                    time = messageTime();
                    key = text.at(0).unicode();
                    end();
                }
            }
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (mouse_ && watched->isWidgetType()) {
                const auto* mouseEvent = static_cast<QMouseEvent*>(event);
                time = messageTime();
                const QPoint at = mouseEvent->globalPosition().toPoint();
                x = at.x();
                y = at.y();
                message = mouseMessage(*mouseEvent);
                end();
            }
            break;
        default: break;
        }
        // The event still reaches its window.
        return false;
    }

private:
    void end()
    {
        ended_ = true;
        if (loop_) loop_->exit();
    }

    bool mouse_;
    QEventLoop* loop_;
    bool ended_ = false;
};

template <class Result>
Result waitFor(bool mouse, int32_t ms, const char* name, Result (*from)(const WaitFilter&))
{
    state().aborted = false;
    if (!interactive() && ms <= 0) {
        std::fprintf(stderr, "skorva: %s without a time limit returns at once: no display to wait on\n", name);
        std::fflush(stderr);
    }
    if (!windowsAvailable() || (ms <= 0 && (!interactive() || state().quitting))) {
        // Built before the sleep, so its time is the start of the wait and its other fields keep
        // -1.
        const WaitFilter none(mouse, nullptr);
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return from(none);
    }
    QEventLoop loop;
    WaitFilter filter(mouse, &loop);
    qApp->installEventFilter(&filter);
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    if (ms > 0) {
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(ms);
    }
    // The loop is the connection's context object, so the lambda and its reference go away
    // together with the loop.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, [&loop] {
        state().quitting = true;
        loop.exit();
    });
    // Waits can nest when an event handled inside the loop starts another one. The outer loop is
    // put back afterwards, so abortWaits ends the innermost wait first.
    const QPointer<QEventLoop> outer = state().loop;
    state().loop = &loop;
    if (!state().aborted) loop.exec();
    state().loop = outer;
    qApp->removeEventFilter(&filter);
    return from(filter);
}

}  // namespace

int32_t messageTime()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Going through uint32_t keeps the low 32 bits, so the count wraps into negative values.
    return static_cast<int32_t>(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

KeyWait waitKey(int32_t ms)
{
    return waitFor<KeyWait>(false, ms, "WaitKey", [](const WaitFilter& f) { return KeyWait{f.time, f.key}; });
}

MouseWait waitMouse(int32_t ms)
{
    return waitFor<MouseWait>(true, ms, "WaitMouse",
                              [](const WaitFilter& f) { return MouseWait{f.time, f.x, f.y, f.message}; });
}

void abortWaits()
{
    state().aborted = true;
    if (state().loop) state().loop->exit();
}

}  // namespace movalt::skorva
