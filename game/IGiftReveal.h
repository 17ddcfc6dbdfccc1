#pragma once

struct AwardGiftJsonData;
namespace engine {
class GameObject;
}

// The gift reveal as the cutting game sees it: it is handed the revealed gift
// and bursts. Putting the gift away is the reveal's own business. The panels'
// reveal panel implements it.
class IGiftReveal {
public:
    virtual ~IGiftReveal() = default;

    // Fills the reveal for a revealed gift (right after opening).
    virtual void GetGiftInfo(const AwardGiftJsonData& giftData, engine::GameObject& giftObject) = 0;
    // Plays the burst.
    virtual void BoomPlay() = 0;
};
