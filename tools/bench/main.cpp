// vellomire-bench [--frames N] [--rounds R] [--decode-threads N] [--data DIR] [--json] [--startup] [ROW...]:
// frame time, heap allocations and memory of each screen, measured in a real window against an empty frame
// made under the same window flags. Rows are measured in rounds (each round runs every row for a slice of its
// frames), so a load that changes during the run hits every row alike.
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_gl_count.h"
#include "bench_probe.h"
#include "bench_rows.h"
#include "core/app.h"
#include "assets/picture_prefetch.h"
#include "core/log_sink.h"
#include "raylib.h"
#include "support/alloc_counter.h"

namespace fs = std::filesystem;

namespace {

// With the defaults a row gets 300 / 5 = 60 timed frames in each round.
constexpr int kDefaultFrames = 300;
constexpr int kDefaultRounds = 5;
// Frames a row runs again after its set-up in every later round before its slice is timed.
constexpr int kRoundWarmUpFrames = 10;
// Warm-up runs at least kWarmUpFrames and until that many frames in a row allocated nothing (lazy first uses,
// the GL driver's shader compiles), at most kMaxWarmUpFrames.
constexpr int kWarmUpFrames = 120;
constexpr int kMaxWarmUpFrames = 1200;
// Only the text report of --startup filters by this; the JSON form lists every step.
constexpr double kStartUpReportMs = 1.0;

// The parsed command line. Zero in decodeThreads means the option was not given, so the thread
// count is left as it stands. The pointers refer to argv strings and to the benchmark's own row
// objects; nothing here is owned or freed.
struct Options {
    int frames = kDefaultFrames;
    int rounds = kDefaultRounds;
    int decodeThreads = 0;
    int childThreads = -1;       // above -1: measure the first new game in this process and print it
    const char* work = nullptr;  // a prepared working folder (children use their parent's)
    const char* data = nullptr;
    bool json = false;
    bool startup = false;
    bool msaaHint = false;
    // When set, the last round writes the window of each row to DIR/<row name>.rgb.
    const char* captureDir = nullptr;
    std::vector<const BenchRow*> rows;
};

// One line of the report. RunRounds fills it by position, so a new or moved field has to be
// matched there. The counts are totals over all timed frames and are divided by the frame count
// when printed, while the CPU times are already per frame. warmUpFrames covers the first round
// only.
struct RowResult {
    const char* name;
    double medianMs, p99Ms, ratio, ratioToTarget;
    long allocations;
    long otherThreadAllocations;
    double mainCpuMs, audioCpuMs, otherCpuMs;  // per timed frame
    long peakKib;
    int warmUpFrames;
    GlCallCounts gl;  // over the timed frames
};

// The name is copied into a string, so a step stays valid for printing after the hook that
// reported it has returned.
struct StartUpStep {
    std::string name;
    double ms;
};

// State shared between main, the start-up hook and the row runs. main sets gStepStart before
// start-up begins; the hook then moves it on after each step.
double gStepStart = 0.0;
std::vector<StartUpStep> gSteps;
std::vector<int> gThreadsBeforeAudio;
// Filled once during start-up and read by every slice to tell audio CPU time from that of the
// other threads.
std::vector<int> gAudioThreads;

// Warnings and errors go to stderr because stdout carries the report, or the one line a parent
// bench reads from its child. Lower levels are dropped.
void LogToStderr(int level, const char* text, va_list args) {
    if (level < LOG_WARNING) return;
    std::fputs(level >= LOG_ERROR ? "ERROR: " : "WARNING: ", stderr);
    std::vfprintf(stderr, text, args);
    std::fputc('\n', stderr);
}

std::vector<int> ThreadIds() {
    std::vector<int> tids;
    for (const ThreadInfo& t : ListThreads()) tids.push_back(t.tid);
    return tids;
}

// Times each start-up step; the threads born while the audio device opens are the audio threads.
void OnStartUpStep(const char* step) {
    // The hook runs at the end of a step, so the time since gStepStart is that step's duration. It
    // is taken first, before the thread listing below can add to it.
    gSteps.push_back(StartUpStep{step, NowMs() - gStepStart});
    // The two names must match what start-up reports, and this one must come before the audio
    // step. With threads 10 and 11 here and 10, 11 and 12 after the audio step, thread 12 is the
    // audio thread. If the audio step's name no longer matched, gAudioThreads would stay empty and
    // its threads would count as "other".
    if (std::strcmp(step, "definitions") == 0) gThreadsBeforeAudio = ThreadIds();
    if (std::strcmp(step, "audio device and sounds") == 0) {
        for (int tid : ThreadIds()) {
            if (std::find(gThreadsBeforeAudio.begin(), gThreadsBeforeAudio.end(), tid) == gThreadsBeforeAudio.end()) {
                gAudioThreads.push_back(tid);
            }
        }
    }
    // The thread listing above is the bench's own work: the next step starts after it.
    gStepStart = NowMs();
}

// Returns the exit code for a bad command line, 2, so that callers can tell it from a failed
// start, which gives 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: vellomire-bench [--frames N] [--rounds R] [--decode-threads N] [--data DIR] [--json] "
                 "[--startup] [--msaa-hint] [--capture DIR] [ROW...]\nrows:");
    for (int i = 0; i < CountBenchRows(); ++i) std::fprintf(stderr, " %s", GetBenchRow(i).name);
    std::fprintf(stderr, "\n");
    return 2;
}

