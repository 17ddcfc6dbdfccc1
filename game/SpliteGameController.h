#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/AwardGiftJsonData.h"
#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace engine {
class Animation;
class Camera;
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine

class Cube;
class PlaneMove;
class knife;

// Runs the cutting game: builds the voxel model from the pool's cubes, hides the
// gift inside it, counts the cuts layer by layer as the knife reports them, and
// at the base turns the gift and hands it to the reveal panel, which puts it on
// a booth; then it flies the gift there. A component on the cutting area's root
// with the children "Knife", "SpliteObject" and "SpliteAward". Main thread only.
class SpliteGameController final : public engine::ComponentT<SpliteGameController> {
public:
    // Cut cubes still in play after a release of the finger.
    static constexpr int kMaxCuttedCubesInPlay = 330;
    static constexpr std::string_view kKnifeName = "Knife";
    static constexpr std::string_view kModelParentName = "SpliteObject";
    static constexpr std::string_view kAwardParentName = "SpliteAward";
    // The cutting area's table and ground, shown only from a cutting game's start to its gift's flight:
    // the gift camera flying back to the display would draw them over the shelf.
    static constexpr std::string_view kSceneryName = "Scenery";

    SpliteGameController() = default;
    // A copy keeps the scene setting (the cutting camera's object); what set-up finds and builds is its own.
    SpliteGameController(const SpliteGameController& other);
    ~SpliteGameController() override;

    static inline SpliteGameController* _instance = nullptr;
    // Entry k: the cubes of layer k, in layout order. Built at the first cutting game.
    std::vector<std::vector<Cube*>> _bricksLists;
    // Every cube of the model; entry i belongs to the layout's entry i.
    std::vector<Cube*> brickTransformList;
    engine::GameObject* model = nullptr;  // "Splite_<index>" under "SpliteObject", built once
    // The current gift's animation player; the gift object is its owner.
    engine::Animation* awardAnimation = nullptr;
    // The current gift: its quality tier, with ID = gift model index, name and price.
    AwardGiftJsonData currentAwardGiftJsonData;
    knife* _knife = nullptr;
    engine::Transform* modelParent = nullptr;  // "SpliteObject"
    engine::Transform* awardParent = nullptr;  // "SpliteAward"
    // The gift models not yet revealed in this cycle.
    std::vector<int> awardListID;
    bool GameStarting = false;  // true while the player may cut
    int totalBrickCount = 0;
    int alreadySplitedBrick = 0;
    int _currentLayerBrickCount = 0;
    engine::Camera* _3DCamera = nullptr;  // the cutting view's camera, set in the scene; the knife takes it over
    // The cut cubes still in play, oldest first; cubes add and remove themselves.
    std::vector<Cube*> cubePoolList;
    engine::WeakRef<engine::GameObject> scenery;  // "Scenery", when the area has one
    // The booth carousel on "ShowToEarnMoney".
    PlaneMove* planeMove = nullptr;
    engine::Vector3 originModelParentVec3;
    // Where the display ("ShowToEarnMoney") stands while the booths are in view: it slides away for a
    // cutting game and comes back while a gift flies to its booth.
    engine::Vector3 displayRestPosition;

    // Set-up: finds the children, picks the first cutting game's gift and parks the model and knife.
    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] int currentLayerBrickCount() const { return _currentLayerBrickCount; }
    // Only a cut sets it: stores `value`, counts one more cut cube and moves the cutting HUD's slider.
    void SetcurrentLayerBrickCount(int value);

    // Begins a cutting game; `animatioTimer` is half the camera move's length.
    void StartSplite(float animatioTimer);
    // A fresh count of cut cubes, the title "祝你好运" and no booth shadow.
    void InitInfo();
    // Builds the model, places the knife at the top layer and opens the cutting.
    engine::Routine InitGameAllInfo();
    void GainSpliteModelID();
    // The model's node under "SpliteObject", made once; named after the current model.
    void MakeModelNode();
    [[nodiscard]] static std::string ModelNodeName();
    // Places the model's cubes (the argument is not used).
    void InitSpliteModel(int currentLayer);
    // Chooses and hides the gift, unless one chosen earlier still waits under "SpliteAward".
    void GainAwardModelID();
    // With 1 refills awardListID with every gift model; any other value does nothing.
    void ResetRandomList(int index);
    // A weighted position in awardListID.
    [[nodiscard]] int ReturnAwardModelID() const;
    // A weighted index into the gift quality tiers.
    [[nodiscard]] int ReturnAwardModelQualityID() const;
    // The knife lowered spliteCurrentLayer: go on to that layer, or finish at the base.
    void RequireCurrentLayerBrickCount();
    // Recycles the oldest cut cubes beyond kMaxCuttedCubesInPlay.
    void CheckRemainCuttedCubeCount();
    // Brings the model and the knife in (true) or parks them (false).
    void SetCuttingObjectsActive(bool isActive);
    // One full turn of the gift about y in 1 s; with `isAgain` a second one follows.
    engine::Routine GiftRotate(bool isAgain = true);
    // Flies the gift onto the booth `parent` at its plate's local position `targetPos`;
    // `callback` gets the gift when it has arrived (2 s). `name` is the booth name (unused).
    void MoveAwardModel(engine::Transform& parent, engine::Vector3 targetPos, std::string name,
                        std::function<void(engine::GameObject&)> callback);
    // Slides the shelf to show the booth `parent`.
    void SetPlanePosActive(engine::Transform& parent);
    // The world point `landing` (local to `booth`) will be at once the display stands at its rest again.
    [[nodiscard]] engine::Vector3 BoothLandingInRestingDisplay(const engine::Transform& booth,
                                                               engine::Vector3 landing) const;

    // The gift object of the current cutting game (none before the first choice).
    [[nodiscard]] engine::GameObject* awardObject() const;

    // The scene sets the cutting camera by the name of its object, looked up in the whole scene.
    void SetCameraObjectName(std::string objectName) { cameraObjectName_ = std::move(objectName); }

    // Makes "SpliteGameController" (field "_3DCamera": the camera object's name) known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    void Finishing();
    void HandOver();
    void PlaceKnifeAtLayer(int layer);
    void FindCarousel();
    void FindCuttingCamera();

    std::string cameraObjectName_;
    engine::WeakRef<engine::GameObject> awardObject_;
};
