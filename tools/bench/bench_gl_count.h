// GL calls per frame: the draws, binds and uniform uploads that rlgl makes through its loaded entry points.
#pragma once

struct GlCallCounts {
    long draws = 0;     // glDrawElements, glDrawArrays
    long binds = 0;     // program, texture unit, texture, vertex array and buffer binds
    long uniforms = 0;  // glUniform* and glUniformMatrix4fv
};

// Routes the counted entry points through counters until StopCountingGlCalls, which restores them.
void StartCountingGlCalls();
GlCallCounts StopCountingGlCalls();
