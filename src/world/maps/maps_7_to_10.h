// Maps 7 to 10: Newristal City, Phelonto's Maze, Forest of Eternal Snow and Bloodmire.
#pragma once

void BuildMap7();
void BuildMap8();
void BuildMap9();
void BuildMap10();
