// Map 5, Pakrashka Cemetery, and map 6, Skaelthezur's Crypt.
#pragma once

void BuildMap5();
void BuildMap6();
