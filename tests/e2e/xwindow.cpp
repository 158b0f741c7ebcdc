// SPDX-License-Identifier: GPL-3.0-or-later
// Finds a top-level window by its exact title on the X display and waits for
// it, or asks it to close as a window manager's close button would.
//
//   xwindow wait  TITLE [TIMEOUT_MS]
//   xwindow close TITLE [TIMEOUT_MS]
//   xwindow box   TITLE [TIMEOUT_MS]   waits for a dialog (a window held by another)
//   xwindow closebox TITLE [TIMEOUT_MS]   asks that dialog to close
//   xwindow pixel    TITLE X Y RRGGBB [TIMEOUT_MS]   waits until the window shows
//   xwindow boxpixel TITLE X Y RRGGBB [TIMEOUT_MS]   that colour at X, Y of its
//                                                   client area (a dialog's, for box)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Searches the window tree from the root every 50 ms until a viewable window with the exact title
// turns up or the timeout runs out, then sends it a close request if asked to. Find walks the tree
// and has TitleOf read the name of each viewable window it meets. The exit code is 0 when the
// window was found, 1 on timeout, and 2 for bad arguments or no display; after close, 0 means the
// request was sent, not that the window has gone.
std::string TitleOf(Display* display, Window window) {
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so up to 4096 bytes are read; a window without the property
    // yields an empty title.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// Depth first, testing a window before its children, so an outer window wins over an inner one of
// the same title; 0 means no match.
Window Find(Display* display, Window under, const std::string& title, bool dialog) {
    XWindowAttributes attributes;
    Window owner;
    // The owner is fetched just to learn whether the hint exists; its value is not used.
    if (XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable &&
        TitleOf(display, under) == title &&
        (!dialog || XGetTransientForHint(display, under, &owner))) {
        return under;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = Find(display, children[i], title, dialog);
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool pixel = mode == "pixel" || mode == "boxpixel";
    if (argc < (pixel ? 6 : 3) ||
        (mode != "wait" && mode != "close" && mode != "box" && mode != "closebox" && !pixel)) {
        std::fprintf(stderr,
                     "usage: xwindow wait|close|box|closebox TITLE [TIMEOUT_MS]\n"
                     "       xwindow pixel|boxpixel TITLE X Y RRGGBB [TIMEOUT_MS]\n");
        return 2;
    }
    const bool dialog = mode == "box" || mode == "boxpixel" || mode == "closebox";
    const std::string title = argv[2];
    const int timeoutArg = pixel ? 6 : 3;
    const int timeoutMs = argc > timeoutArg ? std::atoi(argv[timeoutArg]) : 20000;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwindow: no display\n");
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Window window = 0;
    while (!(window = Find(display, DefaultRootWindow(display), title, dialog))) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "xwindow: no window \"%s\"\n", title.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pixel) {
        const int x = std::atoi(argv[3]);
        const int y = std::atoi(argv[4]);
        const unsigned long wanted = std::strtoul(argv[5], nullptr, 16);
        unsigned long seen = 0;
        // The window may be mapped before it is drawn: wait for the colour.
        for (;;) {
            if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
                seen = XGetPixel(image, 0, 0) & 0xffffff;
                XDestroyImage(image);
            }
            if (seen == wanted) {
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "xwindow: \"%s\" shows %06lx at %d,%d, not %06lx\n",
                             title.c_str(), seen, x, y, wanted);
                XCloseDisplay(display);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (mode == "close" || mode == "closebox") {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
