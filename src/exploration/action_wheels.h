// The pad's action wheel and party wheel (stand-ins until they exist).
#pragma once

// Each runs its wheel and draws it while open.
void RunActionWheel();
void RunPartyWheel();
