/*
 * Ties the two colour-remembering component types to their name strings in the caller's registry.
 */
#include "framework/visual/VisualRegistration.h"

#include "framework/visual/TKitBaseSprite.h"
#include "framework/visual/TkitTextMesh.h"

void RegisterVisualComponents(engine::ComponentRegistry& registry) {
    registry.Register<TKitBaseSprite>("TKitBaseSprite");
    registry.Register<TkitTextMesh>("TkitTextMesh");
}
