// Map 12, Isle of Forgiveness, and map 13, King's Falls.
#pragma once

void BuildMap12();
void BuildMap13();
