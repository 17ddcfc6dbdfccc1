/*
 * Runs a cutting game from its start to the gift's landing on a booth. StartSplite shows the
 * cutting area and starts InitGameAllInfo, which builds or resets the voxel model, makes sure a
 * gift is waiting and places the knife. RequireCurrentLayerBrickCount then either sets the knife
 * to the next layer or leads through Finishing to HandOver, and MoveAwardModel flies the gift off.
 * The steps share Config::spliteCurrentLayer, the cube lists kept from game to game, and the gift
 * object with its record, which stay a pair from the draw to the reveal.
 */
#include "game/SpliteGameController.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "framework/services/MSoundManager.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/CubePool.h"
#include "game/GameController.h"
#include "game/GiftDraw.h"
#include "game/GiftPool.h"
#include "game/ICuttingHud.h"
#include "game/IGiftReveal.h"
#include "game/PlaneManager.h"
#include "game/PlaneMove.h"
#include "game/knife.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

// Every model type is built from the same voxel layout.
constexpr int kSharedLayout = 0;
constexpr std::string_view kGuideCutEvent = "Guide_cut_";
// The guide's analytics count the layers from the top of a six-layer model.
constexpr int kGuideCutEventBase = 6;
constexpr std::string_view kGoodLuckTitle = "祝你好运";
constexpr std::string_view kFinishedTitle = "恭喜!";
constexpr std::string_view kSuccessSound = "success";
constexpr float kGiftShowsAfterCameraSeconds = 2.0f;
constexpr float kFinishingDelaySeconds = 1.0f;
constexpr float kGiftRiseSeconds = 1.0f;
constexpr float kGiftTurnSeconds = 1.0f;
// The reveal panel comes this long before the gift's clip ends.
constexpr float kHandOverBeforeClipEnd = 0.5f;
constexpr float kFlightSeconds = 2.0f;
// Where a flying gift lands relative to its booth's plate.
constexpr engine::Vector3 kLandingAbovePlate{0.0f, 0.6f, 0.2f};
constexpr std::string_view kDisplayName = "ShowToEarnMoney";
// How far right of the view booths are kept on when a gift starts flying to one (pixels).
constexpr float kFlightViewOffsetPixels = 0.0f;

void SetCuttingTitle(std::string_view title) {
    if (ICuttingHud* hud = GameController::CuttingHud()) hud->ChangeTitleText(std::string(title));
}

void SetCuttingSlider(float value) {
    if (ICuttingHud* hud = GameController::CuttingHud()) hud->ChangeSliderValue(value);
}

void ShowCuttingSlider(bool shown) {
    if (ICuttingHud* hud = GameController::CuttingHud()) hud->SetSliderShown(shown);
}

// Without a game controller the callback is dropped and never runs, so the chain of steps it
// belongs to stops there.
void Schedule(std::function<void()> callback, float delay) {
    if (GameController* controller = GameController::_instance) {
        controller->mLogicScheduler.Schedule(std::move(callback), delay);
    } else {
        engine::Log::Error("SpliteGameController: no game controller to schedule on; a cutting step is lost");
    }
}

// The pointer leads into the gift table itself and holds only while that entry stays. Null means
// no placement is known, and callers then skip the positioning.
const GiftInfo* GiftInfoOf(const std::string& giftName) {
    const auto found = GameDataUtils::_GiftData.find(giftName);
    if (found != GameDataUtils::_GiftData.end()) return &found->second;
    engine::Log::Error("gift \"" + giftName + "\" has no placement in Configs/_giftTest; it keeps its template's");
    return nullptr;
}

}  // namespace

// Only the camera's name is carried over. The other members start from their defaults, and Awake
// finds the copy's own scene references.
SpliteGameController::SpliteGameController(const SpliteGameController& other)
    : ComponentT(other), cameraObjectName_(other.cameraObjectName_) {}

