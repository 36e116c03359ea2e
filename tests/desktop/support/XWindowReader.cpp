/*
 * Reads window properties and geometry over a borrowed connection and turns them into Qt types.
 * Lists of numbers or windows go through cardinals(), where an absent property and an empty one
 * look alike. The waiting methods poll these readers with waitUntil() and run no Qt event loop
 * meanwhile. Windows may vanish between two calls, so an X error handler that does not end the
 * program must be in place, as XSession installs.
 */
#include "tests/desktop/support/XWindowReader.h"

#include <QDeadlineTimer>
#include <QSize>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

unsigned long XWindowReader::atom(const char *name) const
{
    return XInternAtom(m_x, name, False);
}

QList<unsigned long> XWindowReader::cardinals(Window window, const char *property, unsigned long type) const
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QList<unsigned long> values;
    XSync(m_x, False);
    // The length is counted in 32-bit units, so up to 4 MiB are read. A property of another type
    // gives no items and so an empty list.
    if (XGetWindowProperty(m_x, window, atom(property), 0, 1 << 20, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            values.append(items[i]);
    }
    if (data)
        XFree(data);
    return values;
}

QList<XWindowReader::Window> XWindowReader::clientWindows() const
{
    return cardinals(DefaultRootWindow(m_x), "_NET_CLIENT_LIST", XA_WINDOW);
}

QString XWindowReader::title(Window window) const
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QString text;
    // 1024 units are 4096 bytes of UTF-8. A window that sets only the older WM_NAME reads as
    // untitled here.
    if (XGetWindowProperty(m_x, window, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &actual, &format,
                           &count, &after, &data) == Success &&
        data)
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(count));
    if (data)
        XFree(data);
    return text;
}

XWindowReader::Window XWindowReader::findByTitle(const QString &wanted) const
{
    // The match is exact, and the first of several windows with the same title is returned.
    for (Window window : clientWindows()) {
        if (title(window) == wanted)
            return window;
    }
    return 0;
}

bool XWindowReader::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the clock, so a timeout of 0 still gives one look, and there
    // is a last look after the final sleep.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(25);
    }
    return true;
}

XWindowReader::Window XWindowReader::waitForWindow(const QString &wanted, int timeoutMs) const
{
    Window found = 0;
    // Each of the two waits has the full time, so the call can take twice timeoutMs.
    if (!waitUntil([&] { return (found = findByTitle(wanted)) != 0 && isViewable(found); }, timeoutMs))
        return 0;
    // The window manager may still move it into place: wait for a few quiet looks.
    QRect last = frameRect(found);
    int quiet = 0;
    waitUntil(
        [&] {
            const QRect now = frameRect(found);
            quiet = now == last ? quiet + 1 : 0;
            last = now;
            // Twelve unchanged looks, 25 ms apart, are about 300 ms of rest; a move starts the
            // count again. The result of this wait is not used: a window still moving at the
            // deadline is returned all the same.
            return quiet >= 12;
        },
        timeoutMs);
    return found;
}

bool XWindowReader::waitUntilGone(const QString &wanted, int timeoutMs) const
{
    return waitUntil([&] { return findByTitle(wanted) == 0; }, timeoutMs);
}

QList<QByteArray> XWindowReader::wmClass(Window window) const
{
    XClassHint hint{};
    QList<QByteArray> names;
    // Xlib allocates both strings and the caller frees them; QByteArray has copied them by then.
    // Without the property the list stays empty.
    if (XGetClassHint(m_x, window, &hint)) {
        names = {QByteArray(hint.res_name), QByteArray(hint.res_class)};
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return names;
}

bool XWindowReader::isViewable(Window window) const
{
    XWindowAttributes attributes{};
    // Viewable means that the window and its ancestors are mapped, so a window inside an unmapped
    // frame does not count.
    return XGetWindowAttributes(m_x, window, &attributes) && attributes.map_state == IsViewable;
}

QList<QImage> XWindowReader::icons(Window window) const
{
    // _NET_WM_ICON: width, height, then width * height ARGB pixels, picture after picture.
    const QList<unsigned long> data = cardinals(window, "_NET_WM_ICON", XA_CARDINAL);
    QList<QImage> pictures;
    for (qsizetype at = 0; at + 2 <= data.size();) {
        const auto width = static_cast<int>(data[at]), height = static_cast<int>(data[at + 1]);
        // A size that is not positive, or a picture cut short, ends the reading and keeps the
        // pictures before it. The product is taken in qsizetype so that large sizes do not
        // overflow an int.
        if (width <= 0 || height <= 0 || at + 2 + qsizetype(width) * height > data.size())
            break;
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, QRgb(data[at + 2 + qsizetype(y) * width + x]));
        pictures.append(picture);
        // A 16 by 16 picture takes 2 + 256 items, so the next one starts at 258.
        at += 2 + qsizetype(width) * height;
    }
    return pictures;
}

QSize XWindowReader::largestIcon(Window window) const
{
    QSize largest;
    for (const QImage &picture : icons(window))
        if (picture.width() * picture.height() > largest.width() * largest.height())
            largest = picture.size();
    return largest;
}

XWindowReader::Window XWindowReader::activeWindow() const
{
    const QList<unsigned long> active = cardinals(DefaultRootWindow(m_x), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // 0 means that no window is active or that the property is absent.
    return active.isEmpty() ? 0 : active.first();
}

QRect XWindowReader::clientRect(Window window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_x, window, &attributes))
        return QRect();
    int x = 0, y = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent, which is the window manager's frame
    // once it has wrapped the window. Translating the window's own corner gives the place on the
    // root.
    XTranslateCoordinates(m_x, window, DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QMargins XWindowReader::frameExtents(Window window) const
{
    const QList<unsigned long> extents = cardinals(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4)
        return QMargins();
    // The property runs left, right, top, bottom, but QMargins takes left, top, right, bottom: {1,
    // 2, 20, 5} becomes (1, 20, 2, 5).
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

void XWindowReader::requestClose(Window window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager or task bar
    // The event goes to the root with the substructure masks, where the window manager listens.
    // Nothing waits for the outcome, and the program may still ask its user first; waitUntilGone()
    // tells when the window has closed.
    XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(m_x);
}

QImage XWindowReader::screenImage(const QRect &area) const
{
    // The area has to lie within the root, or the server refuses and the result is an empty image.
    XImage *shot = XGetImage(m_x, DefaultRootWindow(m_x), area.x(), area.y(), unsigned(area.width()),
                             unsigned(area.height()), AllPlanes, ZPixmap);
    if (!shot)
        return QImage();
    QImage image(area.size(), QImage::Format_RGB32);
    // The virtual screen is 24-bit true colour: red, green and blue bytes.
    for (int y = 0; y < area.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            row[x] = 0xFF000000 | (XGetPixel(shot, x, y) & 0xFFFFFF);
    }
    XDestroyImage(shot);
    return image;
}

QRect XWindowReader::workArea() const
{
    // The property holds x, y, width and height for each desktop in turn. A bar of 40 at the foot
    // of a 1280 by 1024 screen leaves (0, 0, 1280, 984).
    const QList<unsigned long> area = cardinals(DefaultRootWindow(m_x), "_NET_WORKAREA", XA_CARDINAL);
    if (area.size() < 4)
        return QRect();
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}
