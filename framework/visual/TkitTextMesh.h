#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

// Remembers the colour the text on its object had when the object was set up
// (white without a text), so that a tint can be undone.
class TkitTextMesh final : public engine::ComponentT<TkitTextMesh> {
public:
    engine::Color color = engine::Color::white();

    void Awake() override;
};