SpliteGameController::~SpliteGameController() {
    // Cleared only by the current holder; an older controller going away must not unregister a
    // newer one.
    if (_instance == this) _instance = nullptr;
}

void SpliteGameController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// ---------------------------------------------------------------- set-up

void SpliteGameController::Awake() {
    _instance = this;
    FindCarousel();
    FindCuttingCamera();
    engine::Transform* knifeNode = transform().Find(kKnifeName);
    _knife = knifeNode != nullptr ? knifeNode->gameObject().GetComponent<knife>() : nullptr;
    if (_knife == nullptr) {
        engine::Log::Error("SpliteGameController: no child \"Knife\" with a knife component");
    } else {
        // The knife takes the cutting camera over when it is first enabled.
        _knife->gameObject().SetActive(true);
    }
    modelParent = transform().Find(kModelParentName);
    awardParent = transform().Find(kAwardParentName);
    if (modelParent == nullptr) engine::Log::Error("SpliteGameController: no child \"SpliteObject\"");
    if (engine::Transform* sceneryNode = transform().Find(kSceneryName)) {
        // Held weakly and hidden from set-up on, until SetCuttingObjectsActive(true) shows it at
        // the first game.
        scenery = sceneryNode->gameObject().Weak();
        sceneryNode->gameObject().SetActive(false);
    }
    if (awardParent == nullptr) engine::Log::Error("SpliteGameController: no child \"SpliteAward\"");

    ResetRandomList(1);
    // A gift is drawn already at set-up. It waits hidden under awardParent, and the first game
    // finds it there instead of drawing another.
    GainAwardModelID();
    // Has to be read before SetCuttingObjectsActive(false) below moves the node to the parking
    // place, or that place would be kept as the cutting position.
    if (modelParent != nullptr) originModelParentVec3 = modelParent->localPosition();
    // The model's node is made with the scene, so that no cutting game creates it.
    MakeModelNode();
    SetCuttingObjectsActive(false);
}

void SpliteGameController::FindCarousel() {
    engine::GameObject* display = engine::GameObject::Find(kDisplayName);
    planeMove = display != nullptr ? display->GetComponent<PlaneMove>() : nullptr;
    // The reference for BoothLandingInRestingDisplay, so the display must stand at its resting
    // place when Awake runs.
    if (display != nullptr) displayRestPosition = display->transform().position();
    if (planeMove == nullptr) {
        engine::Log::Error("SpliteGameController: no carousel (PlaneMove) on \"ShowToEarnMoney\"");
    }
}

void SpliteGameController::FindCuttingCamera() {
    // The camera is given as a path, which must be set before Awake; an empty path means none was
    // set.
    if (cameraObjectName_.empty()) {
        engine::Log::Error("SpliteGameController: no cutting camera (_3DCamera) is set in the scene");
        return;
    }
    engine::Transform* node = gameObject().world().FindByPath(cameraObjectName_);
    _3DCamera = node != nullptr ? node->gameObject().GetComponent<engine::Camera>() : nullptr;
    if (_3DCamera == nullptr) {
        engine::Log::Error("SpliteGameController: the cutting camera \"" + cameraObjectName_ + "\" is not a camera");
    }
}

void SpliteGameController::SetCuttingObjectsActive(bool isActive) {
    // The model is not switched off between games but moved to the parking place, while the knife
    // is switched off.
    if (modelParent != nullptr) modelParent->SetLocalPosition(isActive ? originModelParentVec3 : Cube::kParkPosition);
    if (_knife != nullptr) _knife->gameObject().SetActive(isActive);
    // The scenery stays while the reveal shows the gift over the table; the flight hides it.
    if (engine::GameObject* area = scenery.get(); area != nullptr && isActive) area->SetActive(true);
}

// ---------------------------------------------------------------- a cutting game