// Returns false on an unknown argument, an out-of-range number or an option whose value is
// missing: such an option falls through to the row lookup and fails there. On success the row list
// begins with empty and target, and rounds is at most frames.
bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Text that is not a number gives 0 from atoi, so the range check rejects it as well.
        if (std::strcmp(a, "--frames") == 0 && hasValue) {
            o->frames = std::atoi(argv[++i]);
            if (o->frames < 1) return false;
        } else if (std::strcmp(a, "--rounds") == 0 && hasValue) {
            o->rounds = std::atoi(argv[++i]);
            if (o->rounds < 1) return false;
        } else if (std::strcmp(a, "--decode-threads") == 0 && hasValue) {
            o->decodeThreads = std::atoi(argv[++i]);
            if (o->decodeThreads < 1 || o->decodeThreads > kMaxPictureDecodeThreads) return false;
        } else if (std::strcmp(a, "--first-new-game-child") == 0 && hasValue) {
            o->childThreads = std::atoi(argv[++i]);
            if (o->childThreads < 0) return false;
        } else if (std::strcmp(a, "--work") == 0 && hasValue) {
            o->work = argv[++i];
        } else if (std::strcmp(a, "--data") == 0 && hasValue) {
            o->data = argv[++i];
        } else if (std::strcmp(a, "--capture") == 0 && hasValue) {
            o->captureDir = argv[++i];
        } else if (std::strcmp(a, "--json") == 0) {
            o->json = true;
        } else if (std::strcmp(a, "--startup") == 0) {
            o->startup = true;
        } else if (std::strcmp(a, "--msaa-hint") == 0) {
            o->msaaHint = true;
        } else if (const BenchRow* row = FindBenchRow(a)) {
            o->rows.push_back(row);
        } else {
            return false;
        }
    }
    if (o->rows.empty()) {
        for (int i = 0; i < CountBenchRows(); ++i) o->rows.push_back(&GetBenchRow(i));
    }
    // Every ratio needs the empty frame and the game target of the same rounds, measured first in each.
    const BenchRow* empty = FindBenchRow("empty");
    const BenchRow* target = FindBenchRow("target");
    // Both rows are taken out wherever the user put them and inserted at the front, so each runs
    // once per round and RunRounds can rely on indexes 0 and 1. Asking for one other row X gives
    // empty, target, X. Other rows keep the order given, and one named twice runs twice.
    o->rows.erase(std::remove(o->rows.begin(), o->rows.end(), empty), o->rows.end());
    o->rows.erase(std::remove(o->rows.begin(), o->rows.end(), target), o->rows.end());
    o->rows.insert(o->rows.begin(), {empty, target});
    // Gives every round at least one timed frame: --frames 3 --rounds 5 becomes 3 rounds of one
    // frame each.
    if (o->frames < o->rounds) o->rounds = o->frames;
    return true;
}

