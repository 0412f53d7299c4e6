// The PNG payload path on the fuzz seeds: the kit's pictures decode with their IHDR sides, damaged forms
// give an empty picture or a decoded one of the stated sides, and sides outside 1..8,192 never decode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/archive.h"
#include "core/byte_io.h"
#include "raylib.h"

namespace {

std::vector<uint8_t> Seed(const char* name) {
    std::vector<uint8_t> bytes;
    const std::string path = std::string(VELLOMIRE_FUZZ_CORPUS) + "/png_payload/" + name;
    EXPECT_TRUE(ReadFileBytes(path.c_str(), 1u << 20, &bytes)) << path;
    return bytes;
}

TEST(PngPayloadSeeds, DecodeAsTheirHeadersSay) {
    struct Case {
        const char* seed;
        bool decodes;
        int width, height;
    };
    const Case cases[] = {
        {"button_sheet", true, 72, 13},
        {"pointer_sheet", true, 90, 24},
        {"window_panel", true, 334, 69},
        {"bitmap_font", true, 129, 37},
        {"button_sheet_16bit", true, 72, 13},
        {"button_sheet_interlaced", true, 72, 13},
        {"button_sheet_idat_cut", false, 0, 0},
        {"ihdr_8192_short_stream", false, 0, 0},
        {"ihdr_side_0", false, 0, 0},
        {"ihdr_side_8193", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Seed(c.seed);
        Image image = DecodeArchivePng(bytes.data(), bytes.size());
        EXPECT_EQ(image.data != nullptr, c.decodes) << c.seed;
        if (c.decodes) {
            EXPECT_EQ(image.width, c.width) << c.seed;
            EXPECT_EQ(image.height, c.height) << c.seed;
        }
        UnloadImage(image);
    }
    // Damaged forms whose outcome is the decoder's: they may decode, but never with other sides.
    for (const char* seed : {"button_sheet_bad_crc", "button_sheet_palette_no_plte"}) {
        const std::vector<uint8_t> bytes = Seed(seed);
        Image image = DecodeArchivePng(bytes.data(), bytes.size());
        if (image.data) {
            EXPECT_EQ(image.width, 72) << seed;
            EXPECT_EQ(image.height, 13) << seed;
        }
        UnloadImage(image);
    }
}

}  // namespace