void SpliteGameController::SetcurrentLayerBrickCount(int value) {
    _currentLayerBrickCount = value;
    // A call counts as one more cut brick whatever the value is, so it has to come once per brick.
    // With 400 bricks in total, the 100th call sets the slider to 0.25. The test for 0 avoids a
    // division by zero when no model was built.
    alreadySplitedBrick += 1;
    SetCuttingSlider(totalBrickCount > 0 ? static_cast<float>(alreadySplitedBrick) / static_cast<float>(totalBrickCount)
                                         : 0.0f);
}

void SpliteGameController::StartSplite(float animatioTimer) {
    SetCuttingSlider(0.0f);
    ShowCuttingSlider(true);
    SetCuttingObjectsActive(true);
    // The gift stays hidden until the camera has arrived.
    Schedule(
        [self = WeakAs<SpliteGameController>()] {
            SpliteGameController* game = self.get();
            // The gift is looked up when the timer fires and not when it is booked, because the
            // coroutine started below may draw a new one. With an animatioTimer of 1.5 the gift
            // appears after 3.5 seconds.
            if (engine::GameObject* gift = game != nullptr ? game->awardObject() : nullptr) gift->SetActive(true);
        },
        animatioTimer + kGiftShowsAfterCameraSeconds);
    StartCoroutine(InitGameAllInfo());
}

void SpliteGameController::InitInfo() {
    // StartSplite sets the slider to 0 but leaves this counter alone. Without the reset, the first
    // cut of the next game would make the slider jump to the old progress.
    alreadySplitedBrick = 0;
    SetCuttingTitle(kGoodLuckTitle);
    if (GameController* controller = GameController::_instance) {
        if (PlaneManager* booths = controller->_planeM) booths->SetShadowActive(false);
    }
}

engine::Routine SpliteGameController::InitGameAllInfo() {
    GainSpliteModelID();
    GainAwardModelID();
    // Counts the cubes really built, so it must follow GainSpliteModelID. The number can be below
    // the layout's if the pool ran out.
    totalBrickCount = static_cast<int>(brickTransformList.size());
    co_await engine::NextFrame{};

    // InitSpliteModel has left the counter on the last layer it built, so cutting starts at that
    // end of the layout.
    const int layer = Config::spliteCurrentLayer;
    if (layer < 0 || layer >= static_cast<int>(_bricksLists.size()) || _bricksLists[layer].empty()) {
        engine::Log::Error("SpliteGameController: the model has no cubes on layer " + std::to_string(layer) +
                           "; the cutting game does not start");
        co_return;
    }
    PlaceKnifeAtLayer(layer);
    if (_knife != nullptr) {
        _knife->InitKnifeInfo();
        _knife->LoopCheckPlayerOperation();
    }
    _currentLayerBrickCount = static_cast<int>(_bricksLists[layer].size());
    // Both flags are raised last, once the knife has its place and the layer's brick count is set.
    GameStarting = true;
    if (_knife != nullptr) _knife->GameStarting = true;
}

void SpliteGameController::PlaceKnifeAtLayer(int layer) {
    // The layer must be a valid index with at least one cube; both callers check this first. The
    // first cube stands for the whole layer: its centre height and its thickness are what the
    // knife receives.
    const Cube* first = _bricksLists[layer].front();
    if (_knife == nullptr || first == nullptr || first->meshRenderer == nullptr) return;
    const engine::Bounds bounds = first->meshRenderer->bounds();
    _knife->Init(bounds.center.y, bounds.size().y);
}

// ---------------------------------------------------------------- the model

void SpliteGameController::GainSpliteModelID() {
    const int models = static_cast<int>(GameDataUtils::_spliteModelJson.size());
    if (models == 0) {
        engine::Log::Error("SpliteGameController: Configs/SpliteModelJson has no model; nothing to cut");
        return;
    }
    // An old save may name a model past the end of the table (or a broken one below 0).
    if (Config::spliteModelID >= models || Config::spliteModelID < 0) Config::spliteModelID = 0;
    MakeModelNode();
    // The node is made once and kept; each model's own name and scale are set at every start.
    if (model != nullptr) {
        // Name and scale depend on Config::spliteModelID, so they follow the range check above,
        // which also makes the table index valid.
        model->SetName(ModelNodeName());
        model->transform().SetLocalScale(engine::Vector3::one() *
                                         GameDataUtils::_spliteModelJson[Config::spliteModelID].Scale);
    }
    InitSpliteModel(Config::spliteCurrentLayer);
}

