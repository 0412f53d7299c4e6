// Sends WM_DELETE_WINDOW to a window, as a window manager's close button does.
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

int CloseWindowPolitely(const char* idText) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    Window window = static_cast<Window>(std::strtoul(idText, nullptr, 0));
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &ev);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
