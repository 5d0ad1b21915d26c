// The headless backend's state.
#include "platform/headless_state.h"

headless_state headless;