void SpliteGameController::MakeModelNode() {
    // Awake calls this before the model ID has been checked against the table, so only the name is
    // made from it here. Later calls find the node and return at once.
    if (model != nullptr || modelParent == nullptr) return;
    model = &gameObject().world().CreateGameObject(ModelNodeName(), modelParent);
    model->transform().SetLocalPosition(engine::Vector3());
}

std::string SpliteGameController::ModelNodeName() { return "Splite_" + std::to_string(Config::spliteModelID); }

void SpliteGameController::InitSpliteModel(int /*currentLayer*/) {
    // The first game takes cubes from the pool and sorts them into layers; later games go through
    // the branch that reuses them. Both leave Config::spliteCurrentLayer on the last layer placed.
    const auto layout = GameDataUtils::_cubePositionJsonDic.find(kSharedLayout);
    if (layout == GameDataUtils::_cubePositionJsonDic.end() || model == nullptr) {
        engine::Log::Error("SpliteGameController: the voxel layout 0 is not loaded; no model is built");
        return;
    }
    const std::vector<BuildData>& data = layout->second.data;

    // Finishing recycles the cubes but keeps them in brickTransformList and _bricksLists. Both
    // lists hold plain pointers, so the cubes must not be destroyed between games.
    if (!brickTransformList.empty()) {
        // Later games reuse the cubes; only place, material and state change.
        const std::size_t count = std::min(data.size(), brickTransformList.size());
        for (std::size_t i = 0; i < count; ++i) {
            Cube* cube = brickTransformList[i];
            cube->transform().SetLocalPosition(data[i].brickPos);
            cube->InitMesh(data[i].meshID, *cube);
            cube->UpdateCube();
            cube->Init(data[i].layer);
            // Overwritten on each pass, so the last entry's layer remains, ready for
            // InitGameAllInfo.
            Config::spliteCurrentLayer = data[i].layer;
        }
        return;
    }

    CubePool* pool = CubePool::_instance;
    if (pool == nullptr) {
        engine::Log::Error("SpliteGameController: no cube pool; no model is built");
        return;
    }
    brickTransformList.reserve(data.size());
    std::vector<Cube*> currentLayer;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const BuildData& entry = data[i];
        Cube* cube = pool->DePool();
        if (cube == nullptr) break;  // logged by the pool
        cube->transform().SetParent(&model->transform(), false);
        cube->transform().SetLocalEulerAngles(entry.brickQua);
        cube->transform().SetLocalScale(entry.brickScale);
        // The cube's ID is its index in the layout, and, as cubes are added in order, also its
        // index in brickTransformList.
        cube->cubeID = static_cast<int>(i);
        cube->transform().SetLocalPosition(entry.brickPos);
        cube->InitMesh(entry.meshID, *cube);
        cube->UpdateCube();
        cube->Init(entry.layer);
        // The layout is ordered by layer, so a change of layer starts the next list.
        if (entry.layer != Config::spliteCurrentLayer) {
            // With the counter at 0 and entries on layers 0, 0, 1, 1, the third entry stores the
            // first two cubes as _bricksLists[0] and raises the counter to 1. For list index and
            // layer to agree, the counter must start at 0 and the layers must rise from 0 in steps
            // of one.
            _bricksLists.push_back(std::move(currentLayer));
            // A moved-from vector has no guaranteed content; clearing makes it surely empty for
            // the next layer.
            currentLayer.clear();
            Config::spliteCurrentLayer += 1;
        }
        currentLayer.push_back(cube);
        brickTransformList.push_back(cube);
    }
    // No change of layer follows the last one, so its list is stored here. A build cut short by
    // the pool stores its partial layer the same way.
    _bricksLists.push_back(std::move(currentLayer));
}

