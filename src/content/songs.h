// Song definitions.
#pragma once

void BuildSongTable();
void FreeSongTable();
