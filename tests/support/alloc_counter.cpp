// Counts heap allocations: malloc, calloc and realloc through the linker's --wrap, and a replaced operator new.
#include "support/alloc_counter.h"

#include <dlfcn.h>
#include <unwind.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
void __real_free(void* p);
// The program's own code, from the linker's default script.
extern char __executable_start;
extern char etext;
}

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gOtherThreads{0};
thread_local bool tCountedThread = false;
thread_local long tCounted = 0;
thread_local long tLive = 0;

void Count() {
    if (!gCounting.load(std::memory_order_relaxed)) return;
    if (tCountedThread) {
        ++tCounted;
        ++tLive;
    } else {
        gOtherThreads.fetch_add(1, std::memory_order_relaxed);
    }
}

// A block released on the counted thread while counting.
void CountRelease(const void* p) {
    if (p && tCountedThread && gCounting.load(std::memory_order_relaxed)) --tLive;
}

bool IsOwnCode(const void* pc) { return pc >= &__executable_start && pc < &etext; }

// The C and C++ runtimes run on behalf of whoever called them; any other library is foreign.
bool IsRuntime(const void* pc) {
    Dl_info info{};
    if (!dladdr(pc, &info) || !info.dli_fname) return false;
    const char* name = std::strrchr(info.dli_fname, '/');
    name = name ? name + 1 : info.dli_fname;
    return std::strncmp(name, "libstdc++", 9) == 0 || std::strncmp(name, "libc.", 5) == 0 ||
           std::strncmp(name, "libgcc", 6) == 0;
}

_Unwind_Reason_Code FindForeignCaller(_Unwind_Context* context, void* foreign) {
    const void* pc = reinterpret_cast<const void*>(_Unwind_GetIP(context));
    if (!pc) return _URC_END_OF_STACK;
    if (IsOwnCode(pc) || IsRuntime(pc)) return _URC_NO_REASON;
    *static_cast<bool*>(foreign) = true;
    return _URC_END_OF_STACK;
}

// operator new is replaced for the shared libraries too, and they reach it through the program's own copies of
// library templates (the GL driver's shader compiler does). Like malloc, only the program's own calls count: a
// new with a foreign library on its stack is left out.
bool IsForeignCall() {
    bool foreign = false;
    _Unwind_Backtrace(FindForeignCaller, &foreign);
    return foreign;
}

void* CountedNew(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed) && !IsForeignCall()) Count();
    return __real_malloc(size ? size : 1);
}

// Deletes are left out like news: a foreign library's own blocks are not this program's.
void CountedDelete(void* p) {
    if (p && gCounting.load(std::memory_order_relaxed) && !IsForeignCall()) CountRelease(p);
    __real_free(p);
}

}  // namespace

extern "C" {
void* __wrap_malloc(std::size_t size) {
    Count();
    return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
    Count();
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, std::size_t size) {
    Count();
    // Moving a block keeps one block alive.
    CountRelease(p);
    return __real_realloc(p, size);
}
void __wrap_free(void* p) {
    CountRelease(p);
    __real_free(p);
}
}

void* operator new(std::size_t size) {
    if (void* p = CountedNew(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedNew(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size);
}
void operator delete(void* p) noexcept { CountedDelete(p); }
void operator delete[](void* p) noexcept { CountedDelete(p); }
void operator delete(void* p, std::size_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }

void StartCountingAllocations() {
    tCountedThread = true;
    tCounted = 0;
    tLive = 0;
    gOtherThreads.store(0, std::memory_order_relaxed);
    gCounting.store(true, std::memory_order_relaxed);
}

long StopCountingAllocations() {
    gCounting.store(false, std::memory_order_relaxed);
    tCountedThread = false;
    return tCounted;
}

long CountedThreadAllocations() { return tCounted; }
long CountedThreadLiveBlocks() { return tLive; }
long OtherThreadAllocations() { return gOtherThreads.load(std::memory_order_relaxed); }

bool AllocCounterWrapsMalloc() {
    // A malloc call from this file goes through the wrapper only when the program was linked with --wrap.
    const long others = gOtherThreads.load();
    const bool was = gCounting.exchange(true);
    const bool wasCounted = tCountedThread;
    tCountedThread = true;
    const long before = tCounted;
    const long liveBefore = tLive;
    void* volatile p = std::malloc(1);
    // The compiler takes malloc for a call that writes no counters of ours; make it read them again.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const bool seen = tCounted != before;
    std::free(p);
    tCounted = before;
    tLive = liveBefore;
    tCountedThread = wasCounted;
    gCounting.store(was);
    gOtherThreads.store(others);
    return seen;
}
