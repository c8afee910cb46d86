/*
 * Helpers over the upper-case name tables: inCase lowers every letter or all but the first, and
 * findName upper-cases a word and returns the first index whose full name or first three letters
 * equal it.
 */
#include "engine/values/date_names.h"

#include "engine/values/text_case.h"

#include <cctype>

namespace orx::engine {

std::string inCase(std::string_view upperName, NameCase nameCase) {
    std::string out(upperName);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool lower = nameCase == NameCase::Lower || (nameCase == NameCase::Capitalized && i > 0);
        if (lower) out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    }
    return out;
}

int findName(std::string_view word, const std::string_view* names, int count) {
    const std::string upper = upperCase(word);
    for (int i = 0; i < count; ++i)
        if (upper == names[i] || upper == names[i].substr(0, 3)) return i;
    return -1;
}

}  // namespace orx::engine
