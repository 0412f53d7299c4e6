// The event shown in the event panel.
#include "exploration/running_event.h"

EventRecord* gRunningEvent = nullptr;
