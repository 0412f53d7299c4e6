// What the benchmark reads about the process: clocks, threads, memory and the GL context.
#pragma once

#include <cstdint>
#include <vector>

double NowMs();
// CPU time of the calling thread and of the whole process, in ms.
double ThreadCpuMs();
double ProcessCpuMs();
// Peak resident memory of the process in KiB.
long PeakResidentKib();

struct ThreadInfo {
    int tid;
    char name[32];
    double cpuMs;
};
// Every thread of the process with its name and CPU time so far.
std::vector<ThreadInfo> ListThreads();
// CPU time of the given threads together, in ms (threads that ended count nothing).
double ThreadsCpuMs(const std::vector<int>& tids);

// The window as the X server shows it, RGB rows top-down; empty when it cannot be read.
std::vector<uint8_t> ReadPresentedWindow(void* sdlWindow, int width, int height);
const char* GlString(unsigned name);
int GlDefaultSamples();
