#pragma once

#include <string>

struct AwardGiftJsonData;

// The sale confirmation as the game sees it: asked whether the gift on a booth
// is to be sold. The panels' confirmation panel implements it.
class ISaleConfirmation {
public:
    virtual ~ISaleConfirmation() = default;

    // Plays the open animation (the game controller, right after opening).
    virtual void AniPlay() = 0;
    // Asks about the gift `data` on booth `boothName` and writes its price on the confirm button.
    virtual void InitText(const AwardGiftJsonData& data, const std::string& boothName) = 0;
};
