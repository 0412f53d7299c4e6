// The benchmark's rows: one game state each, set up once and then run frame after frame.
#pragma once

struct BenchRow {
    const char* name;
    // Puts the game into the row's state; runs once before the warm-up frames.
    void (*setUp)();
    // The screen function the frame loop runs in place of the game state's.
    void (*frame)();
    // Input and state nudges before frame number n (warm-up and timed frames counted together); may be null.
    void (*script)(int n);
    // Leaves the row's state; may be null.
    void (*tearDown)();
};

int CountBenchRows();
const BenchRow& GetBenchRow(int index);
// The row named name, or null.
const BenchRow* FindBenchRow(const char* name);
