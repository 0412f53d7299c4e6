// Percent rolls, inclusive ranges and R(n) on rand(); values on raylib's generator.
#include "core/random_rolls.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "raylib.h"

// Draws integers from two generators: rand() for the percent, range and below-n rolls, raylib's
// for RandomValueBetween. RandomBelow with its wide form and RandomValueBetween each have a
// replaceable source whose results are clamped. RollPercent and RandomRange call rand() directly,
// so no installed source affects them.
bool RollPercent(uint8_t chance) {
    return std::rand() % 100 < chance;
}

int32_t RandomRange(int32_t low, int32_t high) {
    if (high <= low) return low;
    // 64-bit span: the full 32-bit range must not overflow.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    // For 3 to 5 the span is 3, so a draw of 7 gives 3 + 1 = 4.
    return static_cast<int32_t>(low + std::rand() % span);
}

static RandomBelowSource sRandomBelowSource = nullptr;

int32_t RandomBelow(int32_t n) {
    if (n < 1) return 0;
    if (sRandomBelowSource) return std::clamp<int32_t>(sRandomBelowSource(n), 0, n - 1);
    return std::rand() % n;
}

int64_t RandomBelowWide(int64_t n) {
    if (n <= INT32_MAX) return RandomBelow(static_cast<int32_t>(n));
    // The source takes 32 bits, so a larger n reaches it as INT32_MAX.
    if (sRandomBelowSource) return std::clamp<int32_t>(sRandomBelowSource(INT32_MAX), 0, INT32_MAX - 1);
    return static_cast<int64_t>(std::rand()) % n;
}

void SetRandomBelowSource(RandomBelowSource source) { sRandomBelowSource = source; }

static RandomValueSource sRandomValueSource = nullptr;

int32_t RandomValueBetween(int32_t low, int32_t high) {
    if (high < low) std::swap(low, high);
    if (sRandomValueSource) return std::clamp<int32_t>(sRandomValueSource(low, high), low, high);
    return GetRandomValue(low, high);
}

void SetRandomValueSource(RandomValueSource source) { sRandomValueSource = source; }
