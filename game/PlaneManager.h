#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/AwardGiftJsonData.h"
#include "data/BigInteger.h"
#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Routine.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class ProjectedShadow;
class Template;
class Transform;
}  // namespace engine

class TicketItem;

// The display booths: builds one booth per slot the player owns in two rows on
// the shelf "ShowToEarnMoney/AllPlane", puts the saved gifts on them with a price
// ticket in front of each, keeps the maps from booth name ("0", "1", ...) to gift
// object, ticket and shelf position, replaces the cheapest gift when every booth
// is full, and owns the display's projected shadow. A component of the game
// controller's object, reached through GameController::_instance->_planeM.
// Main thread only.
class PlaneManager final : public engine::ComponentT<PlaneManager> {
public:
    // The highest x the shelf may take; the lowest is planeMoveMax.
    static constexpr float kShelfHighestX = 0.41f;
    // Gifts standing on booths are drawn on this layer (the shadow and the cameras know it).
    static constexpr int kBoothGiftLayer = 9;
    // Where a gift stands above its plate.
    static constexpr float kGiftHeightOverPlate = 0.6f;
    // The replaced gift is sold this long after the new one starts flying in.
    static constexpr float kReplacementDelaySeconds = 1.1f;
    // A booth whose plate shows right of this screen x is switched off when built.
    static constexpr float kBuildVisibleScreenX = 1200.0f;

    static constexpr std::string_view kPlanePath = "Prefabs/3DGameObject/MainPlane";
    static constexpr std::string_view kTicketPath = "Prefabs/3DGameObject/ticket";
    static constexpr std::string_view kShelfPath = "ShowToEarnMoney/AllPlane";
    static constexpr std::string_view kShadowPath = "ShowToEarnMoney/shadow";
    static constexpr std::string_view kPlateName = "plane";
    static constexpr std::string_view kGainMoneyEvent = "PlayGainMoneyEffect";

    using GiftMap = std::map<std::string, engine::WeakRef<engine::GameObject>, std::less<>>;

    PlaneManager() = default;
    // A copy takes nothing of what set-up finds and builds.
    PlaneManager(const PlaneManager& other);
    ~PlaneManager() override;

    engine::Transform* planeMoveControlle = nullptr;  // the shelf; moving it along x scrolls the display
    float planeMoveMax = 0.0f;                        // the lowest x the shelf may take
    engine::Transform* FirstFloorParent = nullptr;    // "plane1": parent of the first-row booths
    engine::Transform* SecondFloorParent = nullptr;   // "plane2": parent of the second-row booths
    engine::WeakRef<engine::ProjectedShadow> shadow;  // on "ShowToEarnMoney/shadow"
    std::vector<engine::Transform*> firstFloor;       // plates of the first-row booths, in creation order
    std::vector<engine::Transform*> secondFloor;      // and of the second row
    std::shared_ptr<const engine::Template> tempPlane;
    engine::GameObject* newPlane = nullptr;  // the booth built last
    bool isFirstFloor = true;                // the row the next booth goes to
    int planeID = 0;                         // index (and name) of the next booth
    bool isCanMove = true;                   // the carousel reacts to touches only while set
    std::shared_ptr<const engine::Template> tempTicket;
    TicketItem* newTicket = nullptr;                             // the ticket built last
    GiftMap giftDic;                                             // booth name -> the gift object standing on it
    std::map<std::string, TicketItem*, std::less<>> ticketDic;   // booth name -> its ticket (every booth)
    std::map<std::string, float, std::less<>> giftMoveDistance;  // booth name -> shelf x that shows it

    // Set-up: finds the shelf and the shadow, loads the templates, builds the
    // owned booths and puts the saved gifts on them. Needs the tables and the
    // saved progress loaded.
    void Awake() override;

    // Appends `index` booths (nothing for 0 or less).
    void CreatePlane(int index = 1);
    // Puts the saved gifts (planeAndAwardDic) on their booths.
    void InitBoothGift();