// ---------------------------------------------------------------- the gift

void SpliteGameController::ResetRandomList(int index) {
    // An index other than 1 leaves the list as it is.
    if (index != 1) return;
    awardListID.clear();
    GiftDraw::RefillWhenEmpty(awardListID, static_cast<int>(Config::awardModelsArray.size()));
}

// Gives a position in awardListID and not a model ID; GainAwardModelID reads the ID from the list
// at that position.
int SpliteGameController::ReturnAwardModelID() const { return GiftDraw::ModelPosition(awardListID); }

int SpliteGameController::ReturnAwardModelQualityID() const { return GiftDraw::QualityTier(); }

void SpliteGameController::GainAwardModelID() {
    if (awardParent == nullptr) return;
    // The gift remains a child of awardParent until MoveAwardModel takes it out, so a child here
    // means the last draw has not been used up. Drawing again would part the waiting gift from its
    // record.
    if (awardParent->childCount() > 0) {
        // A gift chosen earlier still waits to be revealed: it and its record stay.
        if (engine::GameObject* gift = awardObject()) gift->SetActive(false);
        return;
    }
    if (Config::awardModelsArray.empty()) {
        engine::Log::Error("SpliteGameController: no gift models under \"Prefabs/SpliteController/SpliteAward\"");
        return;
    }
    if (awardListID.empty()) ResetRandomList(1);
    // With the list {4, 0, 2}, position 1 gives model 0. The list must not be empty here, hence
    // the refill above.
    Config::awardModelID = awardListID[static_cast<std::size_t>(ReturnAwardModelID())];
    const auto& giftTemplate = Config::awardModelsArray[static_cast<std::size_t>(Config::awardModelID)];
    engine::GameObject& gift = GiftPool::Take(*giftTemplate, gameObject().world(), awardParent);
    // Held weakly, since the gift leaves this controller for a booth and may be gone later.
    awardObject_ = gift.Weak();
    awardAnimation = gift.GetComponentInChildren<engine::Animation>(true);
    gift.transform().SetLocalPosition(engine::Vector3());
    const std::string& copyName = gift.name();
    // Drops a suffix in brackets: "Rose(Clone)" becomes "Rose". Without a bracket, find returns
    // npos and the whole name stays. The bare name is the key for GiftInfoOf, so the cut must come
    // before that lookup.
    gift.SetName(copyName.substr(0, copyName.find('(')));

    if (const GiftInfo* info = GiftInfoOf(gift.name())) {
        // Hidden inside the model.
        gift.transform().SetLocalPosition(info->cuttingPos);
        gift.transform().SetLocalEulerAngles(info->giftEularAngle);
    }
    PlaneManager::SetGiftLayer(gift.transform(), Config::Floor);
    // Hidden until the timer set in StartSplite shows it.
    gift.SetActive(false);

    // The tier and the price are drawn after the model, in the order the economy simulator draws them.
    currentAwardGiftJsonData = GiftDraw::GiftOfModel(Config::awardModelID);
    // HandOver files the gift in the album under this name.
    currentAwardGiftJsonData.name = gift.name();
}

engine::GameObject* SpliteGameController::awardObject() const { return awardObject_.get(); }

// ---------------------------------------------------------------- layers and the end

