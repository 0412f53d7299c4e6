// A scripted source for RandomBelow and RandomValueBetween: hands out queued values in the order the draws
// are made, whichever generator they name, and records every draw.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/random_rolls.h"

class ScopedRandomScript {
public:
    // One draw: RandomBelow(n) as {kBelow, 0, n - 1}, RandomValueBetween(low, high) as {kValue, low, high}.
    enum Generator : char { kBelow = 'c', kValue = 'r' };
    struct Draw {
        Generator generator;
        int32_t low, high;
        bool operator==(const Draw&) const = default;
    };

    // Draws allowed after the values run out before the script gives up: a rule that repeats a draw until
    // it likes the value would otherwise spin on the 0s for ever.
    static constexpr size_t kDefaultBudget = 100000;

    // Values are returned in order (clamped by RandomBelow); once they run out every draw gives 0, until
    // `budget` such draws have been made: the next one throws, which fails the test.
    explicit ScopedRandomScript(std::vector<int32_t> values = {}, size_t budget = kDefaultBudget) {
        State() = {std::move(values), 0, {}, {}, budget, 0};
        SetRandomBelowSource(&Next);
        SetRandomValueSource(&NextValue);
    }
    ~ScopedRandomScript() {
        SetRandomBelowSource(nullptr);
        SetRandomValueSource(nullptr);
    }
    ScopedRandomScript(const ScopedRandomScript&) = delete;
    ScopedRandomScript& operator=(const ScopedRandomScript&) = delete;

    // The n of every RandomBelow draw.
    const std::vector<int32_t>& Requests() const { return State().requests; }
    // Every draw of both generators in order.
    const std::vector<Draw>& Draws() const { return State().draws; }
    void ClearRequests() {
        State().requests.clear();
        State().draws.clear();
    }

private:
    struct Script {
        std::vector<int32_t> values;
        size_t next;
        std::vector<int32_t> requests;
        std::vector<Draw> draws;
        size_t budget;
        size_t spare;  // draws made after the values ran out
    };
    static Script& State() {
        static Script script;
        return script;
    }
    static int32_t Take() {
        Script& s = State();
        if (s.next < s.values.size()) return s.values[s.next++];
        if (++s.spare > s.budget) throw std::runtime_error("random script: draw budget exhausted");
        return 0;
    }
    static int32_t Next(int32_t n) {
        State().requests.push_back(n);
        State().draws.push_back({kBelow, 0, n - 1});
        return Take();
    }
    static int32_t NextValue(int32_t low, int32_t high) {
        State().draws.push_back({kValue, low, high});
        return Take();
    }
};
