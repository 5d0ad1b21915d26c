// The overwrite question and the tab rules of the options record.
#include "files/file_messages.h"

#include <cctype>

#include "screen/options_record.h"
#include "screen/prompts.h"
#include "screen/view.h"

// Takes only y or Y as a yes, checking the key's range before toupper, and pairs the input and
// output translation options with the tab stop for storage.
bool user_answers_yes(const char* question) {
    int key = question_key(question);
    restore_text_cursor();
    return key >= 0 && key < 256 && std::toupper(key) == 'Y';
}

bool ask_before_replacing() { return user_answers_yes(overwrite_question); }

tab_reading reading_tabs() { return {options.input_xlate != 0, options.tabstop}; }

tab_writing writing_tabs() { return {options.output_xlate != 0, options.tabstop}; }