void SpliteGameController::RequireCurrentLayerBrickCount() {
    const int layer = Config::spliteCurrentLayer;
    // The counter is read here, not changed. At 0 or below the model is done: the day's count goes
    // up and Finishing follows a second later, by weak reference in case the controller is gone by
    // then.
    if (layer <= 0) {
        GameDataUtils::previousDayCuttedModelCount += 1;
        Schedule(
            [self = WeakAs<SpliteGameController>()] {
                if (SpliteGameController* game = self.get()) game->Finishing();
            },
            kFinishingDelaySeconds);
        return;
    }
    // Sent only while the guide step OnShelvesBtn is still open. Layer 5 is reported as
    // "Guide_cut_1" and layer 1 as "Guide_cut_5".
    if (!GameController::GuideIsFinish(GuideStep::OnShelvesBtn)) {
        Zentrik::SDKManager::SDKSupervisorDemo::GADesignEvent_NoKey(std::string(kGuideCutEvent) +
                                                                    std::to_string(kGuideCutEventBase - layer));
    }
    if (layer >= static_cast<int>(_bricksLists.size()) || _bricksLists[layer].empty()) {
        engine::Log::Error("SpliteGameController: the model has no cubes on layer " + std::to_string(layer));
        return;
    }
    _currentLayerBrickCount = static_cast<int>(_bricksLists[layer].size());
    PlaceKnifeAtLayer(layer);
}

void SpliteGameController::CheckRemainCuttedCubeCount() {
    // The size is made a signed int before the subtraction. Below the limit the result is then
    // negative and the loop does not run, where an unsigned difference could wrap to a huge count.
    const int over = static_cast<int>(cubePoolList.size()) - kMaxCuttedCubesInPlay;
    // A recycled cube leaves the list by itself, so the oldest is always in front.
    for (int i = 0; i < over && !cubePoolList.empty(); ++i) cubePoolList.front()->DePool();
}

void SpliteGameController::Finishing() {
    // The knife's input loop is stopped before the cubes it works on are recycled.
    if (_knife != nullptr) _knife->UnLoopCheckPlayerOperation();
    Zentrik::SoundManager::MSoundManager::PlaySound(kSuccessSound, 1.0f);
    cubePoolList.clear();
    for (Cube* cube : brickTransformList) {
        // The loop covers the whole model, cut or not. Cubes that CheckRemainCuttedCubeCount has
        // recycled during the game must not go back a second time.
        if (cube != nullptr && !cube->isRecycled) cube->DePool();
    }
    // Done at the reveal and not at the draw, and before a later GainAwardModelID can replace
    // Config::awardModelID.
    GiftDraw::Revealed(awardListID, Config::awardModelID);
    GameStarting = false;
    if (_knife != nullptr) {
        _knife->GameStarting = false;
        // The knife leaves with the last layer: the rising gift would pass through its blade.
        _knife->gameObject().SetActive(false);
    }
    // A tall gift rises over where the slider stands; the title "恭喜!" stays.
    ShowCuttingSlider(false);

    // Stays 0 without a gift or a clip, which makes the hand-over below come without delay.
    float clipLength = 0.0f;
    if (engine::GameObject* gift = awardObject()) {
        if (const GiftInfo* info = GiftInfoOf(gift->name())) {
            engine::Tweens::MoveLocal(gift->transform(), info->afterCuttingShowPos, kGiftRiseSeconds);
        }
        StartCoroutine(GiftRotate(true));
        if (awardAnimation != nullptr && awardAnimation->clip() != nullptr) {
            clipLength = awardAnimation->clip()->length();
        } else {
            engine::Log::Error("gift \"" + gift->name() + "\" has no animation clip; it is handed over at once");
        }
    }
    SetCuttingTitle(kFinishedTitle);
    // A clip of 3 seconds hands over after 2.5. A length of 0 would give -0.5, which std::max
    // raises to 0.
    Schedule(
        [self = WeakAs<SpliteGameController>()] {
            if (SpliteGameController* game = self.get()) game->HandOver();
        },
        std::max(0.0f, clipLength - kHandOverBeforeClipEnd));

    // The next game cuts the next model, and the table starts again after its last: with 5 models,
    // 4 becomes 5 and then 0. The node keeps the old name and scale until GainSpliteModelID runs.
    Config::spliteModelID += 1;
    if (Config::spliteModelID >= static_cast<int>(GameDataUtils::_spliteModelJson.size())) Config::spliteModelID = 0;
}

