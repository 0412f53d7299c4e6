// Counts heap allocations: malloc, calloc and realloc through the linker's --wrap, and a replaced operator new.
#include "support/alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
// The program's own code, from the linker's default script.
extern char __executable_start;
extern char etext;
}

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gOtherThreads{0};
thread_local bool tCountedThread = false;
thread_local long tCounted = 0;

void Count() {
    if (!gCounting.load(std::memory_order_relaxed)) return;
    if (tCountedThread) {
        ++tCounted;
    } else {
        gOtherThreads.fetch_add(1, std::memory_order_relaxed);
    }
}

// operator new is replaced for the shared libraries too; like malloc, only the program's own calls count.
void* CountedNew(std::size_t size, const void* caller) {
    if (caller >= &__executable_start && caller < &etext) Count();
    return __real_malloc(size ? size : 1);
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
    return __real_realloc(p, size);
}
}

void* operator new(std::size_t size) {
    if (void* p = CountedNew(size, __builtin_return_address(0))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedNew(size, __builtin_return_address(0))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNew(size, __builtin_return_address(0));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

void StartCountingAllocations() {
    tCountedThread = true;
    tCounted = 0;
    gOtherThreads.store(0, std::memory_order_relaxed);
    gCounting.store(true, std::memory_order_relaxed);
}

long StopCountingAllocations() {
    gCounting.store(false, std::memory_order_relaxed);
    tCountedThread = false;
    return tCounted;
}

long CountedThreadAllocations() { return tCounted; }
long OtherThreadAllocations() { return gOtherThreads.load(std::memory_order_relaxed); }

bool AllocCounterWrapsMalloc() {
    // A malloc call from this file goes through the wrapper only when the program was linked with --wrap.
    const long others = gOtherThreads.load();
    const bool was = gCounting.exchange(true);
    const bool wasCounted = tCountedThread;
    tCountedThread = true;
    const long before = tCounted;
    void* volatile p = std::malloc(1);
    // The compiler takes malloc for a call that writes no counters of ours; make it read them again.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const bool seen = tCounted != before;
    std::free(p);
    tCounted = before;
    tCountedThread = wasCounted;
    gCounting.store(was);
    gOtherThreads.store(others);
    return seen;
}
