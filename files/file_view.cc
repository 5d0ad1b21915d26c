// The choice of a file's view, and the switch to the other.
#include "files/file_view.h"

#include "platform/locale.h"
#include "screen/line_columns.h"
#include "screen/status_line.h"
#include "screen/view.h"

namespace {

// The view the command line forces, when it forces one.
bool forced(text_view* chosen) {
    if (forced_view == view_choice::by_content) return false;
    *chosen = forced_view == view_choice::utf8 ? text_view_utf8 : text_view_cp437;
    return true;
}

}  // namespace

text_view view_for_bytes(const utf8_tally& tally) {
    text_view chosen;
    if (forced(&chosen)) return chosen;
    return terminal_utf8 && utf8_tally_says_utf8(tally) ? text_view_utf8 : text_view_cp437;
}

text_view view_for_new_file() {
    text_view chosen;
    if (forced(&chosen)) return chosen;
    return plain_text_view();
}
