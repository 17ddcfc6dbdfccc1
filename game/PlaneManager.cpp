/*
 * Builds a two-row display of numbered booths, sets gifts with price tickets on them, and sells or
 * replaces those gifts. Set-up runs once from Awake: scene nodes and templates first, then booths,
 * then the saved gifts, since each step uses what the one before it found or built. The booth name
 * ("0", "1", ...) is the key shared by the gift, ticket, shelf-position and pending-sale maps and
 * by the saved records in GameDataUtils. A new gift goes straight onto a free booth; with none
 * free it waits in the pending map until a scheduled or forced sale swaps it with the old one.
 * Each change of gifts ends in refreshed income.
 */
#include "game/PlaneManager.h"

#include <cassert>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "data/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProjectedShadow.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "framework/services/CEventMonitor.h"
#include "framework/services/CEventObj.h"
#include "framework/services/LogicScheduler.h"
#include "game/BoothGifts.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "game/GiftPool.h"
#include "game/TicketItem.h"

namespace {

// These names are the separate steps of the lookup, while kShelfPath and kShadowPath in the header
// spell the same nodes as whole paths for the log messages here. Renaming a scene object means
// changing both.
constexpr std::string_view kDisplayName = "ShowToEarnMoney";
constexpr std::string_view kShelfName = "AllPlane";
constexpr std::string_view kShadowName = "shadow";
constexpr std::string_view kFirstRowName = "plane1";
constexpr std::string_view kSecondRowName = "plane2";

// The first plate of a row sits this far below its template position.
constexpr float kFirstRowDrop = 0.77f;
// Only the first plate of the second row is dropped by this; later plates copy the height of the
// plate before them.
constexpr float kSecondRowDrop = 3.36f;
// Booths of a row stand this far apart along x.
constexpr float kBoothSpacing = 2.0f;
// With up to this many first-row booths the shelf hardly moves.
constexpr std::size_t kFewFirstRowBooths = 3;
// Amounts taken off planeMoveMax per first-row booth. Starting from 0, three booths bring it to
// -0.75, a fourth to -2.75 and a fifth to -4.75.
constexpr float kShelfStepForFewBooths = 0.25f;
constexpr float kShelfStepPerBooth = 2.0f;
// The ticket hangs below the plate, in front of it.
constexpr float kTicketBelowPlate = 0.29f;
constexpr float kTicketBeforePlate = 0.304f;

// A copy is named "<template>(Clone)"; gifts and tickets are looked up by the template's name.
[[nodiscard]] std::string NameBeforeCopySuffix(const std::string& name) { return name.substr(0, name.find('(')); }

// Accepts a name only if the whole of it is a number: "12" gives 12, while "", "12a" and " 12"
// give nothing. A leading minus is accepted, so callers still have to cope with an index that has
// no booth.
[[nodiscard]] std::optional<long long> ParseBoothIndex(std::string_view name) {
    long long value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
    return value;
}

// The rows hold plates, but the booth's name sits on the plate's parent, so the comparison is made
// one level up.
[[nodiscard]] engine::Transform* FindPlate(const std::vector<engine::Transform*>& row, std::string_view boothName) {
    for (engine::Transform* plate : row) {
        const engine::Transform* booth = plate->parent();
        if (booth != nullptr && booth->gameObject().name() == boothName) return plate;
    }
    return nullptr;
}

// Without a game controller there is no HUD to refresh, and just the income figure is recomputed.
void RefreshHudIncome() {
    if (GameController* controller = GameController::_instance) {
        controller->RefreshHudMoney();
    } else {
        GameDataUtils::UpdateMoneyEarnBySecond();
    }
}

}  // namespace

// Only the base is copied; the members fall back to their initialisers, so a copy never points at
// the booths, tickets or waiting sales of its source.
PlaneManager::PlaneManager(const PlaneManager& other) : ComponentT(other) {}

// Waiting sales are not completed here; a scheduled callback that outlives the manager finds its
// weak reference empty and does nothing.
PlaneManager::~PlaneManager() = default;

// ---------------------------------------------------------------- set-up

void PlaneManager::Awake() {
    isCanMove = true;
    // Has to come before CreatePlane, which needs both row parents, just as the two template loads
    // below do.
    FindSceneReferences();
    isFirstFloor = true;
    firstFloor.clear();
    secondFloor.clear();
    tempPlane = LoadPlaneRes();
    tempTicket = loadTicketRes();
    // Builds as many booths as the player owns. InitBoothGift must follow, because it looks up a
    // plate and a ticket for each saved gift.
    CreatePlane(GameDataUtils::currentBoothValue);
    InitBoothGift();
    // The saved income may count gifts the loader could not put back: only the gifts standing earn.
    GameDataUtils::UpdateMoneyEarnBySecond();
}

