// The event shown in the event panel.
#include "world/running_event.h"

EventRecord* gRunningEvent = nullptr;
