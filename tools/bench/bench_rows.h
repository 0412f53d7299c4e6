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
    // Puts the game back into the row's state before each later round's slice; null: setUp again.
    void (*resume)() = nullptr;
};

// The first new game of a fresh process (the world set-up with its once-per-run graphics).
struct FirstNewGameFigures {
    bool measured = false;
    int threads = 0;           // picture decoding threads
    double wallMs = 0;
    double heapMiB = 0;        // heap in use (all arenas, mapped blocks included), after minus before
    double residentMiB = 0;    // resident size, after minus before
};

// How the first_new_game row starts its fresh processes: this program in the prepared working folder, with
// the decoding thread count of the run.
void SetBenchChildCommand(const char* exe, const char* workFolder, int decodeThreads);
const FirstNewGameFigures& GetFirstNewGameFigures();
const FirstNewGameFigures& GetFirstNewGameFiguresOneThread();
// In a fresh process: puts the game into the state the first new game starts from, then builds it once.
void SetUpFirstNewGameMeasurement();
FirstNewGameFigures MeasureFirstNewGameHere();

int CountBenchRows();
const BenchRow& GetBenchRow(int index);
// The row named name, or null.
const BenchRow* FindBenchRow(const char* name);
