/*
 * Checks a budget in bytes-like units that decides, piece by piece, whether new content is taken
 * now or refused. Take answers and charges in one step, Spend charges without asking, and
 * refused() remembers whether anything was turned away.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/NewContentAllowance.h"

namespace engine {
namespace {

struct AllowanceCase {
    const char* what;
    std::size_t allowance;
    std::vector<std::size_t> pieces;
    // Holds the expected answer for the piece at the same index, so both lists need the same
    // length.
    std::vector<bool> taken;
};

TEST(NewContentAllowanceTest, PiecesAreTakenUntilTheAllowanceIsSpentAndTheFirstAlways) {
    const AllowanceCase cases[] = {
        {"pieces within the allowance", 100, {40, 60}, {true, true}},
        {"the piece past it waits, a smaller one still fits", 100, {40, 70, 50}, {true, false, true}},
        {"a first piece larger than the allowance is taken", 100, {500, 1}, {true, false}},
        {"no allowance still takes a first piece", 0, {1, 1}, {true, false}},
        {"unlimited takes everything", NewContentAllowance::kUnlimited, {1u << 30, 1u << 30}, {true, true}},
    };
    for (const AllowanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewContentAllowance allowance(c.allowance);
        bool anyRefused = false;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            // With 100 to spend, 40 leaves 60, so 70 is refused and costs nothing, and 50 still
            // fits.
            EXPECT_EQ(allowance.Take(c.pieces[i]), c.taken[i]) << "piece " << i;
            anyRefused = anyRefused || !c.taken[i];
        }
        EXPECT_EQ(allowance.refused(), anyRefused);
    }
}

TEST(NewContentAllowanceTest, PiecesCountedAfterTheFactSpendTheAllowanceToo) {
    NewContentAllowance allowance(100);
    allowance.Spend(90);
    EXPECT_FALSE(allowance.Take(20)) << "the spent piece counts as the first";
    // Exactly 10 is left after spending 90, and a piece that uses up the rest is accepted.
    EXPECT_TRUE(allowance.Take(10));
    // The earlier refusal still shows although a later piece was taken.
    EXPECT_TRUE(allowance.refused());
}

}  // namespace
}  // namespace engine
