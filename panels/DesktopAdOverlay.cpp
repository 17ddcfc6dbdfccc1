/*
 * Shows an advertisement's title, countdown and close control on an overlay built from a template
 * and reused afterwards. Show creates the overlay if needed, stores the kind and the close
 * callback and makes it visible; Present then updates the seconds and the close control; Hide
 * drops the callback and hides it again. The canvas is held by a weak reference and looked up
 * through Root on each call, so Present and Hide do nothing when it is gone, while the next Show
 * builds a new one.
 */
#include "panels/DesktopAdOverlay.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::int32_t kVideo = 2;
constexpr std::string_view kTitlePath = "Card/Title";
constexpr std::string_view kCountdownPath = "Card/Countdown";
constexpr std::string_view kClosePath = "Close";
constexpr std::string_view kCloseLabelPath = "Close/Label";

std::string CountdownText(std::int32_t adType, int secondsLeft) {
    // Negative time is shown as 0, so a late update cannot print "-1".
    const std::string seconds = std::to_string(secondsLeft < 0 ? 0 : secondsLeft);
    return adType == kVideo ? seconds + " 秒后获得奖励" : seconds + " 秒";
}

}  // namespace

engine::GameObject* DesktopAdOverlay::Root() const {
    const engine::ui::Canvas* canvas = canvas_.get();
    return canvas != nullptr ? &canvas->gameObject() : nullptr;
}

engine::GameObject* DesktopAdOverlay::EnsureCreated() {
    if (engine::GameObject* root = Root()) return root;
    const auto overlay = engine::Resources::Load<engine::Template>(kTemplatePath);
    if (!overlay) {
        engine::Log::Error("DesktopAdOverlay: \"" + std::string(kTemplatePath) +
                           "\" cannot be loaded; advertisements play unseen");
        return nullptr;
    }
    engine::GameObject& root = overlay->Instantiate(world_);
    engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root.GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) {
        engine::Log::Error("DesktopAdOverlay: \"" + std::string(kTemplatePath) + "\" has no canvas");
        return nullptr;
    }
    canvas_ = canvas->WeakAs<engine::ui::Canvas>();
    engine::Transform* close = root.transform().Find(kClosePath);
    // The listener is added once for each overlay made and reads onClose_ at the tap, so a later
    // Show only has to replace the callback. A template without the button still shows, but has
    // nothing to tap.
    if (auto* button = close != nullptr ? close->gameObject().GetComponent<engine::ui::Button>() : nullptr) {
        // A copy runs: closing hides the overlay, which lets go of the callback.
        button->onClick().AddListener([this] {
            if (const std::function<void()> close = onClose_) close();
        });
    }
    return &root;
}

void DesktopAdOverlay::Show(std::int32_t adType, std::function<void()> onClose) {
    engine::GameObject* root = EnsureCreated();
    if (root == nullptr) return;
    // Present takes no kind of its own: it words the countdown by the one stored here, so Show has
    // to come first.
    adType_ = adType;
    onClose_ = std::move(onClose);
    SetText(kTitlePath, adType == kVideo ? "奖励视频" : "广告");
    // Closing a video before its end costs the reward: the button says so.
    SetText(kCloseLabelPath, adType == kVideo ? "放弃奖励" : "关闭");
    // Made visible after the labels are written, so the previous advertisement's title is not
    // seen.
    root->SetActive(true);
}

void DesktopAdOverlay::Present(int secondsLeft, bool closable) {
    engine::GameObject* root = Root();
    if (root == nullptr) return;
    SetText(kCountdownPath, CountdownText(adType_, secondsLeft));
    if (engine::Transform* close = root->transform().Find(kClosePath)) close->gameObject().SetActive(closable);
}

void DesktopAdOverlay::Hide() {
    // Releases whatever the callback captured; a tap arriving later finds it empty and does
    // nothing.
    onClose_ = nullptr;
    if (engine::GameObject* root = Root()) root->SetActive(false);
}

// A missing node or label is passed over silently, so the other texts still appear.
void DesktopAdOverlay::SetText(std::string_view path, std::string text) const {
    engine::GameObject* root = Root();
    engine::Transform* node = root != nullptr ? root->transform().Find(path) : nullptr;
    if (auto* label = node != nullptr ? node->gameObject().GetComponent<engine::ui::Text>() : nullptr) {
        label->SetText(std::move(text));
    }
}
