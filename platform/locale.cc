// The locale's character set.
#include "platform/locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

bool locale_is_utf8() {
    bool utf8 = false;
    // Null means the environment names a locale the system lacks; the answer then stays false.
    if (std::setlocale(LC_ALL, "") != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        // The match is exact: a codeset spelled "utf8" would give false.
        utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    }
    std::setlocale(LC_ALL, "C");
    return utf8;
}