// A fresh working folder whose data/ holds DIR's files, or the placeholder kit made by the kit's own tool.
bool PrepareWorkFolder(const char* dataDir, std::string* work) {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "vellomire-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    *work = pattern;
    const fs::path data = fs::path(*work) / "data";
    std::error_code ec;
    if (dataDir) {
        fs::create_directories(data, ec);
        // Only regular files directly in DIR are copied; subfolders are skipped. A DIR that cannot
        // be opened sets ec and gives an end iterator, so the loop does not run and the function
        // returns false. This runs before main changes the working folder, so a relative DIR still
        // means the caller's.
        for (const auto& item : fs::directory_iterator(dataDir, ec)) {
            if (item.is_regular_file()) fs::copy_file(item.path(), data / item.path().filename(), ec);
            if (ec) break;
        }
        return !ec;
    }
    // The kit is looked for beside the running executable, so the caller's working folder does not
    // matter.
    const fs::path kit = fs::read_symlink("/proc/self/exe", ec).parent_path() / "vellomire-datakit";
    // The kit's stdout is discarded to keep it out of the report, which may be JSON; its stderr
    // stays visible.
    const std::string command = "\"" + kit.string() + "\" \"" + data.string() + "\" >/dev/null";
    return std::system(command.c_str()) == 0;
}

// Nearest-rank value of v for p from 0 to 1. v is a copy, so sorting leaves the caller's frame
// order alone, and it must not be empty, because size() - 1 would wrap around. With 300 samples, p
// = 0.5 gives 149.5 + 0.5 = index 150, the upper of the two middle values, and p = 0.99 gives
// 296.01 + 0.5, cut to index 296.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Writes the pixels as raw bytes without a header, so whoever reads the file needs the window size
// from the report. Returns false if nothing could be read or written.
bool CaptureWindow(const char* dir, const char* name) {
    const int w = GetRenderWidth();
    const int h = GetRenderHeight();
    const std::vector<uint8_t> pixels = ReadPresentedWindow(GetWindowHandle(), w, h);
    if (pixels.empty()) return false;
    const std::string path = std::string(dir) + "/" + name + ".rgb";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
    // fclose comes first in the condition so that the file is closed even after a short write, and
    // its result counts because buffered bytes may only fail to reach the disk at that point.
    return std::fclose(f) == 0 && ok;
}

// One row over the rounds: its frame times, counts and CPU time added up slice by slice.
struct RowRun {
    const BenchRow* row = nullptr;
    std::vector<double> times;
    std::vector<int> others;  // threads other than the game's and the audio device's
    long allocations = 0, otherAllocations = 0;
    double cpuMs = 0, audioMs = 0, otherMs = 0;
    int warmUpFrames = 0;
    int n = 0;  // frames run so far, the script's frame number
    GlCallCounts gl;
};

