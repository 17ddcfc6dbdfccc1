#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "app/AppOptions.h"
#include "data/BigInteger.h"

// money-text [--groups K] VALUE...: the money text of each value, with the shipped unit words.
class MoneyTextCommand {
public:
    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
    // Decimal digits with an optional "-", or a power of ten written "10^N".
    [[nodiscard]] static std::optional<BigInteger> ParseValue(std::string_view text);
};
