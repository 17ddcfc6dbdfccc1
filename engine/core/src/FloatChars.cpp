/*
 * Converts floating-point numbers to and from character ranges in the style of std::from_chars and
 * std::to_chars. FloatFromChars and FloatToChars forward to the standard library when its feature
 * macro is present, and otherwise to the CLibrary functions, which are built in either case. Those
 * parse in two steps: NumberEnd marks the text that belongs to the number, then strtof or strtod
 * converts a copy of just that part. Printing goes through snprintf, and the form without a
 * precision searches for the shortest text that reads back unchanged.
 */
#include "engine/FloatChars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool StartsWithWord(const char* at, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    // The range has no terminator, so the length is checked before any character is read.
    if (static_cast<std::size_t>(last - at) < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = at[i];
        // Setting bit 0x20 lowers an ASCII letter, 'I' to 'i', so word must be given in lower
        // case.
        if ((c | 0x20) != word[i]) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* at, const char* last) {
    while (at != last && IsDigit(*at)) ++at;
    return at;
}

// The end of the longest prefix that std::from_chars (general format) reads,
// or `first` when there is none.
const char* NumberEnd(const char* first, const char* last) {
    const char* at = first;
    // Only a minus sign is taken. A leading plus or space means no number, although strtod would
    // accept both.
    if (at != last && *at == '-') ++at;
    // The longer word is tried first, or "infinity" would end after "inf".
    if (StartsWithWord(at, last, "infinity")) return at + 8;
    if (StartsWithWord(at, last, "inf")) return at + 3;
    if (StartsWithWord(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last &&
                   (IsDigit(*close) || ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z') || *close == '_')) {
                ++close;
            }
            // The bracketed part belongs to the number only when it is closed: "nan(ab)" is taken
            // whole, "nan(ab" ends after "nan".
            if (close != last && *close == ')') return close + 1;
        }
        return at;
    }
    const char* integerEnd = SkipDigits(at, last);
    const char* fractionEnd = integerEnd;
    if (fractionEnd != last && *fractionEnd == '.') fractionEnd = SkipDigits(fractionEnd + 1, last);
    // A point needs a digit on at least one side: "5." and ".5" are numbers, while "." spans one
    // character with no digit and is refused.
    const bool anyDigit = integerEnd != at || fractionEnd - integerEnd > 1;
    if (!anyDigit) return first;
    if (fractionEnd != last && (*fractionEnd | 0x20) == 'e') {
        const char* exponent = fractionEnd + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* exponentEnd = SkipDigits(exponent, last);
        // An exponent without digits is left unread, so "1e+" ends after "1".
        if (exponentEnd != exponent) return exponentEnd;
    }
    return fractionEnd;
}

template <typename Number, typename Parse>
std::from_chars_result ParseWith(const char* first, const char* last, Number& value, Parse parse) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The copy supplies the terminator that strtof and strtod need and stops them from reading
    // further than NumberEnd allowed. For "0x1F" they see just "0", not a hexadecimal number.
    const std::string text(first, end);
    // The C functions set errno on a range error but do not clear it on success, so an old ERANGE
    // would look like a new one.
    errno = 0;
    const Number parsed = parse(text.c_str());
    // As with std::from_chars, value stays untouched on an error, yet the pointer moves past the
    // number, for example after "1e999".
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

std::to_chars_result Printed(char* first, char* last, const char* format, int precision, double value) {
    const int written = std::snprintf(first, static_cast<std::size_t>(last - first), format, precision, value);
    // snprintf also writes a terminator, so a text of n characters needs a range of at least n +
    // 1. On a longer text it returns the full length it wanted, which is how the overflow shows.
    if (written < 0 || written >= last - first) return {last, std::errc::value_too_large};
    return {first + written, std::errc()};
}

}  // namespace

std::from_chars_result CLibraryFloatFromChars(const char* first, const char* last, float& value) {
    return ParseWith(first, last, value, [](const char* text) { return std::strtof(text, nullptr); });
}
std::from_chars_result CLibraryFloatFromChars(const char* first, const char* last, double& value) {
    return ParseWith(first, last, value, [](const char* text) { return std::strtod(text, nullptr); });
}

namespace {

// The fewest significant digits, up to `most`, that read back as `value` through `read`.
template <typename Number, typename Read>
std::to_chars_result Shortest(char* first, char* last, Number value, int most, Read read) {
    // Printing here first keeps the terminator out of the caller's range, which then has to hold
    // only the characters themselves. The longest text, 17 digits with sign, point and exponent,
    // takes 24.
    char digits[64];
    // 0.1 stops at one digit, while the double sum 0.1 + 0.2 needs all 17 and prints as
    // 0.30000000000000004.
    for (int precision = 1; precision <= most; ++precision) {
        const auto result = Printed(digits, digits + sizeof digits, "%.*g", precision, static_cast<double>(value));
        if (result.ec != std::errc()) return {last, result.ec};
        // NaN never equals what was read back, so value != value accepts it on the first pass.
        if (read(digits) == value || precision == most || value != value) {
            const std::size_t length = static_cast<std::size_t>(result.ptr - digits);
            if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
            std::memcpy(first, digits, length);
            return {first + length, std::errc()};
        }
    }
    return {last, std::errc::value_too_large};
}

}  // namespace

std::to_chars_result CLibraryFloatToChars(char* first, char* last, double value) {
    // 17 significant digits are enough to tell any two doubles apart.
    return Shortest(first, last, value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::to_chars_result CLibraryFloatToChars(char* first, char* last, float value) {
    // Nine digits are enough for a float. Reading back with strtof matters: compared as a double,
    // 0.1f would not match "0.1" and would print extra digits.
    return Shortest(first, last, value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

std::to_chars_result CLibraryFloatToChars(char* first, char* last, double value, std::chars_format format,
                                          int precision) {
    switch (format) {
        case std::chars_format::fixed:
            return Printed(first, last, "%.*f", precision, value);
        case std::chars_format::scientific:
            return Printed(first, last, "%.*e", precision, value);
        default:
            return Printed(first, last, "%.*g", precision, value);
    }
}

// libstdc++ 11 and later, and libc++ 14 and later, have the floating-point forms.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}
#else
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return CLibraryFloatFromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return CLibraryFloatFromChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return CLibraryFloatToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return CLibraryFloatToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return CLibraryFloatToChars(first, last, value, format, precision);
}
#endif

}  // namespace engine
