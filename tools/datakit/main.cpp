// vellomire-datakit DATA_DIR: generates placeholder pictures, fonts and sounds for every packer entry in a
// staging tree beside the executable, packs them with the game's packer and copies the archives and the loose
// data files to DATA_DIR. A DATA_DIR that already holds archives is left as it is.
// --labels draws every picture as a box carrying its name or frame numbers, for debugging.
// vellomire-datakit --data-files DATA_DIR: writes only the loose data files (such as 001.zki) that DATA_DIR
// lacks; it never overwrites a file and leaves the archives alone.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "assets/packer.h"
#include "core/paths.h"
#include "kit.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kMaxThreads = 6;

struct SourceJob {
    const PackEntry* entry;
    const KitGenerator* generator;
    std::string path;
};

bool HoldsArchives(const char* dataDir) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(dataDir, ec)) {
        if (item.path().extension() == ".zkd") return true;
    }
    return false;
}

// A fresh staging folder next to the executable (the build folder), else in the temporary folder.
std::string MakeStagingFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (const fs::path& parent : {ec ? fs::temp_directory_path() : exe.parent_path(), fs::temp_directory_path()}) {
        std::string pattern = (parent / "datakit-stage-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) return std::string(buffer.data());
    }
    return std::string();
}

// Lists what every packer entry needs; false when an entry has no generator or its path does not fit.
bool CollectJobs(const std::string& stage, std::vector<SourceJob>* jobs) {
    bool ok = true;
    std::set<std::string> paths;
    for (int i = 0; i < CountPackEntries(); ++i) {
        const PackEntry* e = GetPackEntry(i);
        if (IsKitEntrySkipped(*e)) continue;
        const KitGenerator* g = FindKitGenerator(*e);
        char path[kPathSize];
        if (!g || !FormatPackSourcePath(path, sizeof path, *e, stage.c_str(), stage.c_str())) {
            std::fprintf(stderr, "datakit: nothing makes %s (%s)\n", e->name, PackArchiveFileName(e->archive));
            ok = false;
            continue;
        }
        // Entries that share a source (stored twice, or in two archives) are made once.
        if (paths.insert(path).second) jobs->push_back(SourceJob{e, g, path});
    }
    return ok;
}

bool RunJobs(const std::vector<SourceJob>& jobs) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&]() {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const SourceJob& j = jobs[i];
            if (!MakeKitParentFolders(j.path.c_str()) || !j.generator->make(*j.entry, j.path.c_str())) {
                std::fprintf(stderr, "datakit: %s could not make %s\n", j.generator->name, j.entry->name);
                failed = true;
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return !failed;
}

// Copies every file of the staged data folder that the target lacks under a temporary name first, then
// renames them all, so that an interrupted copy leaves no archive behind and no file of the player's is
// overwritten.
bool CopyDataFiles(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(from, ec)) {
        if (item.is_regular_file() && !fs::exists(to / item.path().filename())) files.push_back(item.path().filename());
    }
    std::sort(files.begin(), files.end());
    if (ec || !MakeKitFolders(to.c_str())) return false;
    for (const fs::path& f : files) {
        const fs::path part = to / (f.string() + ".part");
        if (!CopyKitFile((from / f).c_str(), part.c_str())) return false;
    }
    for (const fs::path& f : files) {
        fs::rename(to / (f.string() + ".part"), to / f, ec);
        if (ec) return false;
    }
    return true;
}

// Every generator's loose data files, written into the folder.
bool MakeLooseDataFiles(const fs::path& folder) {
    for (int i = 0; i < CountKitGenerators(); ++i) {
        const KitGenerator* g = GetKitGenerator(i);
        if (g->makeDataFiles && !g->makeDataFiles(folder.c_str())) {
            std::fprintf(stderr, "datakit: %s could not write its data files\n", g->name);
            return false;
        }
    }
    return true;
}

// --data-files: the loose data files that dataDir lacks, nothing else.
int AddMissingDataFiles(const char* dataDir) {
    SetTraceLogLevel(LOG_WARNING);
    const std::string stage = MakeStagingFolder();
    if (stage.empty()) {
        std::fprintf(stderr, "datakit: cannot create a staging folder\n");
        return 1;
    }
    const fs::path stagedData = fs::path(stage) / "data";
    bool ok = MakeKitFolders(stagedData.c_str()) && MakeLooseDataFiles(stagedData);
    if (ok) {
        ok = CopyDataFiles(stagedData, dataDir);
        if (!ok) std::fprintf(stderr, "datakit: cannot copy the data files to %s\n", dataDir);
    }
    std::error_code ec;
    fs::remove_all(stage, ec);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool keepStage = false;
    bool dataFilesOnly = false;
    const char* dataDir = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep-stage") == 0) {
            keepStage = true;
        } else if (std::strcmp(argv[i], "--labels") == 0) {
            SetKitLabels(true);
        } else if (std::strcmp(argv[i], "--data-files") == 0) {
            dataFilesOnly = true;
        } else if (!dataDir && argv[i][0] != '\0' && argv[i][0] != '-') {
            dataDir = argv[i];
        } else {
            dataDir = nullptr;
            break;
        }
    }
    if (!dataDir) {
        std::fprintf(stderr, "usage: vellomire-datakit [--keep-stage] [--labels] DATA_DIR\n"
                             "       vellomire-datakit --data-files DATA_DIR\n");
        return 2;
    }
    if (dataFilesOnly) return AddMissingDataFiles(dataDir);
    if (HoldsArchives(dataDir)) {
        std::fprintf(stderr, "datakit: %s already holds archives; it is left as it is\n", dataDir);
        return 1;
    }
    SetTraceLogLevel(LOG_WARNING);

    const std::string stage = MakeStagingFolder();
    if (stage.empty()) {
        std::fprintf(stderr, "datakit: cannot create a staging folder\n");
        return 1;
    }
    const fs::path stagedData = fs::path(stage) / "data";
    std::vector<SourceJob> jobs;
    bool ok = MakeKitFolders(stagedData.c_str()) && CollectJobs(stage, &jobs) && RunJobs(jobs) &&
              MakeLooseDataFiles(stagedData);
    if (ok && !PackResourceArchives(stage.c_str(), stage.c_str())) {
        // The warnings above name each entry; nothing is copied from a staging folder with cut archives.
        std::fprintf(stderr, "datakit: packing the archives in %s failed\n", stage.c_str());
        ok = false;
    }
    if (ok) {
        ok = CopyDataFiles(stagedData, dataDir);
        if (!ok) std::fprintf(stderr, "datakit: cannot copy the archives to %s\n", dataDir);
    }
    if (keepStage) {
        std::printf("datakit: staging tree kept in %s\n", stage.c_str());
    } else {
        std::error_code ec;
        fs::remove_all(stage, ec);
    }
    if (!ok) return 1;
    std::printf("datakit: %zu generated sources packed into %s\n", jobs.size(), dataDir);
    return 0;
}
