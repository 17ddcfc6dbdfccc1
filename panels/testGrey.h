#pragma once

#include "engine/Component.h"
#include "engine/LifeToken.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// Shows the grey look on its own object: while `ontest` is set the text (when
// `isText`) or the image is grey, otherwise both draw normally.
class testGrey final : public engine::ComponentT<testGrey> {
public:
    testGrey() = default;
    // A copy finds the image and text of its own object.
    testGrey(const testGrey& other) : ComponentT(other), ontest(other.ontest), isText(other.isText) {}

    bool ontest = false;
    bool isText = false;

    [[nodiscard]] engine::ui::Image* image() const { return image_.get(); }
    [[nodiscard]] engine::ui::Text* text() const { return text_.get(); }

    void Awake() override;
    void Update() override;

private:
    engine::WeakRef<engine::ui::Image> image_;
    engine::WeakRef<engine::ui::Text> text_;
};
