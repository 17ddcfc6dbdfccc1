#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/LifeToken.h"
#include "sdk/IAdOverlay.h"

namespace engine {
class GameObject;
class World;
namespace ui {
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

// The desktop's advertisement as the player sees it: the canvas of
// "Prefabs/UI/DesktopAdOverlay" over everything else, the kind of advertisement
// as its title, the seconds left, and a close control once it may be closed. The
// shade swallows every tap meant for the game below. Made before the game starts
// (Prepare) or on the first advertisement, and kept (across scene changes) for the
// next ones.
class DesktopAdOverlay final : public Zentrik::SDKManager::IAdOverlay {
public:
    static constexpr std::string_view kTemplatePath = "Prefabs/UI/DesktopAdOverlay";

    explicit DesktopAdOverlay(engine::World& world) : world_(world) {}

    void Show(std::int32_t adType, std::function<void()> onClose) override;
    void Present(int secondsLeft, bool closable) override;
    void Hide() override;
    // Makes the overlay, hidden, ahead of the first advertisement, so that showing one creates nothing.
    void Prepare() { (void)EnsureCreated(); }

    // The overlay's object while it exists (tests, screenshots).
    [[nodiscard]] engine::GameObject* Root() const;

private:
    [[nodiscard]] engine::GameObject* EnsureCreated();
    void SetText(std::string_view path, std::string text) const;

    engine::World& world_;
    engine::WeakRef<engine::ui::Canvas> canvas_;
    std::int32_t adType_ = 0;
    std::function<void()> onClose_;
};
