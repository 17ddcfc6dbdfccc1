#include "engine/PresentationComponents.h"

#include "PresentationRegistration.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

void RegisterPresentationComponents(ComponentRegistry& registry) {
    RegisterAudioSourceComponent(registry);
    RegisterTextMeshComponent(registry);
    ui::RegisterTextComponent(registry);
}

}  // namespace engine

// Adds the presentation's components to the shared registry when the program
// starts. engine/CMakeLists.txt names this variable as undefined on every link
// of the presentation library, so this object is part of each such program.
extern "C" {
extern const bool giftcarver_engine_presentation_components;
const bool giftcarver_engine_presentation_components =
    (engine::ComponentRegistry::AddEngineComponents(&engine::RegisterPresentationComponents), true);
}
