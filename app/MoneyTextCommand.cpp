/*
 * Reads the arguments left to right into an optional group count and two parallel lists, the
 * parsed values and the spellings they were given in. Content is loaded only once all arguments
 * have parsed; then each value is printed on its own line as the given spelling, a tab and the
 * money text. Bad or missing arguments return 2, content that cannot be used returns 1.
 */
#include "app/MoneyTextCommand.h"

#include <ostream>
#include <vector>

#include "app/GameStartup.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"

std::optional<BigInteger> MoneyTextCommand::ParseValue(std::string_view text) {
    if (text.rfind("10^", 0) == 0) {
        const auto exponent = JsonReader::ParseInt(text.substr(3));
        // The upper bound keeps the power at no more than 100001 digits, and the lower one makes
        // the cast to unsigned long lossless. 10^0 passes and gives 1.
        if (!exponent || *exponent < 0 || *exponent > 100000) return std::nullopt;
        BigInteger value;
        mpz_ui_pow_ui(value.get_mpz_t(), 10, static_cast<unsigned long>(*exponent));
        return value;
    }
    BigInteger value;
    if (!GameDataUtils::TryParseBigInteger(text, value)) return std::nullopt;
    return value;
}

int MoneyTextCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<int> groups;
    std::vector<BigInteger> values;
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < options.arguments.size(); ++i) {
        const std::string& argument = options.arguments[i];
        if (argument == "--groups") {
            // ++i consumes the count, so the loop does not take it for a value; a trailing
            // --groups has no count and is refused. When repeated, the last one wins.
            groups = i + 1 < options.arguments.size() ? JsonReader::ParseInt(options.arguments[++i]) : std::nullopt;
            if (!groups || *groups < 1) {
                err << "giftcarver money-text: --groups needs a whole number of at least 1\n";
                return 2;
            }
            continue;
        }
        const auto value = ParseValue(argument);
        if (!value) {
            err << "giftcarver money-text: \"" << argument << "\" is not a whole number (digits, or 10^N)\n";
            return 2;
        }
        values.push_back(*value);
        shown.push_back(argument);
    }
    if (values.empty()) {
        err << "giftcarver money-text: give at least one value\n";
        return 2;
    }
    GameStartup startup(options);
    std::string error;
    if (!startup.UseContent(error)) {
        err << "giftcarver money-text: " << error << "\n";
        return 1;
    }
    DBManager().LoadBigIntIndex();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // One count applies to the whole list, including values written before --groups.
        const std::string text = groups ? GameDataUtils::getUnitSpaceString(values[i], *groups)
                                        : GameDataUtils::getUnitOnePointString(values[i]);
        out << shown[i] << "\t" << text << "\n";
    }
    return 0;
}