// A missing shelf ends the search at once, while a missing row or shadow is logged and leaves its
// pointer or reference empty. The methods that use them check for that, so the scene still runs
// without booths or without a shadow.
void PlaneManager::FindSceneReferences() {
    engine::GameObject* display = engine::GameObject::Find(kDisplayName);
    engine::Transform* shelf = display != nullptr ? display->transform().Find(kShelfName) : nullptr;
    if (shelf == nullptr) {
        engine::Log::Error("PlaneManager: the scene has no \"" + std::string(kShelfPath) + "\"; no booth is built");
        return;
    }
    planeMoveControlle = shelf;
    FirstFloorParent = shelf->Find(kFirstRowName);
    SecondFloorParent = shelf->Find(kSecondRowName);
    // No return here: CreatePlane refuses to build without both rows, but the shadow can still be
    // set up.
    if (FirstFloorParent == nullptr || SecondFloorParent == nullptr) {
        engine::Log::Error("PlaneManager: \"" + std::string(kShelfPath) + "\" lacks \"" + std::string(kFirstRowName) +
                           "\" or \"" + std::string(kSecondRowName) + "\"; no booth is built");
    }

    engine::Transform* shadowNode = display->transform().Find(kShadowName);
    if (shadowNode == nullptr) {
        engine::Log::Error("PlaneManager: the scene has no \"" + std::string(kShadowPath) +
                           "\"; the display casts no shadow");
        return;
    }
    // Kept apart from the component reference below, so that SetShadowActive can switch the object
    // even when it carries no ProjectedShadow.
    shadowObject_ = shadowNode->gameObject().Weak();
    if (auto* projected = shadowNode->gameObject().GetComponent<engine::ProjectedShadow>()) {
        shadow = projected->WeakAs<engine::ProjectedShadow>();
        // The scene cannot name the shadow's target: it is the shelf.
        if (projected->target() == nullptr) projected->SetTarget(planeMoveControlle);
    } else {
        engine::Log::Error("PlaneManager: \"" + std::string(kShadowPath) +
                           "\" has no ProjectedShadow; the display casts no shadow");
    }
}

std::shared_ptr<const engine::Template> PlaneManager::LoadPlaneRes() const {
    auto booth = engine::Resources::Load<engine::Template>(kPlanePath);
    if (booth == nullptr) {
        engine::Log::Error("PlaneManager: the booth template \"" + std::string(kPlanePath) + "\" is missing");
        return nullptr;
    }
    // Checking for the plate once at load time is what lets CreatePlane dereference the result of
    // Find for each copy. A template without it counts as not loaded.
    if (booth->root().transform().Find(kPlateName) == nullptr) {
        engine::Log::Error("PlaneManager: the booth template \"" + std::string(kPlanePath) + "\" has no child \"" +
                           std::string(kPlateName) + "\"; no booth is built");
        return nullptr;
    }
    return booth;
}

// Only the presence of the template is checked; a template lacking a TicketItem is accepted, and
// AddTicket adds the component to each copy.
std::shared_ptr<const engine::Template> PlaneManager::loadTicketRes() const {
    auto ticket = engine::Resources::Load<engine::Template>(kTicketPath);
    if (ticket == nullptr) {
        engine::Log::Error("PlaneManager: the ticket template \"" + std::string(kTicketPath) + "\" is missing");
    }
    return ticket;
}

// ---------------------------------------------------------------- booths

