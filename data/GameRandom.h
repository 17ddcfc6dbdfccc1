#pragma once

#include <cstdint>
#include <random>

// The one seeded source of the game's randomness. Each kind of draw has a stream
// of its own, all made from the one seed, so that the gifts a seed gives do not
// depend on how many cubes jumped in between: a replay, the economy simulator
// and the game draw the same gifts for the same seed. A run starts with a seed
// from the system unless the caller sets one (a replay, a test). The remote
// control's request letters stay on the secure source of the SDK. Main thread only.
class GameRandom {
public:
    enum class Stream { Gifts, Cubes, Texts, Count };

    // Starts every stream afresh from `seed`.
    static void Seed(std::uint64_t seed);
    // The seed of the streams as they stand (drawn from the system at first use unless set).
    [[nodiscard]] static std::uint64_t seed();
    // A seed from the system's random device.
    [[nodiscard]] static std::uint64_t SystemSeed();

    [[nodiscard]] static std::mt19937& Engine(Stream stream);
    // Whole numbers from `low` to `high`, both included.
    [[nodiscard]] static int Inclusive(Stream stream, int low, int high);
    [[nodiscard]] static long long Inclusive(Stream stream, long long low, long long high);
    // A float from `low` (included) to `high` (excluded).
    [[nodiscard]] static float Range(Stream stream, float low, float high);
};