void SpliteGameController::HandOver() {
    // Comes before the checks, so the model is parked and the knife is off even when there is no
    // gift to reveal.
    SetCuttingObjectsActive(false);
    GameController* controller = GameController::_instance;
    engine::GameObject* gift = awardObject();
    if (controller == nullptr || gift == nullptr) {
        engine::Log::Error("SpliteGameController: no gift or no game controller for the reveal");
        return;
    }
    const AwardGiftJsonData& found = currentAwardGiftJsonData;
    // The gift enters the album before the reveal opens, and so also when no reveal panel is
    // returned. Name, price, quality and colour are those drawn in GainAwardModelID.
    GameDataUtils::giftAlbum.Record(found.name, found.price, found.Quality, found.color);
    if (IGiftReveal* reveal = controller->OpenUIShowGift(currentAwardGiftJsonData, *gift)) reveal->BoomPlay();
}

engine::Routine SpliteGameController::GiftRotate(bool isAgain) {
    engine::GameObject* gift = awardObject();
    if (gift == nullptr) co_return;
    engine::Transform& turning = gift->transform();
    // Adding 360 degrees around y to the present angles makes one full turn that ends in the
    // starting pose.
    engine::Tweens::RotateLocal(turning, turning.localEulerAngles() + engine::Vector3(0.0f, 360.0f, 0.0f),
                                kGiftTurnSeconds);
    if (!isAgain) co_return;
    co_await engine::WaitForSeconds{kGiftTurnSeconds};
    // The call with true makes one turn, waits for its end and starts a second with false, which
    // stops there: two turns in all. The second call looks the gift up again, as it may have gone
    // during the wait.
    StartCoroutine(GiftRotate(false));
}

// ---------------------------------------------------------------- the flight to a booth

void SpliteGameController::MoveAwardModel(engine::Transform& parent, engine::Vector3 targetPos, std::string name,
                                          std::function<void(engine::GameObject&)> callback) {
    // The shelf has to slide before the landing point is worked out, because the booth's place
    // moves with it.
    SetPlanePosActive(parent);
    engine::GameObject* gift = awardObject();
    if (gift == nullptr) {
        engine::Log::Error("SpliteGameController: MoveAwardModel without a gift");
        return;
    }
    if (engine::GameObject* area = scenery.get()) area->SetActive(false);
    engine::Transform& flying = gift->transform();
    // The gift flies in the world and joins its booth on landing: under the booth it would rise with the
    // display sliding back up, out of the view, and drop back onto the booth a second later.
    flying.SetParent(nullptr, true);
    // The landing is in the booth's own space: a targetPos of (0, 1, 0) becomes (0, 1.6, 0.2).
    const engine::Vector3 landing = targetPos + kLandingAbovePlate;
    engine::Tweens::Move(flying, BoothLandingInRestingDisplay(parent, landing), kFlightSeconds)
        .OnComplete(
            [landed = gift->Weak(), booth = parent.gameObject().Weak(), landing, callback = std::move(callback)] {
                engine::GameObject* arrived = landed.get();
                if (arrived == nullptr) return;
                // Without its booth the gift stays where the flight ended, and the callback still
                // runs.
                if (engine::GameObject* plate = booth.get()) {
                    arrived->transform().SetParent(&plate->transform(), true);
                    // Joining keeps the world pose; this then sets the exact local place, whatever
                    // small difference the flight and the moving display have left.
                    arrived->transform().SetLocalPosition(landing);
                }
                if (callback) callback(*arrived);
            });
    if (const GiftInfo* info = GiftInfoOf(gift->name())) {
        // The gift has no parent during the flight, so its local angles are also its world angles.
        engine::Tweens::RotateLocal(flying, info->lastAngle, kFlightSeconds);
    }

    GameController* controller = GameController::_instance;
    if (controller == nullptr) return;
    engine::Camera* giftCamera = controller->giftCamera.get();
    const engine::Camera* mainCamera = engine::Camera::main();
    if (giftCamera != nullptr && mainCamera != nullptr) {
        engine::Transform& camera = giftCamera->transform();
        engine::Tweens::MoveLocal(camera, mainCamera->transform().localPosition(), kFlightSeconds);
        // Move and turn last equally long, so the end of the turn serves for both. The gift camera
        // then returns to its stored pose, ready for the next reveal; the controller is held
        // weakly in case it goes first.
        engine::Tweens::RotateLocal(camera, mainCamera->transform().localEulerAngles(), kFlightSeconds)
            .OnComplete([owner = controller->WeakAs<GameController>()] {
                GameController* alive = owner.get();
                engine::Camera* returning = alive != nullptr ? alive->giftCamera.get() : nullptr;
                if (returning == nullptr) return;
                returning->transform().SetLocalPosition(alive->giftOrigionPos);
                returning->transform().SetLocalEulerAngles(alive->giftOrigionPosEuler);
            });
    }
    if (PlaneManager* booths = controller->_planeM) {
        // The name is moved here because this is its last use. The coroutine belongs to the plane
        // manager, not to this controller.
        booths->StartCoroutine(booths->ChangeShadowTarget(std::move(name), &parent));
    }
}