// One round's slice of a row: set-up (the full warm-up in the first round, a short one later), the timed
// frames, tear-down.
void RunSlice(RowRun* run, int frames, bool first, bool last, const char* captureDir) {
    const BenchRow& row = *run->row;
    // Only the first round lists the other threads; later rounds reuse the list, so their CPU
    // deltas cover the same set. The calling thread is left out because ThreadCpuMs measures it
    // separately.
    if (first) {
        for (const ThreadInfo& t : ListThreads()) {
            const bool audio = std::find(gAudioThreads.begin(), gAudioThreads.end(), t.tid) != gAudioThreads.end();
            if (t.tid != gettid() && !audio) run->others.push_back(t.tid);
        }
        row.setUp();
    } else {
        (row.resume ? row.resume : row.setUp)();
    }
    const int warmUpStart = run->n;
    // quiet is the current run of frames without allocations. A row that never allocates stops
    // after 120 frames. If its last allocation is in frame k = 50, frames 51 to 170 bring quiet to
    // 120 and the loop ends with 171 frames run. A row that allocates in every frame ends at the
    // cap of 1200 and is still measured. n advances along with k, so the script's frame number
    // carries on into the timed frames and later rounds.
    for (int quiet = 0, k = 0;; ++k, ++run->n) {
        const bool done = first ? (k >= kMaxWarmUpFrames || (k >= kWarmUpFrames && quiet >= kWarmUpFrames))
                                : k >= kRoundWarmUpFrames;
        if (done) break;
        // The script runs before counting starts, so its own allocations neither break the quiet
        // run nor show up in the row's figures.
        if (row.script) row.script(run->n);
        StartCountingAllocations();
        RunOneFrameWith(row.frame);
        quiet = StopCountingAllocations() == 0 ? quiet + 1 : 0;
    }
    if (first) run->warmUpFrames = run->n - warmUpStart;
    // The CPU clocks are running totals, so they are read after the warm-up and again after the
    // timed frames; only the difference is added to the row.
    const double cpu0 = ThreadCpuMs(), audio0 = ThreadsCpuMs(gAudioThreads), other0 = ThreadsCpuMs(run->others);
    StartCountingGlCalls();
    for (int i = 0; i < frames; ++i, ++run->n) {
        if (row.script) row.script(run->n);
        // Taken after the script, which keeps the script out of the frame time. The CPU totals
        // span the whole loop and do include it.
        const double t0 = NowMs();
        StartCountingAllocations();
        RunOneFrameWith(row.frame);
        run->allocations += StopCountingAllocations();
        run->otherAllocations += OtherThreadAllocations();
        run->times.push_back(NowMs() - t0);
    }
    const GlCallCounts gl = StopCountingGlCalls();
    // Added field by field, so a new counter in GlCallCounts needs its own line here to reach the
    // report.
    run->gl.draws += gl.draws;
    run->gl.binds += gl.binds;
    run->gl.uniforms += gl.uniforms;
    run->cpuMs += ThreadCpuMs() - cpu0;
    run->audioMs += ThreadsCpuMs(gAudioThreads) - audio0;
    run->otherMs += ThreadsCpuMs(run->others) - other0;
    // The capture comes after all figures have been read, so its cost stays out of them, and
    // before the tear-down, while the window still shows the row's state. A failed capture is
    // reported but does not stop the run.
    if (last && captureDir && !CaptureWindow(captureDir, row.name)) {
        std::fprintf(stderr, "vellomire-bench: cannot write the capture of %s\n", row.name);
    }
    if (row.tearDown) row.tearDown();
}

// Runs every row once per round and then turns the sums into results in the order of o.rows. It
// needs the row order and the limit on rounds that ParseOptions sets up.
std::vector<RowResult> RunRounds(const Options& o) {
    std::vector<RowRun> runs(o.rows.size());
    for (size_t i = 0; i < runs.size(); ++i) runs[i].row = o.rows[i];
    for (int round = 0; round < o.rounds; ++round) {
        // The first frames % rounds rounds take one frame more.
        const int frames = o.frames / o.rounds + (round < o.frames % o.rounds ? 1 : 0);
        // first and last are both true when there is only one round. For 302 frames in 5 rounds
        // the slices are 61, 61, 60, 60 and 60.
        for (RowRun& run : runs) RunSlice(&run, frames, round == 0, round + 1 == o.rounds, o.captureDir);
    }
    std::vector<RowResult> results;
    // One divisor serves all rows, because the slices of each row add up to exactly o.frames.
    const double perFrame = 1.0 / o.frames;
    for (const RowRun& run : runs) {
        // The two ratios of 1.0 are placeholders: the baseline medians are known only once all
        // results exist, and the loop below overwrites them.
        results.push_back(RowResult{run.row->name, Percentile(run.times, 0.5), Percentile(run.times, 0.99), 1.0, 1.0,
                                    run.allocations, run.otherAllocations, run.cpuMs * perFrame,
                                    run.audioMs * perFrame, run.otherMs * perFrame, PeakResidentKib(),
                                    run.warmUpFrames, run.gl});
    }
    // Indexes 0 and 1 are empty and target. With medians of 0.5 ms and 1.0 ms for those two, a row
    // at 2.0 ms gets the ratios 4.00 and 2.00. A baseline of zero gives 0 instead of a division by
    // zero.
    const double empty = results[0].medianMs;
    const double target = results[1].medianMs;
    for (RowResult& r : results) {
        r.ratio = empty > 0 ? r.medianMs / empty : 0;
        r.ratioToTarget = target > 0 ? r.medianMs / target : 0;
    }
    return results;
}

