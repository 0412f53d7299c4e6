#include "core/paths.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// A working directory that has been removed cannot be read back; the bases then name the
// relative folder instead of an error text.
TEST(DataDirectories, UnreadableWorkingDirectoryBecomesTheRelativeOne) {
    int home = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(home, 0);
    std::string gone = ::testing::TempDir() + "paths_test_gone_cwd_XXXXXX";
    ASSERT_NE(mkdtemp(gone.data()), nullptr);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    char probe[kPathSize];
    ASSERT_EQ(getcwd(probe, sizeof probe), nullptr);

    InitDataDirectories();
    EXPECT_STREQ(gArchiveBase, ".");
    EXPECT_STREQ(gSaveBase, ".");
    EXPECT_STREQ(gDefinitionsBase, ".");

    ASSERT_EQ(fchdir(home), 0);
    close(home);
}
