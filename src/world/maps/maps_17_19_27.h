// Map 17, Mountain Pass, map 19, The Reeking Grotto, and map 27, Underground Passage.
#pragma once

void BuildMap17();
void BuildMap19();
void BuildMap27();