engine::Vector3 SpliteGameController::BoothLandingInRestingDisplay(const engine::Transform& booth,
                                                                   engine::Vector3 landing) const {
    // How far the display is from its resting place now. If it rests at y 0 and stands at -10, a
    // landing point at world y -8.4 becomes 1.6, where the booth will be once the display is back.
    // Only the position is corrected, not a rotation. Without a carousel the offset is zero.
    const engine::Vector3 displayOffset =
        planeMove != nullptr ? planeMove->transform().position() - displayRestPosition : engine::Vector3();
    return booth.TransformPoint(landing) - displayOffset;
}

void SpliteGameController::SetPlanePosActive(engine::Transform& parent) {
    GameController* controller = GameController::_instance;
    PlaneManager* booths = controller != nullptr ? controller->_planeM : nullptr;
    if (booths == nullptr || booths->planeMoveControlle == nullptr) return;
    const auto distance = booths->giftMoveDistance.find(parent.gameObject().name());
    if (distance == booths->giftMoveDistance.end()) {
        engine::Log::Error("SpliteGameController: booth \"" + parent.gameObject().name() +
                           "\" has no shelf position; the shelf stays");
        return;
    }
    engine::Transform& shelf = *booths->planeMoveControlle;
    // Keeps the stored shelf position within the shelf's range: with planeMoveMax at -3, a stored
    // -5 becomes -3, and a stored 1 becomes 0.41.
    const float x = std::max(booths->planeMoveMax, std::min(distance->second, PlaneManager::kShelfHighestX));
    engine::Vector3 position = shelf.localPosition();
    position.x = x;
    // Must come before ChangePlaneActive below, which tests where the plates show on screen after
    // the slide.
    shelf.SetLocalPosition(position);
    // The main camera keeps looking at the display through a cutting game (only the display area and the
    // gift camera move), so the window is the view itself: shifted by 1.5 screen widths, as for a camera
    // that had moved to the cutting area, it would switch off the booth the gift is flying to.
    if (planeMove != nullptr) planeMove->ChangePlaneActive(kFlightViewOffsetPixels);
}

// ---------------------------------------------------------------- registration

void SpliteGameController::RegisterComponent(engine::ComponentRegistry& registry) {
    // The scene's "_3DCamera" value goes through a setter and not into the _3DCamera pointer,
    // which FindCuttingCamera fills in Awake.
    registry.Register<SpliteGameController>(
        "SpliteGameController",
        engine::Field<SpliteGameController>("_3DCamera", &SpliteGameController::SetCameraObjectName));
}
