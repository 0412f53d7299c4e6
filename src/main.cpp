// The program: start-up, the frame loop and shutdown.
#include "core/app.h"

int main(int, char**) {
    if (!StartUpGame()) return 1;
    while (!ShouldGameLoopEnd()) RunOneFrame();
    ShutDownGame();
    return 0;
}