void PlaneManager::CreatePlane(int index) {
    // Counts down, so the error below reports the booths still to be built. On fresh state three
    // booths become "0" in the first row, "1" in the second and "2" in the first again.
    for (; index > 0; --index) {
        if (tempPlane == nullptr || tempTicket == nullptr || FirstFloorParent == nullptr ||
            SecondFloorParent == nullptr) {
            engine::Log::Error("PlaneManager: " + std::to_string(index) +
                               " booth(s) cannot be built without the shelf and the booth and ticket templates");
            return;
        }
        engine::Transform* rowParent = isFirstFloor ? FirstFloorParent : SecondFloorParent;
        newPlane = &tempPlane->Instantiate(gameObject().world(), rowParent);
        // The running number becomes the key in the maps. Because rows alternate from the first
        // one, even names stand in the first row and odd names in the second, which GetPlaneTrans
        // relies on.
        const std::string boothName = std::to_string(planeID);
        newPlane->SetName(boothName);
        ++planeID;
        engine::Transform& booth = newPlane->transform();
        engine::Transform& plate = *booth.Find(kPlateName);  // LoadPlaneRes made sure of it

        // Comes first, since the ticket is placed relative to the plate's final position, and the
        // shelf position below reads the row size and the limit this call updates.
        PlaceInRow(plate);
        AddTicket(booth, plate, boothName);
        // The first three first-row booths and their second-row partners are shown with the shelf
        // at 0.41. Booth "6", the fourth of the first row, gets the limit just lowered, -2.75 when
        // counted from 0, and booth "7" gets the same value because the second row does not lower
        // it.
        giftMoveDistance[boothName] = firstFloor.size() <= kFewFirstRowBooths ? kShelfHighestX : planeMoveMax;
        HideIfRightOfView(booth, plate);
        // Flipped last: the placing above still has to know which row this booth belongs to.
        isFirstFloor = !isFirstFloor;
    }
}

// Moves the plate inside its booth, not the booth itself. With a template plate at x = 1 the
// plates of a row get x = 1, 3, 5 and so on, all at the height of the first.
void PlaneManager::PlaceInRow(engine::Transform& plate) {
    std::vector<engine::Transform*>& row = isFirstFloor ? firstFloor : secondFloor;
    if (!row.empty()) {
        const engine::Vector3 last = row.back()->localPosition();
        plate.SetLocalPosition({last.x + kBoothSpacing, last.y, last.z});
    } else {
        const engine::Vector3 own = plate.localPosition();
        plate.SetLocalPosition({own.x, own.y - (isFirstFloor ? kFirstRowDrop : kSecondRowDrop), own.z});
    }
    row.push_back(&plate);
    // The row already includes the new plate, so the small step applies to the first, second and
    // third booth and the large one from the fourth on.
    if (isFirstFloor) planeMoveMax -= row.size() <= kFewFirstRowBooths ? kShelfStepForFewBooths : kShelfStepPerBooth;
}

// The ticket becomes a sibling of the plate under the booth, so the plate's local position can
// serve directly as the origin of the ticket's offsets.
void PlaneManager::AddTicket(engine::Transform& booth, const engine::Transform& plate, const std::string& boothName) {
    engine::GameObject& ticket = tempTicket->Instantiate(gameObject().world(), &booth);
    ticket.SetName(NameBeforeCopySuffix(ticket.name()));
    const engine::Vector3 at = plate.localPosition();
    ticket.transform().SetLocalPosition({at.x, at.y - kTicketBelowPlate, at.z - kTicketBeforePlate});
    newTicket = ticket.GetComponent<TicketItem>();
    // The booth gets a ticket component either way, so ticketDic has a usable entry for each booth
    // built.
    if (newTicket == nullptr) {
        engine::Log::Error("PlaneManager: the ticket template \"" + std::string(kTicketPath) +
                           "\" has no TicketItem; booth \"" + boothName + "\" gets a plain one");
        newTicket = &ticket.AddComponent<TicketItem>();
    }
    ticketDic[boothName] = newTicket;
}

// Without a main camera the position on screen cannot be told, and the booth stays switched on.
void PlaneManager::HideIfRightOfView(engine::Transform& booth, const engine::Transform& plate) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    if (camera->WorldToScreenPoint(plate.position()).x > kBuildVisibleScreenX) SetPlaneActive(booth, false);
}

