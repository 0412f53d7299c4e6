// The no-display rule for SDL's fallback video drivers.
#include "core/display_check.h"

#include <cstring>

bool IsVisibleVideoDriver(const char* driver, const char* userChoice) {
    if (userChoice && userChoice[0] != '\0') return true;
    if (!driver || driver[0] == '\0') return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}
