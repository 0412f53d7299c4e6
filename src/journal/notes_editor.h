// The notes page's editor: the per-frame input from keyboard, mouse and pad.
#pragma once

// One frame of the notes page's input; text left and top are the text column's corner on the 640 x 360
// screen. Takes no input yet: the page only reads and scrolls.
void UpdateNotesEditorInput(int textLeft, int textTop, bool pointerActive, int pointerX, int pointerY);
