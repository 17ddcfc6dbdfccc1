#pragma once

#include <string>

struct AwardGiftJsonData;
namespace engine {
class GameObject;
}

// The gift detail as the game sees it: the carousel hands it the gift of the
// booth the player tapped. Selling or keeping it is the panel's own business.
// The panels' gift detail panel implements it.
class IGiftDetail {
public:
    virtual ~IGiftDetail() = default;

    // Plays the open animation (the game controller, right after opening).
    virtual void AniPlay() = 0;
    // Shows `gift`, standing on booth `boothName` with the record `data` (right after opening).
    virtual void InitText(const AwardGiftJsonData& data, const std::string& boothName, engine::GameObject& gift) = 0;
};
