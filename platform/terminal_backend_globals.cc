// The terminal backend's state.
#include "platform/terminal_backend_state.h"

terminal_backend_state backend;
