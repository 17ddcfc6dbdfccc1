#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "app/AppOptions.h"
#include "data/ProductionMathfNew.h"

// level-costs --out FILE [--growth G0,...,G9]: writes the level-cost table.
// Without --growth it is rebuilt from the shipped table; with it, row i is
// seeded as 10^6 x Gi^level (exact, truncated) and then built the same way.
class LevelCostsCommand {
public:
    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
    // A row whose every level holds floor(10^6 x growth^level); none for a growth that is not a positive decimal.
    [[nodiscard]] static std::optional<ProductionMathfNew> SeedRow(int productionID, std::string_view growth);
};