// The first new game of a fresh process: the world set-up with its once-per-run graphics. Printed as one line
// for the parent bench to read.
void MeasureFirstNewGame(int threads) {
    // Set before the measurement so that the new game is built with the thread count under test.
    SetPictureDecodeThreads(threads);
    SetUpFirstNewGameMeasurement();
    const FirstNewGameFigures f = MeasureFirstNewGameHere();
    std::printf("first_new_game threads=%d wall_ms=%.3f heap_mib=%.3f resident_mib=%.3f\n", f.threads, f.wallMs,
                f.heapMiB, f.residentMiB);
}

// Names the flags raylib reports for the open window, separated by spaces, or "none". Asking the
// window gives the state it really has, not just what was requested.
std::string WindowFlags() {
    static constexpr struct {
        unsigned flag;
        const char* name;
    } kFlags[] = {
        {FLAG_VSYNC_HINT, "VSYNC_HINT"},         {FLAG_FULLSCREEN_MODE, "FULLSCREEN_MODE"},
        {FLAG_WINDOW_RESIZABLE, "RESIZABLE"},    {FLAG_WINDOW_UNDECORATED, "UNDECORATED"},
        {FLAG_WINDOW_HIDDEN, "HIDDEN"},          {FLAG_WINDOW_TOPMOST, "TOPMOST"},
        {FLAG_WINDOW_ALWAYS_RUN, "ALWAYS_RUN"},  {FLAG_WINDOW_TRANSPARENT, "TRANSPARENT"},
        {FLAG_WINDOW_HIGHDPI, "HIGHDPI"},        {FLAG_MSAA_4X_HINT, "MSAA_4X_HINT"},
        {FLAG_INTERLACED_HINT, "INTERLACED_HINT"}, {FLAG_BORDERLESS_WINDOWED_MODE, "BORDERLESS_WINDOWED"},
    };
    std::string flags;
    for (const auto& f : kFlags) {
        if (!IsWindowState(f.flag)) continue;
        if (!flags.empty()) flags += ' ';
        flags += f.name;
    }
    return flags.empty() ? "none" : flags;
}

// JSON strings here are GL names and fixed texts; quotes and backslashes are escaped, control bytes dropped.
std::string Quoted(const char* s) {
    std::string out = "\"";
    for (; *s; ++s) {
        if (*s == '"' || *s == '\\') out += '\\';
        if (static_cast<unsigned char>(*s) >= 0x20) out += *s;
    }
    return out + "\"";
}

