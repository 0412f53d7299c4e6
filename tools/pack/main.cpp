// vellomire-pack DIR: builds the ten resource archives into DIR/data/ from the source tree DIR/resource/.
#include <cstdio>
#include <sys/stat.h>

#include "assets/packer.h"
#include "core/paths.h"

// Prepares the output folder, then passes the one root to the packer twice; exits with 2 on bad
// usage and 1 when the folder or the packing fails.
int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: vellomire-pack DIR\n");
        return 2;
    }
    const char* dir = argv[1];
    char data[kPathSize];
    struct stat st;
    // mkdir fails if the folder exists, so stat then accepts a directory but refuses a plain file;
    // a missing DIR isn't created.
    const bool made = FormatPath(data, sizeof data, "%s/data", dir) &&
                      (mkdir(data, 0755) == 0 || (stat(data, &st) == 0 && S_ISDIR(st.st_mode)));
    if (!made) {
        std::fprintf(stderr, "vellomire-pack: cannot create %s/data\n", dir);
        return 1;
    }
    if (!PackResourceArchives(dir, dir)) {
        std::fprintf(stderr, "vellomire-pack: some archives in %s/data could not be written\n", dir);
        return 1;
    }
    return 0;
}
