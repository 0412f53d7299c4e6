// A scripted source for RandomBelow: hands out queued values and records every n asked for.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/random_rolls.h"

class ScopedRandomScript {
public:
    // Values are returned in order (clamped by RandomBelow); once they run out every draw gives 0.
    explicit ScopedRandomScript(std::vector<int32_t> values = {}) {
        State() = {std::move(values), 0, {}};
        SetRandomBelowSource(&Next);
    }
    ~ScopedRandomScript() { SetRandomBelowSource(nullptr); }
    ScopedRandomScript(const ScopedRandomScript&) = delete;
    ScopedRandomScript& operator=(const ScopedRandomScript&) = delete;

    const std::vector<int32_t>& Requests() const { return State().requests; }
    void ClearRequests() { State().requests.clear(); }

private:
    struct Script {
        std::vector<int32_t> values;
        size_t next;
        std::vector<int32_t> requests;
    };
    static Script& State() {
        static Script script;
        return script;
    }
    static int32_t Next(int32_t n) {
        Script& s = State();
        s.requests.push_back(n);
        return s.next < s.values.size() ? s.values[s.next++] : 0;
    }
};
