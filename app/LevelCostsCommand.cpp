/*
 * Writes the level-cost table as JSON, from growth factors on the command line or from the table
 * in the content folder. Either way the rows land in the shared
 * GameDataUtils::m_ProductionMathfNew, from which DBManager builds the JSON, so that table must be
 * filled before CreateMathfjson is called. The costs are worked out in whole big numbers, without
 * floating point. Status 2 means bad arguments, 1 content or a file that failed.
 */
#include "app/LevelCostsCommand.h"

#include <ostream>
#include <vector>

#include "app/GameStartup.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/LevelCostKeys.h"

namespace {

// "1.07" as 107 / 100.
bool DecimalAsFraction(std::string_view text, BigInteger& numerator, BigInteger& denominator) {
    // For "1.07" the digits "1" and "07" join to 107, and the two decimals make the denominator
    // 10^2 = 100. Without a point the denominator stays 1. "1." is refused, but ".5" passes as 5 /
    // 10.
    const auto point = text.find('.');
    std::string digits(text.substr(0, point));
    denominator = 1;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.empty()) return false;
        digits += fraction;
        mpz_ui_pow_ui(denominator.get_mpz_t(), 10, fraction.size());
    }
    // Signs, exponents, spaces and a second point all end up in `digits` and are refused here.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    // The explicit base matters: "0.07" gives "007", and GMP's default would read a leading zero
    // as octal.
    numerator = BigInteger(digits, 10);
    return numerator > 0;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets a trailing comma yield a last empty part: "a," gives "a" and "". An empty text
    // gives one empty part, so the caller's count still shows what is missing.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace

std::optional<ProductionMathfNew> LevelCostsCommand::SeedRow(int productionID, std::string_view growth) {
    BigInteger numerator, denominator;
    if (!DecimalAsFraction(growth, numerator, denominator)) return std::nullopt;
    ProductionMathfNew row;
    row.ProductionID = productionID;
    for (const int level : LevelCostKeys::Levels()) {
        BigInteger top, bottom;
        mpz_pow_ui(top.get_mpz_t(), numerator.get_mpz_t(), static_cast<unsigned long>(level));
        mpz_pow_ui(bottom.get_mpz_t(), denominator.get_mpz_t(), static_cast<unsigned long>(level));
        // Multiplying before dividing keeps the fraction's weight: growth 1.5 at level 2 is TPow *
        // 225 / 100, whereas 225 / 100 alone would already be cut to 2. Just the final quotient is
        // rounded down.
        row.MathfNub.emplace(level, GameDataUtils::TPow * top / bottom);
    }
    return row;
}

int LevelCostsCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<std::filesystem::path> outFile;
    std::optional<std::string> growth;
    for (std::size_t i = 0; i < options.arguments.size(); ++i) {
        const std::string& argument = options.arguments[i];
        // An empty value counts as missing, so --out "" is refused like a bare --out.
        const bool hasValue = i + 1 < options.arguments.size() && !options.arguments[i + 1].empty();
        if (argument == "--out") {
            if (!hasValue) {
                err << "giftcarver level-costs: --out needs a file\n";
                return 2;
            }
            outFile = options.arguments[++i];
        } else if (argument == "--growth") {
            if (!hasValue) {
                err << "giftcarver level-costs: --growth needs " << LevelCostKeys::kRows
                    << " growth factors, G0,...,G9\n";
                return 2;
            }
            growth = options.arguments[++i];
        } else {
            err << "giftcarver level-costs: unexpected \"" << argument << "\"\n";
            return 2;
        }
    }
    if (!outFile || outFile->empty()) {
        err << "giftcarver level-costs: give the file to write with --out FILE\n";
        return 2;
    }
    if (growth) {
        // The table is shared and rows are appended below, so older rows would otherwise stay in
        // front and spoil the count.
        GameDataUtils::m_ProductionMathfNew.clear();
        const auto factors = SplitCommas(*growth);
        if (factors.size() != static_cast<std::size_t>(LevelCostKeys::kRows)) {
            err << "giftcarver level-costs: --growth gives " << factors.size() << " growth factor"
                << (factors.size() == 1 ? "" : "s") << "; the table needs one per row, " << LevelCostKeys::kRows
                << "\n";
            return 2;
        }
        // The position of a factor is its row's ProductionID: the first is for 0, the last for
        // kRows - 1.
        for (std::size_t id = 0; id < factors.size(); ++id) {
            auto row = SeedRow(static_cast<int>(id), factors[id]);
            if (!row) {
                err << "giftcarver level-costs: growth \"" << factors[id] << "\" is not a positive decimal\n";
                return 2;
            }
            GameDataUtils::m_ProductionMathfNew.push_back(std::move(*row));
        }
    } else {
        // The content folder is enough here; no saves are opened and no data folder is locked.
        GameStartup startup(options);
        std::string error;
        if (!startup.UseContent(error)) {
            err << "giftcarver level-costs: " << error << "\n";
            return 1;
        }
        DBManager().LoadProductionNewMathf();
    }
    const DBManager tools;
    const auto table = tools.CreateMathfjson();
    // Chiefly guards the table read from content, whose row count has not been checked yet. It
    // comes before the save, so a short table never replaces the output file.
    if (table.size() != static_cast<std::size_t>(LevelCostKeys::kRows)) {
        err << "giftcarver level-costs: the level-cost table has " << table.size() << " rows; " << LevelCostKeys::kRows
            << " are needed, nothing was written\n";
        return 1;
    }
    if (!tools.SaveLevelUsingPath(*outFile, table.dump(2) + "\n")) {
        err << "giftcarver level-costs: could not write \"" << outFile->string() << "\"\n";
        return 1;
    }
    out << "wrote " << table.size() << " level-cost rows to " << outFile->string() << "\n";
    return 0;
}
