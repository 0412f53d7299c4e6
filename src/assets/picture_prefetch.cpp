// The prefetch's jobs, its workers and the routing of their log lines.
#include "assets/picture_prefetch.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "assets/archive.h"
#include "core/log_sink.h"

namespace {

struct LogLine {
    int level;
    std::string text;
};

enum class JobState { kQueued, kRunning, kDone, kTaken };

struct Job {
    const std::string* archive = nullptr;  // points into Prefetch::archives
    std::string entry;
    JobState state = JobState::kQueued;
    bool found = false;
    DecodedPicture picture;
    std::vector<LogLine> lines;
};

struct Prefetch {
    std::vector<std::string> archives;
    std::vector<Job> jobs;
    std::unordered_map<std::string, size_t> byKey;  // archive + '\n' + entry
    size_t next = 0;                                // first job no worker has claimed yet
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::thread> workers;
};

int32_t sThreads = 0;
Prefetch* sPrefetch = nullptr;
thread_local std::vector<LogLine>* tCapture = nullptr;

std::string Key(const std::string& archive, const std::string& entry) { return archive + '\n' + entry; }

// Lines logged on a worker are kept with its job; every other line goes to the sink.
void RouteLogLine(int level, const char* text, va_list args) {
    if (!tCapture) {
        WriteToLogSink(level, text, args);
        return;
    }
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, text, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0u, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, text, args);
    tCapture->push_back(LogLine{level, std::move(line)});
}

// Reads and decodes one job's entry; the caller owns the job (state kRunning).
void RunJob(Job* job) {
    std::vector<uint8_t> payload;
    job->found = ReadArchiveEntry(job->archive->c_str(), job->entry.c_str(), &payload);
    if (job->found) job->picture = CutToOpaquePart(
        DecodeNamedPng(payload.data(), payload.size(), job->archive->c_str(), job->entry.c_str()));
}

void WorkerLoop(Prefetch* p) {
    for (;;) {
        Job* job = nullptr;
        {
            std::lock_guard<std::mutex> lock(p->mutex);
            while (p->next < p->jobs.size() && p->jobs[p->next].state != JobState::kQueued) ++p->next;
            if (p->stopping || p->next >= p->jobs.size()) return;
            job = &p->jobs[p->next++];
            job->state = JobState::kRunning;
        }
        tCapture = &job->lines;
        RunJob(job);
        tCapture = nullptr;
        {
            std::lock_guard<std::mutex> lock(p->mutex);
            job->state = JobState::kDone;
        }
        p->done.notify_all();
    }
}

}  // namespace

void SetPictureDecodeThreads(int32_t count) { sThreads = std::clamp(count, 0, kMaxPictureDecodeThreads); }

int32_t GetPictureDecodeThreads() {
    if (sThreads > 0) return sThreads;
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int32_t>(hardware), 1, kMaxPictureDecodeThreads);
}

bool IsPicturePrefetchRunning() { return sPrefetch != nullptr; }

void BeginPicturePrefetch(const char* const* archivePaths, int32_t count) {
    const int32_t threads = GetPictureDecodeThreads();
    if (sPrefetch || threads <= 1 || !archivePaths) return;
    auto* p = new Prefetch;
    // Indexes are built here, before any worker reads.
    for (int32_t i = 0; i < count; ++i) {
        std::vector<std::string> names;
        if (archivePaths[i] && ListArchiveEntryNames(archivePaths[i], &names)) {
            p->archives.push_back(archivePaths[i]);
        }
    }
    p->archives.shrink_to_fit();  // jobs point into it
    for (const std::string& archive : p->archives) {
        std::vector<std::string> names;
        ListArchiveEntryNames(archive.c_str(), &names);
        for (std::string& name : names) {
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
            p->byKey.emplace(Key(archive, name), p->jobs.size());
            Job job;
            job.archive = &archive;
            job.entry = std::move(name);
            p->jobs.push_back(std::move(job));
        }
    }
    if (p->jobs.empty()) {
        delete p;
        return;
    }
    sPrefetch = p;
    SetTraceLogCallback(RouteLogLine);
    // The calling thread is one of the decoders: it decodes what no worker has begun when it needs it.
    for (int32_t i = 1; i < threads; ++i) p->workers.emplace_back(WorkerLoop, p);
}

void EndPicturePrefetch() {
    Prefetch* p = sPrefetch;
    if (!p) return;
    {
        std::lock_guard<std::mutex> lock(p->mutex);
        p->stopping = true;
    }
    for (std::thread& t : p->workers) t.join();
    sPrefetch = nullptr;
    SetTraceLogCallback(GetLogSink());
    for (Job& job : p->jobs) UnloadDecodedPicture(&job.picture);
    delete p;
    // The workers' decode buffers were freed in their own arenas: hand the pages back.
    malloc_trim(0);
}

bool TakePrefetchedPicture(const char* archivePath, const char* entryName, DecodedPicture* out) {
    Prefetch* p = sPrefetch;
    if (!p || !archivePath || !entryName || !out) return false;
    const auto it = p->byKey.find(Key(archivePath, entryName));
    if (it == p->byKey.end()) return false;
    Job& job = p->jobs[it->second];
    {
        std::unique_lock<std::mutex> lock(p->mutex);
        if (job.state == JobState::kTaken) return false;
        if (job.state == JobState::kQueued) {
            // No worker has begun it: decode it here, its lines going straight to the sink.
            job.state = JobState::kRunning;
            lock.unlock();
            RunJob(&job);
            lock.lock();
            job.state = JobState::kDone;
        }
        p->done.wait(lock, [&job] { return job.state == JobState::kDone; });
        job.state = JobState::kTaken;
    }
    for (const LogLine& line : job.lines) TraceLog(line.level, "%s", line.text.c_str());
    job.lines.clear();
    job.lines.shrink_to_fit();
    if (!job.found) return false;
    *out = job.picture;
    job.picture = DecodedPicture{};
    return true;
}