void PlaneManager::InitBoothGift() {
    for (const auto& [boothName, record] : GameDataUtils::planeAndAwardDic) {
        // The saved ID is used as an index into the loaded models, so it is checked for both
        // bounds before the cast; a negative ID would otherwise turn into a huge index. A record
        // that fails is skipped and stays in the saved map.
        if (record.ID < 0 || static_cast<std::size_t>(record.ID) >= Config::awardModelsArray.size() ||
            Config::awardModelsArray[static_cast<std::size_t>(record.ID)] == nullptr) {
            engine::Log::Error("PlaneManager: the saved gift of booth \"" + boothName + "\" names gift model " +
                               std::to_string(record.ID) + ", which is not loaded; the booth stays empty");
            continue;
        }
        engine::Transform* plate = GetPlaneTrans(boothName);
        if (plate == nullptr) {
            engine::Log::Error("PlaneManager: there is no booth for the saved gift of booth \"" + boothName + "\"");
            continue;
        }
        // The copy is taken without a parent and hung below the booth afterwards; the local
        // position is set after that, as it is measured in the booth's space, like the plate's.
        engine::GameObject& copy = GiftPool::Take(*Config::awardModelsArray[static_cast<std::size_t>(record.ID)],
                                                  gameObject().world(), nullptr);
        SetGiftLayer(copy.transform(), kBoothGiftLayer);
        copy.transform().SetParent(plate->parent(), true);
        copy.transform().SetLocalPosition(plate->localPosition() + engine::Vector3{0.0f, kGiftHeightOverPlate, 0.0f});
        // The gift table is keyed by the template's name, so the copy suffix has to go before the
        // lookup. A gift missing from the table still stands on its booth, with its angle left as
        // it was.
        const std::string giftName = NameBeforeCopySuffix(copy.name());
        if (const auto info = GameDataUtils::_GiftData.find(giftName); info != GameDataUtils::_GiftData.end()) {
            copy.transform().SetLocalEulerAngles(info->second.lastAngle);
        } else {
            engine::Log::Error("PlaneManager: gift \"" + giftName + "\" has no placement in the gift table");
        }
        SetTicketText(boothName, record);
        // A weak reference: the map does not keep the gift object alive, and readers have to check
        // for an empty one.
        giftDic[boothName] = copy.Weak();
    }
}

// The parity of the number picks the row to search: "5" is looked for among the second-row plates
// only. A number without a booth, or one spelled differently such as "05", matches no name and
// falls through to the first plate. Null comes back only while the first row is empty.
engine::Transform* PlaneManager::GetPlaneTrans(std::string_view name) const {
    const std::optional<long long> index = ParseBoothIndex(name);
    if (!index) {
        engine::Log::Warning("PlaneManager: \"" + std::string(name) + "\" is no booth name; booth \"0\" stands in");
    } else if (engine::Transform* plate = FindPlate(*index % 2 != 0 ? secondFloor : firstFloor, name)) {
        return plate;
    }
    return firstFloor.empty() ? nullptr : firstFloor.front();
}

void PlaneManager::SetPlaneActive(engine::Transform& booth, bool isActive) { booth.gameObject().SetActive(isActive); }

bool PlaneManager::GetPlaneActive(const engine::Transform& booth) { return booth.gameObject().activeInHierarchy(); }

float PlaneManager::GetMoveDis(std::string_view name) const {
    const auto found = giftMoveDistance.find(name);
    // Stops a debug build on an unknown booth; with asserts off, the error is logged and the
    // shelf's highest position is returned.
    assert(found != giftMoveDistance.end() && "GetMoveDis needs a booth that exists");
    if (found == giftMoveDistance.end()) {
        engine::Log::Error("PlaneManager::GetMoveDis: there is no booth \"" + std::string(name) + "\"");
        return kShelfHighestX;
    }
    return found->second;
}

void PlaneManager::SetGiftLayer(engine::Transform& gift, int layer) {
    gift.gameObject().SetLayer(layer);
    for (engine::Transform* child : gift.children()) {
        child->gameObject().SetLayer(layer);
        // The recursive call sets the child's layer a second time, which changes nothing, and then
        // goes on to its children.
        if (child->childCount() > 0) SetGiftLayer(*child, layer);
    }
}

// ---------------------------------------------------------------- the booth-to-gift map

void PlaneManager::DicAdd(const std::string& name, const AwardGiftJsonData& data) {
    // An existing record is never overwritten here; replacing a gift goes through ChangeDicValue,
    // which also sells the old one.
    if (!GameDataUtils::planeAndAwardDic.TryAdd(name, data)) {
        engine::Log::Error("PlaneManager::DicAdd: booth \"" + name + "\" holds a gift already; it is kept");
    }
}

AwardGiftJsonData PlaneManager::GetDicData(const std::string& name) const {
    const AwardGiftJsonData* data = GameDataUtils::planeAndAwardDic.Find(name);
    // With asserts off, a booth without a gift yields a default record and an error in the log.
    assert(data != nullptr && "GetDicData needs a booth that holds a gift (check DicContainsKey)");
    if (data == nullptr) {
        engine::Log::Error("PlaneManager::GetDicData: booth \"" + name + "\" holds no gift");
        return {};
    }
    return *data;
}

bool PlaneManager::DicContainsKey(const std::string& name) const {
    return GameDataUtils::planeAndAwardDic.ContainsKey(name);
}

