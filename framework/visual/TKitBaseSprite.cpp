/*
 * Awake copies the image's colour by value, so later tints leave it unchanged.
 */
#include "framework/visual/TKitBaseSprite.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void TKitBaseSprite::Awake() {
    if (const auto* image = GetComponent<engine::ui::Image>()) color = image->color();
}
