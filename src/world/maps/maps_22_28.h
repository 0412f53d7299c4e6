// Map 22, Transcendental Plane, and map 28, Underground Storage: settings only, cells from their map files.
#pragma once

void BuildMap22();
void BuildMap28();
