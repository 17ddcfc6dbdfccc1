#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

// Remembers the colour the image on its object had when the object was set up
// (white without an image), so that a tint can be undone.
class TKitBaseSprite final : public engine::ComponentT<TKitBaseSprite> {
public:
    engine::Color color = engine::Color::white();

    void Awake() override;
};
