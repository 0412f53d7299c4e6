// What the benchmark reads about the process: clocks, threads, memory and the GL context.
#include "bench_probe.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Joins seconds and nanoseconds into fractional milliseconds: 2 s and 500,000 ns give 2000.5.
double ClockMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

// Reads name and utime + stime of /proc/self/task/TID/stat; false when the thread is gone.
bool ReadThreadStat(int tid, ThreadInfo* out) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", tid);
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) return false;
    // The name sits in parentheses and may hold spaces; the fields after it are plain numbers.
    const char* open = std::strchr(line, '(');
    // The last ')' ends the name, because the name itself may contain one.
    const char* close = std::strrchr(line, ')');
    if (!open || !close || close < open) return false;
    out->tid = tid;
    // The precision limits the copy to the text between the parentheses, and the buffer size cuts
    // it to 31 characters.
    std::snprintf(out->name, sizeof out->name, "%.*s", static_cast<int>(close - open - 1), open + 1);
    // Parsing starts two characters past the ')', at the state letter. Starred fields are not
    // stored or counted, so a result of 2 means both times were read.
    unsigned long utime = 0, stime = 0;
    // Fields 3..13 come first, then utime (14) and stime (15).
    if (std::sscanf(close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) {
        return false;
    }
    // The kernel reports clock ticks: at 100 ticks per second, 25 ticks become 250 ms.
    out->cpuMs = static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return true;
}

}  // namespace

// The monotonic clock does not jump when the system time is set, so only differences between two
// readings have a meaning.
double NowMs() { return ClockMs(CLOCK_MONOTONIC); }
double ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }
double ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

long PeakResidentKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux already gives this value in KiB. It is a peak, so it does not fall when memory is
    // freed.
    return usage.ru_maxrss;
}

std::vector<ThreadInfo> ListThreads() {
    std::vector<ThreadInfo> threads;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return threads;
    while (const dirent* entry = readdir(dir)) {
        // The entries "." and ".." turn into 0 and are dropped. A thread that ends between the
        // listing and the read is left out too.
        const int tid = std::atoi(entry->d_name);
        ThreadInfo info{};
        if (tid > 0 && ReadThreadStat(tid, &info)) threads.push_back(info);
    }
    closedir(dir);
    return threads;
}

double ThreadsCpuMs(const std::vector<int>& tids) {
    double sum = 0.0;
    for (int tid : tids) {
        ThreadInfo info{};
        // A thread that has ended drops out with all its time, so a later sum can be smaller than
        // an earlier one.
        if (ReadThreadStat(tid, &info)) sum += info.cpuMs;
    }
    return sum;
}

std::vector<uint8_t> ReadPresentedWindow(void* sdlWindow, int width, int height) {
    std::vector<uint8_t> pixels;
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller uses, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) {
        return pixels;
    }
    // Waits for GL to finish drawing, then for the X server to work through its requests, before
    // the window is read back.
    glFinish();
    XSync(info.info.x11.display, False);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // The shifts fit pixels with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
            // 7: 0xFF8040 gives 255, 128, 64.
            pixels[i++] = static_cast<uint8_t>((p & image->red_mask) >> 16);
            pixels[i++] = static_cast<uint8_t>((p & image->green_mask) >> 8);
            pixels[i++] = static_cast<uint8_t>(p & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return pixels;
}

const char* GlString(unsigned name) {
    const GLubyte* s = glGetString(name);
    // A null result, as without a current context, becomes printable text.
    return s ? reinterpret_cast<const char*>(s) : "unknown";
}

int GlDefaultSamples() {
    // Stays 0 if the query fails, since GL then writes nothing.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}
