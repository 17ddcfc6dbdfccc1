#pragma once

#include <array>
#include <string_view>

// The steps of the new-player guide, in the order a new player meets them. Each
// name is the step's key in the saved guide map, so a name never changes.
namespace GuideStep {
inline constexpr std::string_view Slider1 = "Slider1";            // the 3D finger shows the first stroke
inline constexpr std::string_view OnShelvesBtn = "OnShelvesBtn";  // put the first gift away
inline constexpr std::string_view UpgradeBtn = "UpgradeBtn";      // the free gift-value upgrade
inline constexpr std::string_view CuttingBtn1 = "CuttingBtn1";    // back to cutting
inline constexpr std::string_view Selling = "Selling";            // open a gift once every booth is full
inline constexpr std::string_view Selled = "Selled";              // sell it
inline constexpr std::string_view CuttingBtn2 = "CuttingBtn2";
inline constexpr std::string_view Slider2 = "Slider2";

inline constexpr std::array<std::string_view, 8> All = {Slider1, OnShelvesBtn, UpgradeBtn,  CuttingBtn1,
                                                        Selling, Selled,       CuttingBtn2, Slider2};
}  // namespace GuideStep
