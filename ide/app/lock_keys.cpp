/*
 * Reads the Caps Lock and Num Lock state from X modifier bits, taken either from a key event or
 * from a pointer query to the server.
 */
#include "ide/app/lock_keys.h"

#include <cstdlib>

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace movalt::ide {

LockKeys lockKeysOf(uint32_t nativeModifiers)
{
    // Num Lock is taken to sit on Mod2, its usual place: a state of 0x10 gives Num Lock alone,
    // 0x12 both.
    return {(nativeModifiers & XCB_MOD_MASK_LOCK) != 0, (nativeModifiers & XCB_MOD_MASK_2) != 0};
}

std::optional<LockKeys> lockKeysOfTheDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return std::nullopt;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply) return std::nullopt;
    const LockKeys locks = lockKeysOf(reply->mask);
    // XCB leaves the reply for the caller to free.
    std::free(reply);
    return locks;
}

}  // namespace movalt::ide
