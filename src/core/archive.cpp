// Resource archives.
#include "core/archive.h"

// Answers each font request with false and leaves the font untouched.
bool LoadFontFromArchive(Font*, const char*, const char*, int) { return false; }
