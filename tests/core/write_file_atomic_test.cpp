// A failed WriteFileAtomic or settings write keeps the old file byte for byte, leaves no temporary file
// and logs one WARNING naming the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/gfx_file_fixture.h"
#include "core/byte_io.h"
#include "core/settings.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"

namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};

// Lists names in whatever order the file system gives them, so a comparison with a fixed list is
// only dependable for a single entry.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

int CountWarningsNaming(const std::string& path) {
    int n = 0;
    // rfind with position 0 matches only at the start of the line. Each line that passes both
    // tests adds 1.
    for (const std::string& line : CapturedLogLines()) n += line.rfind("WARNING: ", 0) == 0 && line.find(path) != std::string::npos;
    return n;
}

}  // namespace

TEST(WriteFileAtomic, WriteFailingPartWayKeepsTheOldFile) {
    TestFolder dir;
    const std::string file = dir.File("data.bin");
    WriteBytesTo(file, kOld);
    const std::vector<uint8_t> big(4096, 0x5A);
    StartLogCapture();
    // 4096 bytes against a limit of 100: the write starts and then fails part way. The helper
    // passes on what the lambda returns.
    EXPECT_FALSE(WithFileSizeLimit(100, [&] { return WriteFileAtomic(file.c_str(), big.data(), big.size()); }));
    StopLogCapture();
    EXPECT_EQ(ReadBytesFrom(file), kOld);
    // The single entry shows that the temporary file is gone as well.
    EXPECT_EQ(FolderEntries(dir.path), std::vector<std::string>{"data.bin"});
    EXPECT_EQ(CountWarningsNaming(file), 1);
    // The same write without the limit goes through.
    EXPECT_TRUE(WriteFileAtomic(file.c_str(), big.data(), big.size()));
    EXPECT_EQ(ReadBytesFrom(file), big);
}

TEST(WriteFileAtomic, TemporaryFileThatCannotBeCreatedKeepsTheOldFile) {
    TestFolder dir;
    const std::string file = dir.File("data.bin");
    WriteBytesTo(file, kOld);
    // The temporary file's name is taken by a folder.
    const std::string tmp = file + ".tmp" + std::to_string(getpid());
    ASSERT_EQ(mkdir(tmp.c_str(), 0755), 0);
    StartLogCapture();
    EXPECT_FALSE(WriteFileAtomic(file.c_str(), "new", 3));
    StopLogCapture();
    EXPECT_EQ(ReadBytesFrom(file), kOld);
    EXPECT_EQ(CountWarningsNaming(file), 1);
    // The blocking folder belongs to the test and has to go before the listing below, where it
    // would be a second entry.
    rmdir(tmp.c_str());
    EXPECT_EQ(FolderEntries(dir.path), std::vector<std::string>{"data.bin"});

    // A folder that does not exist: nothing is created.
    const std::string missing = dir.File("no/such/folder/data.bin");
    EXPECT_FALSE(WriteFileAtomic(missing.c_str(), "new", 3));
    EXPECT_EQ(FolderEntries(dir.path), std::vector<std::string>{"data.bin"});
}

TEST(WriteFileAtomic, FailedSettingsWriteKeepsTheOldSettingsFile) {
    TestFolder dir;
    const std::string file = dir.File("config.dat");
    gSettings = Settings{};
    // Written without a limit, so there is a complete old file to lose.
    ASSERT_TRUE(SaveConfigFile(file.c_str()));
    const std::vector<uint8_t> before = ReadBytesFrom(file);
    gSettings.musicVolume = 0.9f;
    // The limit of 4 bytes falls inside the 18-byte settings file, so this save also breaks off
    // part way.
    EXPECT_FALSE(WithFileSizeLimit(4, [&] { return SaveConfigFile(file.c_str()); }));
    EXPECT_EQ(ReadBytesFrom(file), before);
    EXPECT_EQ(FolderEntries(dir.path), std::vector<std::string>{"config.dat"});
    // SaveConfigFile takes its values from the shared gSettings, so the changed volume must not
    // reach other tests.
    gSettings = Settings{};
}
