// The localised text table.
#pragma once

void SortTextTable();
