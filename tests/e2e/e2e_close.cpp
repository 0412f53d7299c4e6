// X11 helpers of the end-to-end tool: a polite close request and a pixel of a window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstdio>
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

// Prints "R G B 255" of one pixel of a window as the X server holds it; exits 2 when it cannot be read.
int PrintWindowPixel(const char* idText, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    Window window = static_cast<Window>(std::strtoul(idText, nullptr, 0));
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 2;
    }
    unsigned long p = XGetPixel(image, 0, 0);
    std::printf("%lu %lu %lu 255\n", (p & image->red_mask) >> __builtin_ctzl(image->red_mask),
                (p & image->green_mask) >> __builtin_ctzl(image->green_mask),
                (p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
