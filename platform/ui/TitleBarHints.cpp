/*
 * Writes the Motif hints property straight to an X window, so that its frame is asked to offer
 * moving but no buttons. The window manager's name is fetched first, because the decorations
 * depend on it; atom and property each wait for a server reply.
 */
#include "platform/ui/TitleBarHints.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

namespace TitleBarHints {
namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHasFunctions = 1u << 0, kHasDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kDecorationBorder = 1u << 1, kDecorationTitle = 1u << 3;

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(x, false, std::uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(x, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    // xcb replies are allocated with malloc and belong to the caller; free accepts the null of a
    // failed request.
    std::free(reply);
    return found;
}

QByteArray property(xcb_connection_t *x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The length counts 4-byte units, so at most 1024 bytes come back and anything longer is cut.
    const xcb_get_property_cookie_t cookie = xcb_get_property(x, false, window, name, type, 0, 256);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(x, cookie, nullptr);
    QByteArray value;
    // An absent property, or one of another type, gives an empty array.
    if (reply && reply->type == type)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// The name the running window manager gives itself on its check window.
QByteArray windowManagerName(xcb_connection_t *x, xcb_window_t root)
{
    const QByteArray check = property(x, root, atom(x, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return QByteArray();
    const auto *window = reinterpret_cast<const xcb_window_t *>(check.constData());
    return property(x, *window, atom(x, "_NET_WM_NAME"), atom(x, "UTF8_STRING"));
}

} // namespace

void withoutButtons(QWidget &window)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *x = x11->connection();
    // winId creates the native window if there is none yet, so the property has a window to go on.
    const xcb_window_t id = xcb_window_t(window.winId());
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const bool drawsEveryButton = screen && windowManagerName(x, screen->root) == "Openbox";
    // The flags word is 1 | 2 = 3 and the functions word 4; decorations are 2 for Openbox, else 2
    // | 8 = 10.
    const std::uint32_t hints[5] = {kHasFunctions | kHasDecorations, kFunctionMove,
                                    drawsEveryButton ? kDecorationBorder : kDecorationBorder | kDecorationTitle, 0, 0};
    const xcb_atom_t motif = atom(x, "_MOTIF_WM_HINTS");
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, hints);
    // xcb buffers requests; without the flush the change could wait in the client.
    xcb_flush(x);
}

} // namespace TitleBarHints
