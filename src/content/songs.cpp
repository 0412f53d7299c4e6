// Song definitions.
#include "content/songs.h"

void BuildSongTable() {}
void FreeSongTable() {}
