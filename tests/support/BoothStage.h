#pragma once

#include <string>
#include <vector>

#include "data/AwardGiftJsonData.h"
#include "data/BigInteger.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/CubePool.h"
#include "game/GameController.h"
#include "game/GameRegistration.h"
#include "game/KnifeTrigger.h"
#include "game/LoadingScene.h"
#include "game/MapRoot.h"
#include "game/PlaneManager.h"
#include "game/SingleParticleSysCtrl.h"
#include "game/SpliteGameController.h"
#include "game/TicketItem.h"
#include "game/TrailSortingOrder.h"
#include "game/knife.h"
#include "support/CuttingStage.h"

namespace testsupport {

// Makes every component the shipped scenes and templates name known. Each test
// program that builds a BoothStage defines it: the game's tests with stand-ins
// for the panels, the panels' tests with the panels themselves.
void RegisterMainSceneComponents();

// A gift the saved progress puts on a booth: the award model `model` at `price`.
struct SavedGift {
    std::string booth;
    int model = 0;
    BigInteger price = 0;
    std::string color = "5BD45B";
};

// The shipped main scene (see CuttingStage) with `booths` owned booths and the
// saved gifts on them, as the booth manager finds them when it is created.
class BoothStage {
public:
    // Cubes for the booth cases; a cutting game needs a whole model's worth.
    static constexpr int kFewCubes = 64;
    static constexpr int kModelsWorthOfCubes = 600;

    // (Built once in BoothStage.cpp, so that its users need not see the game's data.)
    // `sdkObject`: the SDK the supervisor talks to, the stage's recording one unless given.
    explicit BoothStage(int booths, std::vector<SavedGift> gifts = {}, int pooledCubes = kFewCubes,
                        std::shared_ptr<Zentrik::SDKManager::ISdkBackend> sdkObject = nullptr);

    // The record of a won gift of award model `model`.
    [[nodiscard]] static AwardGiftJsonData Record(const SavedGift& gift) {
        AwardGiftJsonData data;
        data.ID = gift.model;
        data.Quality = "稀有";
        data.color = gift.color;
        data.name = Config::awardModelsArray.at(static_cast<std::size_t>(gift.model))->name();
        data.price = gift.price;
        return data;
    }

    [[nodiscard]] PlaneManager& booths() const { return *stage.controller()._planeM; }
    [[nodiscard]] engine::Transform& Booth(const std::string& name) const {
        return *booths().GetPlaneTrans(name)->parent();
    }
    [[nodiscard]] std::string TicketText(const std::string& name) const {
        return booths().ticketDic.at(name)->PriceText();
    }
    [[nodiscard]] engine::GameObject* GiftOn(const std::string& name) const {
        const auto found = booths().giftDic.find(name);
        return found != booths().giftDic.end() ? found->second.get() : nullptr;
    }
    CuttingStage stage;
};

}  // namespace testsupport