// Removes the record alone. The gift object, the ticket text and the income stay untouched;
// SellGift is the call that handles them together.
bool PlaneManager::RemoveDicData(const std::string& name) { return GameDataUtils::planeAndAwardDic.Remove(name); }

// Updates the bookkeeping but does not move the gift object; positioning it is left to the caller,
// who gets the booth index for that.
int PlaneManager::PlaceGift(const AwardGiftJsonData& data, engine::GameObject& gift) {
    if (const int free = BoothGifts::FreeBooth(); free >= 0) {
        const std::string boothName = BoothGifts::Name(free);
        BoothGifts::Put(free, data);
        giftDic[boothName] = gift.Weak();
        SetTicketText(boothName, data);
        RefreshHudIncome();
        return free;
    }
    // Reached only with no free booth. The returned index is valid at once, although the booth's
    // record, ticket and gift object change only when the sale goes through.
    const int cheapest = FindCheapest();
    if (cheapest < 0) {
        engine::Log::Error("PlaneManager: there is no booth to put the gift \"" + data.name + "\" on");
        return -1;
    }
    const std::string boothName = BoothGifts::Name(cheapest);
    ChangeDicValue(boothName, data, gift, GetDicData(boothName).price);
    return cheapest;
}

// A booth keeps its old record until the delayed sale, so a second call within the delay can name
// the same booth again. ChangeDicValue handles that case.
int PlaneManager::FindCheapest() const { return BoothGifts::CheapestBooth(); }

void PlaneManager::ChangeDicValue(const std::string& name, const AwardGiftJsonData& data, engine::GameObject& gift,
                                  const BigInteger& minPrice) {
    // Checked before anything is changed: without a scheduler the old gift stays and the new one
    // is not recorded.
    GameController* controller = GameController::_instance;
    if (controller == nullptr) {
        engine::Log::Error("PlaneManager::ChangeDicValue: no game controller to schedule the sale of booth \"" + name +
                           "\"'s gift on");
        return;
    }
    // A second replacement of the same booth within the delay sells the first one's gift now; the
    // booth then holds the first replacement, whose price is the one the second sells.
    BigInteger soldPrice = minPrice;
    // Example: booth "3" holds a gift worth 50 and A, worth 80, is waiting. When B arrives, the 50
    // is credited and A's record moves in; the price is then read again as 80, and B waits with 80
    // as the amount to credit. Keeping the passed price would credit 50 twice.
    if (pendingReplacements_.contains(name)) {
        SellPendingReplacement(name);
        soldPrice = GetDicData(name).price;
    }
    pendingReplacements_[name] = {data, gift.Weak(), soldPrice};
    // The callback holds a weak reference and its own copy of the name, so it can run after the
    // manager or the caller's string is gone.
    controller->mLogicScheduler.Schedule(
        [self = WeakAs<PlaneManager>(), name] {
            if (PlaneManager* manager = self.get()) manager->SellPendingReplacement(name);
        },
        kReplacementDelaySeconds, ReplacementKey(name));
}

// One key per booth, such as "ReplaceBoothGift_3", so cancelling one booth's timer leaves the
// others running.
std::string PlaneManager::ReplacementKey(const std::string& name) { return "ReplaceBoothGift_" + name; }

// Shared end of the timed, the forced and the superseded sale. A name with nothing waiting is
// ignored, so a sale cannot run twice.
void PlaneManager::SellPendingReplacement(std::string name) {
    const auto pending = pendingReplacements_.find(name);
    if (pending == pendingReplacements_.end()) return;
    // The entry is moved out and erased before the sale, so code reached from the money event
    // finds nothing left to sell for this booth.
    const PendingReplacement replacement = std::move(pending->second);
    pendingReplacements_.erase(pending);
    if (GameController* controller = GameController::_instance) {
        // A timer left running after an early sale could fire during a later replacement of the
        // same booth and cut its delay short.
        controller->mLogicScheduler.UnSchedule(ReplacementKey(name));
    }
    SellReplacedGift(name, replacement.data, replacement.gift, replacement.minPrice);
}

void PlaneManager::CompletePendingReplacements() {
    while (!pendingReplacements_.empty()) SellPendingReplacement(pendingReplacements_.begin()->first);
}

