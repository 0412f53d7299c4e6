// Wheel stand-ins: neither wheel opens.
#include "exploration/action_wheels.h"

void RunActionWheel() {}
void RunPartyWheel() {}
