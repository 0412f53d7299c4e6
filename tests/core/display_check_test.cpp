// SDL's fallback drivers count as no display unless the user chose them.
#include "core/display_check.h"

#include <gtest/gtest.h>

// A fallback driver passes when the choice names that same driver; a null or empty choice counts
// as none. A missing driver name is not visible.
TEST(DisplayCheck, FallbackDriversCountAsNoDisplayUnlessChosen) {
    struct Case {
        const char* driver;
        const char* userChoice;
        bool visible;
    };
    const Case cases[] = {
        {"x11", nullptr, true},         {"wayland", "", true},        {"offscreen", nullptr, false},
        {"dummy", "", false},           {"offscreen", "offscreen", true}, {"dummy", "dummy", true},
        {nullptr, nullptr, false},      {"", nullptr, false},
    };
    for (const Case& c : cases) {
        // Null names are replaced because streaming a null char pointer is undefined.
        EXPECT_EQ(IsVisibleVideoDriver(c.driver, c.userChoice), c.visible)
            << (c.driver ? c.driver : "(none)") << " / " << (c.userChoice ? c.userChoice : "(unset)");
    }
}
