// The notes page's editor.
#include "journal/notes_editor.h"

void UpdateNotesEditorInput(int, int, bool, int, int) {}
