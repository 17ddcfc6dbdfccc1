#include "framework/ui/AutoHide.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace Zentrik::UIBase {

void AutoHide::Hdie() { gameObject().SetActive(false); }

// The wait is a tween's delay in the object's world (game time, as the scheduler counts it):
// the framework has no way to the game controller's scheduler.
void AutoHide::OnEnable() {
    auto progress = std::make_shared<float>(0.0f);
    engine::TweenManager::Of(gameObject().world())
        .To([progress] { return *progress; }, [progress](float at) { *progress = at; }, 1.0f, 0.0f)
        .SetDelay(hideTime)
        .SetLink(gameObject())
        .OnComplete([self = WeakAs<AutoHide>()] {
            if (AutoHide* hide = self.get()) hide->Hdie();
        });
}

}  // namespace Zentrik::UIBase
