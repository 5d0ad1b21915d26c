// The choice of a file's view.
#include "files/file_view.h"

#include "platform/locale.h"

text_view view_for_bytes(const utf8_tally& tally) {
    return terminal_utf8 && utf8_tally_says_utf8(tally) ? text_view_utf8 : text_view_cp437;
}

text_view view_for_new_file() { return terminal_utf8 ? text_view_utf8 : text_view_cp437; }
