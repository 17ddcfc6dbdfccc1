#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// A world with input and the event system attached and one screen-space canvas
// laid out for the 1080 x 1920 reference screen. Resets the process-wide
// screen, input and pointer state on both ends.
class UiScene {
public:
    UiScene() {
        ResetGlobals();
        engine::Input::Attach(world);
        engine::ui::EventSystem::Attach(world);
        canvas = &NewCanvas("Canvas", 0);
    }
    ~UiScene() { ResetGlobals(); }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    engine::ui::Canvas& NewCanvas(const std::string& name, int sortingOrder) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::CanvasScaler>();
        auto& created = object.AddComponent<engine::ui::Canvas>();
        created.SetSortingOrder(sortingOrder);
        return created;
    }

    // A UI object with a rectangle of `size` at `position` from the centre of `parent`
    // (the canvas when not given).
    engine::ui::RectTransform& Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                   engine::Transform* parent = nullptr) {
        engine::GameObject& object = world.CreateGameObject(name, parent != nullptr ? parent : &canvas->transform());
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    engine::World world;
    engine::ui::Canvas* canvas = nullptr;

private:
    static void ResetGlobals() {
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::ui::EventSystem::Reset();
    }
};

}  // namespace testsupport
