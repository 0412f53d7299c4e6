// The allocation counter sees every allocator call of the counted thread, raylib's included, and no other's.
#include "support/alloc_counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "raylib.h"
#include "support/game_harness.h"

namespace {

void* volatile gKeep[6];

// A fixture frame: draws, then makes one allocation of each kind (six in all) and frees them.
void FixtureFrame() {
    BeginDrawing();
    DrawRectangle(10, 10, 40, 40, RED);
    EndDrawing();
    gKeep[0] = std::malloc(16);
    gKeep[1] = std::calloc(4, 4);
    gKeep[0] = std::realloc(gKeep[0], 4096);
    gKeep[2] = new int(3);
    gKeep[3] = new int[4];
    gKeep[4] = MemAlloc(32);  // calloc inside the static raylib
    std::free(gKeep[0]);
    std::free(gKeep[1]);
    delete static_cast<int*>(gKeep[2]);
    delete[] static_cast<int*>(gKeep[3]);
    MemFree(gKeep[4]);
}

}  // namespace

TEST(AllocCounter, CountsEachAllocatorCallOfTheFrameThread) {
    OpenTestWindow();
    ASSERT_TRUE(AllocCounterWrapsMalloc());
    RunFrameWith(FixtureFrame);

    std::atomic<bool> go{false};
    std::thread other([&go] {
        while (!go.load()) std::this_thread::yield();
        gKeep[5] = std::malloc(8);
        std::free(gKeep[5]);
    });
    StartCountingAllocations();
    go.store(true);
    RunFrameWith(FixtureFrame);
    other.join();
    const long counted = StopCountingAllocations();
    EXPECT_EQ(counted, 6);
    EXPECT_EQ(CountedThreadAllocations(), 6);
    EXPECT_EQ(OtherThreadAllocations(), 1);

    // Nothing is counted once stopped, and a new start begins from zero.
    gKeep[0] = std::malloc(8);
    std::free(gKeep[0]);
    EXPECT_EQ(CountedThreadAllocations(), 6);
    StartCountingAllocations();
    EXPECT_EQ(StopCountingAllocations(), 0);
}
