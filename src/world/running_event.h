// The event shown in the event panel.
#pragma once

struct EventRecord;

// Null when no event runs; set by the event starters, cleared by the event panel.
extern EventRecord* gRunningEvent;
