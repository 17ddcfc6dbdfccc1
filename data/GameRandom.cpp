/*
 * Holds one Mersenne Twister engine per stream, with the seed they were all made from, in a single
 * state built at first use from a system seed. Seeding refills that state in place. A draw builds
 * a throwaway distribution over the chosen engine, so it advances only its own stream.
 */
#include "data/GameRandom.h"

#include <array>
#include <cstddef>

namespace {

struct Streams {
    std::uint64_t seed = 0;
    std::array<std::mt19937, static_cast<std::size_t>(GameRandom::Stream::Count)> engines;
};

void Reseed(Streams& streams, std::uint64_t seed) {
    streams.seed = seed;
    for (std::size_t i = 0; i < streams.engines.size(); ++i) {
        // The stream index is mixed in last: seed 5 gives the words {5, 0, 0}, {5, 0, 1} and {5,
        // 0, 2}, so one seed still yields unlike streams.
        std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                               static_cast<std::uint32_t>(i)};
        streams.engines[i].seed(sequence);
    }
}

Streams& State() {
    static Streams streams = [] {
        Streams fresh;
        Reseed(fresh, GameRandom::SystemSeed());
        return fresh;
    }();
    return streams;
}

}  // namespace

void GameRandom::Seed(std::uint64_t seed) { Reseed(State(), seed); }

std::uint64_t GameRandom::seed() { return State().seed; }

std::uint64_t GameRandom::SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::mt19937& GameRandom::Engine(Stream stream) { return State().engines[static_cast<std::size_t>(stream)]; }

// `low` must not exceed `high`; the standard distribution requires it.
int GameRandom::Inclusive(Stream stream, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(Engine(stream));
}

long long GameRandom::Inclusive(Stream stream, long long low, long long high) {
    return std::uniform_int_distribution<long long>(low, high)(Engine(stream));
}

float GameRandom::Range(Stream stream, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(Engine(stream));
}
