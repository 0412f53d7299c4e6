// The story characters that every new game places in the world.
#pragma once

// Adds the built-in story characters; none exist yet.
void AddBuiltinNpcs();
