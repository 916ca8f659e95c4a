/*
 * Asks the X server for the frame the window manager has stated on the window and turns it into
 * logical pixels; where a step yields nothing, the margins stay zero.
 */
#include "ui/window/window_frame.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

#ifdef VIRLAN_HAVE_XCB
#include <xcb/xcb.h>
#endif

QMargins statedFrame(const QWidget *window)
{
#if defined(VIRLAN_HAVE_XCB) && QT_CONFIG(xcb)
    // internalWinId() is used because winId() would create a native window merely by asking.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->internalWinId())
        return {};
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};

    static const char name[] = "_NET_FRAME_EXTENTS";
    // The 1 asks for an existing atom only: with none of that name the answer is XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return {};
    const xcb_atom_t extents = atom->atom;
    std::free(atom);
    if (extents == XCB_ATOM_NONE)
        return {};

    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins margins;
    // Four 32-bit numbers make 16 bytes; an answer of another size or format is not read.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom, in the screen's pixels.
        const auto *side = static_cast<const quint32 *>(xcb_get_property_value(reply));
        const qreal ratio = window->devicePixelRatioF();
        // At a ratio of 1.5, 30 pixels become 20; a side above 4096 counts as 4096.
        const auto logical = [ratio](quint32 pixels) { return qRound(qMin<quint32>(pixels, 4096) / ratio); };
        // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3.
        margins = QMargins(logical(side[0]), logical(side[2]), logical(side[1]), logical(side[3]));
    }
    std::free(reply);
    return margins;
#else
    Q_UNUSED(window);
    return {};
#endif
}