// Must run while the window is open, since the GL strings, the sample count and the window size
// come from the live context. Both forms print the same row figures, so a new figure has to be
// added to each.
void PrintRows(const Options& o, const std::vector<RowResult>& results) {
    const std::string flags = WindowFlags();
    const int samples = GlDefaultSamples();
    if (o.json) {
        std::printf("{\"gl_renderer\": %s, \"gl_version\": %s, \"window\": {\"width\": %d, \"height\": %d, "
                    "\"flags\": %s, \"samples\": %d},\n",
                    Quoted(GlString(GL_RENDERER)).c_str(), Quoted(GlString(GL_VERSION)).c_str(), GetRenderWidth(),
                    GetRenderHeight(), Quoted(flags.c_str()).c_str(), samples);
        std::printf(" \"frames\": %d, \"audio_threads\": %zu, \"allocations_counted\": %s,\n", o.frames,
                    gAudioThreads.size(), Quoted(kAllocCounterScope).c_str());
        std::printf(" \"rows\": [\n");
        for (size_t i = 0; i < results.size(); ++i) {
            const RowResult& r = results[i];
            std::printf("  {\"name\": \"%s\", \"median_ms\": %.3f, \"p99_ms\": %.3f, \"ratio_to_empty\": %.2f, "
                        "\"ratio_to_target\": %.2f, "
                        "\"allocations_per_frame\": %.2f, \"allocations\": %ld, \"other_thread_allocations\": %ld, "
                        "\"main_thread_cpu_ms\": %.3f, \"audio_thread_cpu_ms\": %.3f, \"other_threads_cpu_ms\": %.3f, "
                        "\"peak_resident_kib\": %ld, \"warm_up_frames\": %d, \"gl_draws_per_frame\": %.1f, "
                        "\"gl_binds_per_frame\": %.1f, \"gl_uniforms_per_frame\": %.1f}%s\n",
                        r.name, r.medianMs, r.p99Ms, r.ratio, r.ratioToTarget,
                        static_cast<double>(r.allocations) / o.frames, r.allocations, r.otherThreadAllocations, r.mainCpuMs, r.audioCpuMs, r.otherCpuMs, r.peakKib,
                        r.warmUpFrames, static_cast<double>(r.gl.draws) / o.frames,
                        static_cast<double>(r.gl.binds) / o.frames, static_cast<double>(r.gl.uniforms) / o.frames,
                        i + 1 < results.size() ? "," : "");
        }
        // No newline here: the optional first_new_game member begins with its own comma and line
        // break, so the JSON stays valid with or without it.
        std::printf(" ]");
        const FirstNewGameFigures& f = GetFirstNewGameFigures();
        const FirstNewGameFigures& one = GetFirstNewGameFiguresOneThread();
        // The figures exist only if the first_new_game row was part of the run.
        if (f.measured) {
            std::printf(",\n \"first_new_game\": {\"decode_threads\": %d, \"wall_ms\": %.1f, \"heap_growth_mib\": %.1f, "
                        "\"resident_growth_mib\": %.1f, \"one_thread_wall_ms\": %.1f, \"one_thread_heap_growth_mib\": %.1f, "
                        "\"one_thread_resident_growth_mib\": %.1f}",
                        f.threads, f.wallMs, f.heapMiB, f.residentMiB, one.wallMs, one.heapMiB, one.residentMiB);
        }
        std::printf("}\n");
        return;
    }
    std::printf("GL %s | %s | window %dx%d | flags %s | %d samples\n", GlString(GL_RENDERER), GlString(GL_VERSION),
                GetRenderWidth(), GetRenderHeight(), flags.c_str(), samples);
    std::printf("%d timed frames per row in %d rounds (each round runs every row for a slice), after at least %d "
                "warm-up frames, the last %d without allocations (%d more before each later slice); frame limit and "
                "vsync off\n",
                o.frames, o.rounds, kWarmUpFrames, kWarmUpFrames, kRoundWarmUpFrames);
    std::printf("ratio: median over the median of empty; target: over the median of target (the game target "
                "cleared and drawn scaled into the window)\n");
    std::printf("allocations counted: %s\n", kAllocCounterScope);
    std::printf("CPU ms per frame: the game's thread, the audio device's %zu thread(s), all other threads (GL)\n",
                gAudioThreads.size());
    std::printf("GL calls per frame through rlgl: draws, binds (program, texture, vertex array, buffer), uniforms\n\n");
    std::printf("%-20s %9s %9s %7s %7s %10s %9s %9s %9s %10s %7s %7s %7s %7s\n", "row", "median", "p99", "ratio",
                "target", "allocs/fr", "cpu", "audio", "other", "peak KiB", "warm-up", "draws", "binds", "unifs");
    for (const RowResult& r : results) {
        std::printf("%-20s %7.3fms %7.3fms %6.2fx %6.2fx %10.2f %7.3fms %7.3fms %7.3fms %10ld %7d %7.0f %7.0f %7.0f\n",
                    r.name, r.medianMs, r.p99Ms, r.ratio, r.ratioToTarget, static_cast<double>(r.allocations) / o.frames,
                    r.mainCpuMs,
                    r.audioCpuMs, r.otherCpuMs, r.peakKib, r.warmUpFrames, static_cast<double>(r.gl.draws) / o.frames,
                    static_cast<double>(r.gl.binds) / o.frames, static_cast<double>(r.gl.uniforms) / o.frames);
    }
    const FirstNewGameFigures& f = GetFirstNewGameFigures();
    const FirstNewGameFigures& one = GetFirstNewGameFiguresOneThread();
    if (f.measured) {
        std::printf("\nfirst_new_game (a fresh process each): %d decoding threads %.1f ms, heap +%.1f MiB, resident "
                    "+%.1f MiB; one thread %.1f ms, heap +%.1f MiB, resident +%.1f MiB; time %.0f %% of one thread's\n",
                    f.threads, f.wallMs, f.heapMiB, f.residentMiB, one.wallMs, one.heapMiB, one.residentMiB,
                    one.wallMs > 0 ? 100.0 * f.wallMs / one.wallMs : 0.0);
    }
}

