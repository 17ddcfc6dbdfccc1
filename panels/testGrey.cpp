/*
 * Applies or removes the grey look every frame according to two public flags, using the image and
 * text that Awake found.
 */
#include "panels/testGrey.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/ImageGrey.h"

void testGrey::Awake() {
    if (auto* found = GetComponent<engine::ui::Image>()) image_ = found->WeakAs<engine::ui::Image>();
    if (auto* found = GetComponent<engine::ui::Text>()) text_ = found->WeakAs<engine::ui::Text>();
}

void testGrey::Update() {
    engine::ui::Image* shownImage = image();
    engine::ui::Text* shownText = text();
    if (ontest) {
        // With the flag set and no text present nothing turns grey, as the image is not a
        // fallback.
        if (isText) {
            if (shownText != nullptr) ImageGrey::OnTextGrey(*shownText);
        } else if (shownImage != nullptr) {
            ImageGrey::OnImageGrey(*shownImage);
        }
        return;
    }
    // Runs each frame while the test is off, so a material set on either widget elsewhere is
    // cleared again.
    if (shownImage != nullptr) shownImage->SetMaterial(nullptr);
    if (shownText != nullptr) shownText->SetMaterial(nullptr);
}
