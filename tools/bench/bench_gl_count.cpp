// Counts GL calls by swapping rlgl's loaded entry points (glad's pointers) for counting forwarders.
#include "bench_gl_count.h"

namespace {

// Plain counters without locking, so the totals hold only while GL calls come from one thread at a
// time.
GlCallCounts gCounts;

enum Kind { DRAW, BIND, UNIFORM };

// Adds one per call, whatever its size: a glUniform4fv upload of ten vectors still counts as one
// uniform.
void Add(Kind kind) {
    if (kind == DRAW) ++gCounts.draws;
    if (kind == BIND) ++gCounts.binds;
    if (kind == UNIFORM) ++gCounts.uniforms;
}

}  // namespace

// One counted entry point: glad's pointer, the saved real one and a forwarder with the same signature.
#define COUNTED_GL(name, kind, params, args)                        \
    extern "C" void (*glad_##name) params;                          \
    namespace {                                                     \
    void (*gReal_##name) params = nullptr;                          \
    void Counted_##name params {                                    \
        Add(kind);                                                  \
        gReal_##name args;                                          \
    }                                                               \
    }

// The one-line extern "C" form only declares glad's pointer; its definition lives with the loader.
// The argument list must repeat the parameters in the same order, since the forwarder hands it
// straight to the saved function. A new entry also needs its name in ALL_COUNTED, or it is never
// swapped in.
COUNTED_GL(glDrawElements, DRAW, (unsigned mode, int count, unsigned type, const void* indices),
           (mode, count, type, indices))
COUNTED_GL(glDrawArrays, DRAW, (unsigned mode, int first, int count), (mode, first, count))
COUNTED_GL(glUseProgram, BIND, (unsigned program), (program))
COUNTED_GL(glActiveTexture, BIND, (unsigned unit), (unit))
COUNTED_GL(glBindTexture, BIND, (unsigned target, unsigned texture), (target, texture))
COUNTED_GL(glBindVertexArray, BIND, (unsigned array), (array))
COUNTED_GL(glBindBuffer, BIND, (unsigned target, unsigned buffer), (target, buffer))
COUNTED_GL(glUniform1i, UNIFORM, (int loc, int v), (loc, v))
COUNTED_GL(glUniform1iv, UNIFORM, (int loc, int n, const int* v), (loc, n, v))
COUNTED_GL(glUniform1fv, UNIFORM, (int loc, int n, const float* v), (loc, n, v))
COUNTED_GL(glUniform2fv, UNIFORM, (int loc, int n, const float* v), (loc, n, v))
COUNTED_GL(glUniform3fv, UNIFORM, (int loc, int n, const float* v), (loc, n, v))
COUNTED_GL(glUniform4fv, UNIFORM, (int loc, int n, const float* v), (loc, n, v))
COUNTED_GL(glUniformMatrix4fv, UNIFORM, (int loc, int n, unsigned char transpose, const float* v),
           (loc, n, transpose, v))

#define SWAP_IN(name)                   \
    if (glad_##name) {                  \
        gReal_##name = glad_##name;     \
        glad_##name = Counted_##name;   \
    }
#define SWAP_OUT(name)                                   \
    if (gReal_##name) glad_##name = gReal_##name;        \
    gReal_##name = nullptr;

#define ALL_COUNTED(apply) \
    apply(glDrawElements) apply(glDrawArrays) apply(glUseProgram) apply(glActiveTexture) apply(glBindTexture) \
    apply(glBindVertexArray) apply(glBindBuffer) apply(glUniform1i) apply(glUniform1iv) apply(glUniform1fv)    \
    apply(glUniform2fv) apply(glUniform3fv) apply(glUniform4fv) apply(glUniformMatrix4fv)

void StartCountingGlCalls() {
    gCounts = GlCallCounts{};
    // Call this after the GL functions are loaded, because null pointers are skipped and stay
    // uncounted. Each start needs a stop before the next one: a second start would save the
    // forwarder as the real function, and it would then call itself without end.
    ALL_COUNTED(SWAP_IN)
}

GlCallCounts StopCountingGlCalls() {
    // Clearing each saved pointer after restoring it makes a stop without a start leave glad's
    // pointers alone. The counts stay readable until the next start resets them.
    ALL_COUNTED(SWAP_OUT)
    return gCounts;
}