// An unreadable name or an empty booth is turned away before anything changes. A missing gift
// object does not stop the sale, since the price comes from the record.
bool PlaneManager::SellGift(const std::string& name) {
    const auto index = ParseBoothIndex(name);
    if (!index || !DicContainsKey(name)) return false;
    if (const auto found = giftDic.find(name); found != giftDic.end()) {
        // The object goes back to the pool, and its map entry is dropped so that nothing reaches
        // it through this booth again.
        if (engine::GameObject* gift = found->second.get()) GiftPool::GiveBack(*gift);
        giftDic.erase(found);
    }
    BoothGifts::Sell(static_cast<int>(*index));
    // The event carries no start point of its own, unlike the one in SellReplacedGift, which
    // starts at the old gift.
    Zentrik::CEventMonitor<Zentrik::CEventObj>::DisPatchEvent(std::string(kGainMoneyEvent), Zentrik::CEventObj{});
    if (const auto ticket = ticketDic.find(name); ticket != ticketDic.end() && ticket->second != nullptr) {
        ticket->second->SetPriceText("");
    }
    RefreshHudIncome();
    return true;
}

void PlaneManager::SetTicketPricesShown(bool shown) {
    // Covers each booth built, including empty and switched-off ones.
    for (const auto& [boothName, ticket] : ticketDic) {
        if (ticket != nullptr) ticket->SetPriceShown(shown);
    }
}

// Until this runs, giftDic still names the old object, which is how it is found here. The new
// gift's reference is stored at the very end.
void PlaneManager::SellReplacedGift(const std::string& name, const AwardGiftJsonData& data,
                                    const engine::WeakRef<engine::GameObject>& gift, const BigInteger& minPrice) {
    Zentrik::CEventObj effect;
    engine::GameObject* old = nullptr;
    if (const auto found = giftDic.find(name); found != giftDic.end()) old = found->second.get();
    if (old != nullptr) {
        // The position has to be read before the object returns to the pool. If no screen point
        // can be worked out, the effect keeps its default start.
        if (const auto fromCentre = GameController::ScreenPointFromCentre(old->transform().position(), true)) {
            effect.startPoint = *fromCentre;
        }
        GiftPool::GiveBack(*old);
    } else {
        engine::Log::Warning("PlaneManager: booth \"" + name + "\" had no gift object to sell; its price is credited");
    }
    Zentrik::CEventMonitor<Zentrik::CEventObj>::DisPatchEvent(std::string(kGainMoneyEvent), effect);
    if (const auto index = ParseBoothIndex(name)) {
        // Hands over the old gift's price together with the new record, so crediting the one and
        // storing the other happen in one call.
        BoothGifts::Replace(static_cast<int>(*index), data, minPrice);
    } else {
        engine::Log::Error("PlaneManager: \"" + name + "\" is not a booth name; the gift is not replaced");
        return;
    }
    SetTicketText(name, data);
    RefreshHudIncome();
    giftDic[name] = gift;
}

void PlaneManager::SetTicketText(const std::string& boothName, const AwardGiftJsonData& data) {
    const auto ticket = ticketDic.find(boothName);
    if (ticket == ticketDic.end() || ticket->second == nullptr) {
        engine::Log::Error("PlaneManager: booth \"" + boothName + "\" has no ticket to show the price on");
        return;
    }
    ticket->second->SetPriceText(TicketText(data));
}

std::string PlaneManager::TicketText(const AwardGiftJsonData& data) {
    return engine::RichText::Colored(data.color, GameDataUtils::getUnitOnePointString(data.price));
}

// ---------------------------------------------------------------- the display's shadow

void PlaneManager::SetShadow() {
    // The reference is empty when set-up found no shadow component, or after it is destroyed; the
    // call then does nothing.
    if (engine::ProjectedShadow* projected = shadow.get()) projected->RecreateTexture();
}

void PlaneManager::SetShadowActive(bool active) {
    if (engine::GameObject* object = shadowObject_.get()) object->SetActive(active);
}

engine::Routine PlaneManager::ChangeShadowTarget(std::string /*name*/, engine::Transform* /*plane*/) {
    // Taken before the wait, because the manager may be destroyed while the routine is suspended.
    // After the wait everything is reached through this reference and not through the object
    // itself.
    const engine::WeakRef<PlaneManager> self = WeakAs<PlaneManager>();
    if (engine::ProjectedShadow* projected = shadow.get()) projected->SetTarget(nullptr);
    co_await engine::NextPhysicsStep{};
    PlaneManager* manager = self.get();
    // The shadow is looked up again, as it too may have gone during the physics step.
    engine::ProjectedShadow* projected = manager != nullptr ? manager->shadow.get() : nullptr;
    if (projected != nullptr) projected->SetTarget(manager->planeMoveControlle);
}

void PlaneManager::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<PlaneManager>("PlaneManager");
}
