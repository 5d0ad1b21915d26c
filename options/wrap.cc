// Paragraph wrap and justify.  Not built yet: the automatic wrap does
// nothing, so the text stays as it is.
#include "options/wrap.h"

void auto_wrap(int) {}
