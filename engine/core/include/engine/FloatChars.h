#pragma once

#include <charconv>

namespace engine {

// std::from_chars and std::to_chars for floating-point numbers, with the same
// meaning (no leading blanks or '+', the "C" locale's decimal point, results
// and errors reported alike). The web toolchain's libc++ 13 has them only for
// whole numbers; there they are built on the C library, elsewhere they are the
// standard library's own.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
// The shortest text that reads back as the same double (the same float).
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format format, int precision);

// The same built on the C library (strtof, strtod, snprintf): what the
// functions above are where the standard library lacks them. Declared here so
// that a test can hold them against the standard library's.
std::from_chars_result CLibraryFloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result CLibraryFloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result CLibraryFloatToChars(char* first, char* last, double value);
std::to_chars_result CLibraryFloatToChars(char* first, char* last, float value);
std::to_chars_result CLibraryFloatToChars(char* first, char* last, double value, std::chars_format format,
                                          int precision);

}  // namespace engine
