/*
 * Turns an image's rectangle, sprite and fill amount into a single draw command, or into none when
 * nothing would show.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "../PictureAsset.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A sprite given directly has no known path, so the old one is cleared and spritePath() does not
// name a different picture.
void Image::SetSprite(std::shared_ptr<const engine::Image> sprite) {
    sprite_ = std::move(sprite);
    spritePath_.clear();
}

void Image::SetSpritePath(std::string resourcePath) {
    sprite_ = resourcePath.empty() ? nullptr : LoadPictureAsset(resourcePath, "UI sprite");
    spritePath_ = std::move(resourcePath);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::AppendDrawCommands(UiDrawList& out, const UiDrawContext& context) {
    const RectTransform* area = rectTransform();
    if (area == nullptr) return;
    UiDrawCommand command = MakeCommand(context);
    if (command.color.a <= 0.0f) return;  // invisible (an overlay that only catches presses)
    Rect screen = area->screenRect();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (sprite_ != nullptr && !sprite_->empty()) {
        command.image = sprite_;
        // Pixels become shares of the picture: x 32 and width 64 in a picture 256 wide give a uv x
        // of 0.125 and width of 0.25.
        if (spriteRect_) {
            const auto width = static_cast<float>(sprite_->width());
            const auto height = static_cast<float>(sprite_->height());
            uv = {spriteRect_->x / width, spriteRect_->y / height, spriteRect_->width / width,
                  spriteRect_->height / height};
        }
    }
    // Screen and uv widths shrink together, so the picture is cut off at the right and not
    // squeezed: 0.25 of an image 200 wide shows its left 50.
    if (type_ == Type::Filled) {
        screen.width *= fillAmount_;
        uv.width *= fillAmount_;
    }
    if (screen.width <= 0.0f || screen.height <= 0.0f) return;
    command.screenRect = screen;
    command.uv = uv;
    out.commands.push_back(std::move(command));
}

}  // namespace engine::ui
