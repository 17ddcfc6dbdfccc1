#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/BigInteger.h"
#include "data/EconomySettings.h"

// A modelled player of the economy, for the designers' simulator and its tests:
// it plays the loaded tables with the game's own economy (Economy), gift draw
// (GiftDraw) and booth code (BoothGifts) on GameDataUtils' player state, without
// a scene. Each cutting game takes `cutSeconds`, during which the income is
// credited every quarter second as the HUD does; then the gift goes on its
// booth. A player who follows the guide takes its free gift-value upgrade after
// the first gift and sells the gift of booth 0 the first time every booth is
// full; a shopping player then buys, as long as money allows, the cheaper of
// the two upgrades (a booth only while no booth stands empty). Run r of a
// simulation plays with the seed `seed` + r. Main thread only; it replaces the
// player state and the game's random streams.
class EconomySimulator {
public:
    struct Player {
        double cutSeconds = 35.0;
        bool followsGuide = true;
        bool shops = true;
    };

    // The state after a stretch of play.
    struct Sample {
        int seconds = 0;
        BigInteger money;
        BigInteger income;
        int booths = 0;
        int giftLevel = 0;
    };
    // A gift as it went on its booth.
    struct Placement {
        int seconds = 0;  // when it went on the booth, in seconds of play
        int model = 0;
        BigInteger price;
        int booth = 0;
        BigInteger moneyAfter;
    };
    struct Run {
        std::uint64_t seed = 0;
        std::vector<Sample> samples;  // every sampleSeconds, from 0
        std::vector<Placement> placements;
        bool guideSaleDone = false;
    };

    EconomySimulator(EconomySettings settings, Player player);

    // Loads what the simulation plays from the resources' root: the unit words, the
    // settings, the award models and the gift kinds.
    static void LoadTables();

    // Plays `seconds` of a new game with `seed`, sampled every `sampleSeconds`.
    [[nodiscard]] Run Play(std::uint64_t seed, int seconds, int sampleSeconds) const;
    // `runs` games, run r with `seed` + r.
    [[nodiscard]] std::vector<Run> PlayRuns(std::uint64_t seed, int runs, int seconds, int sampleSeconds) const;

private:
    // The gift of a cutting game that ended at `seconds` goes on its booth.
    void PlaceGift(Run& run, std::vector<int>& cycle, int seconds) const;
    void FollowGuide(bool firstGift, bool& saleDone) const;
    void Shop() const;

    EconomySettings settings_;
    Player player_;
};
