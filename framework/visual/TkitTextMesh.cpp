#include "framework/visual/TkitTextMesh.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

void TkitTextMesh::Awake() {
    // The interface's graphics are images and texts: the one that is not an image is the text.
    for (const engine::ui::Graphic* graphic : gameObject().GetComponents<engine::ui::Graphic>()) {
        if (dynamic_cast<const engine::ui::Image*>(graphic) == nullptr) {
            color = graphic->color();
            return;
        }
    }
}