// totalMs can be more than the sum of the steps, because the hook's own thread listing falls
// between two steps and is charged to neither.
void PrintStartUp(const Options& o, double totalMs) {
    if (o.json) {
        std::printf("{\"startup_ms\": %.2f, \"steps\": [", totalMs);
        for (size_t i = 0; i < gSteps.size(); ++i) {
            std::printf("%s{\"name\": %s, \"ms\": %.2f}", i ? ", " : "", Quoted(gSteps[i].name.c_str()).c_str(),
                        gSteps[i].ms);
        }
        std::printf("]}\n");
        return;
    }
    std::printf("start-up to the first presented frame: %.1f ms; steps over %.0f ms:\n", totalMs, kStartUpReportMs);
    for (const StartUpStep& s : gSteps) {
        if (s.ms > kStartUpReportMs) std::printf("  %-32s %8.1f ms\n", s.name.c_str(), s.ms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, &o)) return Usage();
    // Only a warning: the run goes on, but its allocation figures then leave out malloc.
    if (!AllocCounterWrapsMalloc()) std::fprintf(stderr, "vellomire-bench: malloc is not counted (no --wrap)\n");
    SetLogSink(LogToStderr);

    if (o.decodeThreads > 0) SetPictureDecodeThreads(o.decodeThreads);
    std::string work;
    if (o.work) {
        work = o.work;
    } else if (!PrepareWorkFolder(o.data, &work)) {
        std::fprintf(stderr, "vellomire-bench: cannot prepare the data folder\n");
        return 1;
    }
    std::error_code ec;
    fs::current_path(work, ec);
    // raylib reads these flags when the window is created, so they have to be set before
    // StartUpGame.
    if (o.msaaHint) SetConfigFlags(FLAG_MSAA_4X_HINT);

    // Installed in every mode, not just for --startup, because the hook also finds the audio
    // threads that the rows' CPU figures need.
    SetStartUpStepHook(OnStartUpStep);
    const double start = NowMs();
    gStepStart = start;
    const bool started = StartUpGame();
    SetStartUpStepHook(nullptr);
    int status = 0;
    if (!started) {
        status = 1;
    } else if (o.childThreads >= 0) {
        MeasureFirstNewGame(o.childThreads);
    } else if (o.startup) {
        RunOneFrame();
        // The last hook call left gStepStart at the end of the final start-up step, so this
        // difference covers what followed, the first frame included.
        gSteps.push_back(StartUpStep{"first frame", NowMs() - gStepStart});
        PrintStartUp(o, NowMs() - start);
    } else {
        // Zero turns off raylib's frame limit; otherwise the frame times would include its
        // waiting.
        SetTargetFPS(0);
        // Fixed seeds for both generators, raylib's and the C library's, so that runs draw the
        // same numbers. This has to follow start-up, because raylib seeds its own generator from
        // the clock when the window opens.
        SetRandomSeed(1);
        std::srand(1);
        // Has to come before RunRounds, since the first_new_game row starts its processes with
        // this command. The children get this run's working folder and its decoding thread count.
        SetBenchChildCommand(fs::read_symlink("/proc/self/exe", ec).string().c_str(), work.c_str(),
                             GetPictureDecodeThreads());
        PrintRows(o, RunRounds(o));
    }
    // After a failed start nothing is shut down here, but the working folder is still cleaned up
    // below. CloseWindow comes last because it takes the GL context with it.
    if (started) {
        ShutDownGame();
        CloseAudioDevice();
        CloseWindow();
    }
    // Leaves the working folder before deleting it, so the process is not standing in a removed
    // directory. A folder given with --work belongs to the parent bench, which still needs it, so
    // it is kept.
    fs::current_path(fs::temp_directory_path(), ec);
    if (!o.work) fs::remove_all(work, ec);
    return status;
}
