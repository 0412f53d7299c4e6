// Map 15, Sephyn Island, and map 16, Old Newristal Sewers.
#pragma once

void BuildMap15();
void BuildMap16();
