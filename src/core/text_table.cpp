// The localised text table.
#include "core/text_table.h"

void SortTextTable() {}