    // ---- the booth-to-gift map (GameDataUtils::planeAndAwardDic) ----
    void DicAdd(const std::string& name, const AwardGiftJsonData& data);
    // The record of the gift on booth `name`; the booth must hold one (check DicContainsKey).
    [[nodiscard]] AwardGiftJsonData GetDicData(const std::string& name) const;
    [[nodiscard]] bool DicContainsKey(const std::string& name) const;
    bool RemoveDicData(const std::string& name);
    // Puts a revealed gift on a booth and returns the booth's index: the first
    // free booth takes it at once (map, gift object, ticket, income); with every
    // booth full the booth of the cheapest gift takes it, whose gift is sold 1.1 s
    // later (ChangeDicValue). -1 (logged) when there is no booth at all.
    int PlaceGift(const AwardGiftJsonData& data, engine::GameObject& gift);
    // The booth with the lowest price (the lower index on equal prices); -1 when booth "0" holds no gift.
    [[nodiscard]] int FindCheapest() const;
    // Replaces the gift on the full booth `name` by `gift` (record `data`); 1.1 s
    // later the old gift is sold: removed, its price `minPrice` credited once,
    // the money effect raised, the ticket and the income updated.
    void ChangeDicValue(const std::string& name, const AwardGiftJsonData& data, engine::GameObject& gift,
                        const BigInteger& minPrice);
    // Sells every replaced gift whose sale is still waiting, at once, so that a save
    // made now holds what the player will see (pause and quit call it before saving).
    void CompletePendingReplacements();
    [[nodiscard]] bool HasPendingReplacements() const { return !pendingReplacements_.empty(); }
    // Sells the gift on booth `name` for its price: credited once, the gift object
    // destroyed, the money trail raised from the screen's centre, the ticket cleared,
    // the booth emptied and the income recomputed. False (nothing happens) for an empty booth.
    bool SellGift(const std::string& name);
    // Shows or hides the price text of every booth's ticket (hidden while a gift is looked at).
    void SetTicketPricesShown(bool shown);

    // ---- booths ----
    // The plate of booth `name`; booth "0"'s plate for an unknown or unreadable
    // name; none only while there is no booth at all.
    [[nodiscard]] engine::Transform* GetPlaneTrans(std::string_view name) const;
    static void SetPlaneActive(engine::Transform& booth, bool isActive);
    [[nodiscard]] static bool GetPlaneActive(const engine::Transform& booth);
    // The shelf x that brings booth `name` into view; the booth must exist.
    [[nodiscard]] float GetMoveDis(std::string_view name) const;
    [[nodiscard]] engine::Transform* GetPlaneParent() const { return planeMoveControlle; }
    // Puts `gift` and everything below it on `layer`.
    static void SetGiftLayer(engine::Transform& gift, int layer);

    // ---- the display's shadow ----
    // The shadow draws its texture anew.
    void SetShadow();
    void SetShadowActive(bool active);
    // Clears the shadow's target, waits a physics step and sets it to the shelf again,
    // so that gifts added below the shelf cast their shadow. The arguments are not used.
    engine::Routine ChangeShadowTarget(std::string name, engine::Transform* plane);

    [[nodiscard]] std::shared_ptr<const engine::Template> LoadPlaneRes() const;
    [[nodiscard]] std::shared_ptr<const engine::Template> loadTicketRes() const;

    // The ticket text of a gift: its price in its rarity colour.
    [[nodiscard]] static std::string TicketText(const AwardGiftJsonData& data);

    // Makes "PlaneManager" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    void FindSceneReferences();
    // Places the new booth's plate at the end of its row and lowers the shelf's limit for the first row.
    void PlaceInRow(engine::Transform& plate);
    void AddTicket(engine::Transform& booth, const engine::Transform& plate, const std::string& boothName);
    void HideIfRightOfView(engine::Transform& booth, const engine::Transform& plate) const;
    void SetTicketText(const std::string& boothName, const AwardGiftJsonData& data);
    void SellReplacedGift(const std::string& name, const AwardGiftJsonData& data,
                          const engine::WeakRef<engine::GameObject>& gift, const BigInteger& minPrice);
    // Takes the name by value: it may be the key of the entry it removes.
    void SellPendingReplacement(std::string name);
    [[nodiscard]] static std::string ReplacementKey(const std::string& name);

    // A gift that has replaced the cheapest one and whose sale waits kReplacementDelaySeconds.
    struct PendingReplacement {
        AwardGiftJsonData data;
        engine::WeakRef<engine::GameObject> gift;
        BigInteger minPrice;
    };
    std::map<std::string, PendingReplacement, std::less<>> pendingReplacements_;

    engine::WeakRef<engine::GameObject> shadowObject_;  // "ShowToEarnMoney/shadow"
};
