// At the open of a file: the text left by a Trel that ended without saving
// it (a recovery copy newer than the file), the whole new text of a save in
// place that did not finish (its safety copy in the recovery folder, or
// beside the file with a note in the recovery folder that it is whole) and
// any other temporary file a save left beside the file (it may be cut
// short) are offered, one question each: open the copy's text in place of
// the file's, keep the copy for later, or discard it.  A copy whose Trel
// still runs is only pointed out.
#pragma once
#include <string>

struct file_record;

// The recovery question: lead, then the copy's name, then the choices.
constexpr char recovery_copy_lead[] = "Recovery copy ";
constexpr char unfinished_save_lead[] = "Unfinished save, text in ";
constexpr char leftover_lead[] = "Temporary file of a save, maybe cut short: ";
constexpr char recovery_choices[] = ":  Open  Keep  Discard ? ";
constexpr char recovered_message[] = "Recovered text opened, not yet saved";
constexpr char copy_kept_message[] = "Copy kept: ";
constexpr char copy_discarded_message[] = "Recovery copy removed";
constexpr char copy_unreadable_message[] = "Recovery copy could not be read";
constexpr char open_elsewhere_message[] = "Also open in Trel process ";

// Asks about every copy of the file r that was just read into the current
// text state; the answer Open puts the copy's text in place of the file's
// (its baseline stays that of the file, so it counts as modified).
// Returns the message to show once the file is open ("" none).
std::string recovery_offer(const file_record* r);
