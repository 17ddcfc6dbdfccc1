#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saved progress as one file a player can keep or move to another device:
// a versioned JSON object with the two progress values ("UserData" and
// "planeAndAwardDic") as JSON, and a checksum over their compact text that
// tells a damaged or edited file from a whole one (it guards against accidents,
// not against a player who recomputes it). Reading a file refuses, with the
// reason, anything but a whole file of a version this game reads whose
// progress the save reader reads without a problem.
class SaveArchive {
public:
    static constexpr std::string_view kFormat = "giftcarver-save";
    static constexpr int kVersion = 1;

    struct Progress {
        std::string userData;  // the stored text of "UserData"
        std::string booths;    // the stored text of "planeAndAwardDic"
    };

    // The file's text for `progress` (which must read cleanly), exported at `exportedAt` (seconds since 1970 UTC).
    [[nodiscard]] static std::string Encode(const Progress& progress, std::int64_t exportedAt);
    // The progress of a file's text; none, with the reason in `problem`, when it is refused.
    [[nodiscard]] static std::optional<Progress> Decode(std::string_view text, std::string& problem);
    // What the save reader finds wrong with a stored progress (empty when it reads
    // cleanly). It reads into GameDataUtils' player state, which must hold the
    // first-run values of the loaded settings, and leaves it as read.
    [[nodiscard]] static std::vector<std::string> Problems(const Progress& progress);
    // The checksum of a progress: the Fingerprint of both texts.
    [[nodiscard]] static std::string Checksum(const Progress& progress);
};
