/*
 * Maps component type names to entries that create a component, set its fields from JSON and write
 * them back. The first call to Instance registers the engine's own components and the parts queued
 * by AddEngineComponents; later parts are registered at once. Create and SetFields are separate
 * steps, so a caller makes the component first and then applies the JSON. Lookups work by name or
 * by the component's runtime type.
 */
#include "engine/ComponentRegistry.h"

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/RenderComponents.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/WorldEffectRegistration.h"
#include "engine/ui/WidgetRegistration.h"

namespace engine {

const ComponentRegistry::FieldEntry* ComponentRegistry::Entry::FindField(std::string_view fieldName) const {
    for (const FieldEntry& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    // Runs once, on the first call. The registry is handed to the parts as an argument, because
    // calling Instance from inside this initializer would enter it again. instance_ is set last
    // and tells AddEngineComponents that the queue has been worked through.
    static const bool engineComponentsRegistered = [] {
        RegisterEngineComponents(registry);
        for (const auto registerPart : EngineParts()) registerPart(registry);
        instance_ = &registry;
        return true;
    }();
    (void)engineComponentsRegistered;
    return registry;
}

std::vector<void (*)(ComponentRegistry&)>& ComponentRegistry::EngineParts() {
    // A local static exists from its first use, so parts can be queued by static initializers of
    // other source files in any order.
    static std::vector<void (*)(ComponentRegistry&)> parts;
    return parts;
}

void ComponentRegistry::AddEngineComponents(void (*registerPart)(ComponentRegistry&)) {
    EngineParts().push_back(registerPart);
    // The queue is read only once, so a part that arrives after that has to be registered here.
    if (instance_ != nullptr) registerPart(*instance_);
}

void ComponentRegistry::Add(Entry entry) {
    assert(entry.type != std::type_index(typeid(Transform)) &&
           "Transform is no registered component: templates give position, rotation and scale");
    if (const auto found = byName_.find(entry.typeName); found != byName_.end()) {
        assert(found->second->type == entry.type && "that component type name is registered for another type");
        // Registering the same type again swaps only the fields. The Entry stays at its address,
        // so byType_ and pointers returned by Find remain valid.
        found->second->fields = std::move(entry.fields);
        return;
    }
    if (const auto previous = byType_.find(entry.type); previous != byType_.end()) {
        // One type has one name, as EntryOf could otherwise not tell which one to write. With
        // asserts off, the second name is ignored.
        assert(false && "that component type is registered under another name");
        return;
    }
    auto stored = std::make_unique<Entry>(std::move(entry));
    // byName_ owns the entry and byType_ only points to it. The unique_ptr keeps the address fixed
    // when the maps change.
    byType_.emplace(stored->type, stored.get());
    const std::string key = stored->typeName;
    byName_.emplace(key, std::move(stored));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
    const auto found = byName_.find(typeName);
    return found != byName_.end() ? found->second.get() : nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::EntryOf(const Component& component) const {
    // typeid looks at the object's actual type and matches it exactly, so a class derived from a
    // registered one is not found under its base.
    const auto found = byType_.find(std::type_index(typeid(component)));
    return found != byType_.end() ? found->second : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    const Entry* entry = Find(typeName);
    return entry != nullptr ? entry->create() : nullptr;
}

// Each field stands alone: one that is unknown or refused is logged and skipped, and the others
// are still applied. source only appears in the warnings.
void ComponentRegistry::SetFields(Component& component, const Entry& entry, const Json& fields,
                                  std::string_view source) const {
    if (!fields.is_object()) return;
    for (const auto& [key, value] : fields.items()) {
        // Names the entry, which the caller has already looked up, so it is not a field.
        if (key == "type") continue;
        // Handled for every component here, so a registered field called "enabled" would never be
        // reached.
        if (key == "enabled") {
            if (const auto enabled = ReadJson<bool>(value)) {
                component.SetEnabled(*enabled);
            } else {
                Log::Warning(std::string(source) + ": " + entry.typeName + ".enabled is not true or false; skipped");
            }
            continue;
        }
        const FieldEntry* field = entry.FindField(key);
        if (field == nullptr) {
            Log::Warning(std::string(source) + ": " + entry.typeName + " has no field \"" + key + "\"; skipped");
            continue;
        }
        bool accepted = false;
        try {
            // A setter can refuse by returning false or by a JSON exception; both end in the same
            // warning. Other exceptions pass through to the caller.
            accepted = field->set(component, value);
        } catch (const Json::exception&) {
            accepted = false;  // a hand-written setter read the value as the wrong kind
        }
        if (!accepted) {
            Log::Warning(std::string(source) + ": " + entry.typeName + "." + key + " cannot take " + value.dump() +
                         "; skipped");
        }
    }
}

Json ComponentRegistry::ToJson(const Component& component) const {
    const Entry* entry = EntryOf(component);
    // An unregistered type gives a JSON null, so callers have to test for that before using the
    // result as an object.
    if (entry == nullptr) return nullptr;
    Json json = Json::object();
    json["type"] = entry->typeName;
    // Written only when false; an absent "enabled" makes SetFields leave the flag as it is.
    if (!component.enabled()) json["enabled"] = false;
    for (const FieldEntry& field : entry->fields) {
        // A field without a getter is left out of the result.
        if (field.get) json[field.name] = field.get(component);
    }
    return json;
}

namespace {

// "clips": resource paths of animation clips; the first is the default clip.
ComponentField<Animation> AnimationClipsField() {
    return {"clips",
            [](Animation& animation, const Json& json) {
                // The whole list is read before the first clip is added, so a value of the wrong
                // kind changes nothing.
                const auto paths = ReadJson<std::vector<std::string>>(json);
                if (!paths) return false;
                for (const std::string& path : *paths) {
                    if (auto clip = Resources::Load<AnimationClip>(path)) {
                        animation.AddClip(std::move(clip));
                    } else {
                        Log::Warning("animation clip " + path + " was not found; the Animation goes without it");
                    }
                }
                // True even when clips were missing: those have had their own warning, and false
                // would add a second one for the whole field.
                return true;
            },
            {}};
}

}  // namespace

// The names given here are the ones JSON must use for "type" and for the fields, so renaming one
// stops existing data from matching.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // isTrigger belongs to the base class Collider, so the component type is spelled out for Field
    // instead of being taken from the method pointers.
    registry.Register<BoxCollider>("BoxCollider",
                                   Field<BoxCollider>("isTrigger", &Collider::SetIsTrigger, &Collider::isTrigger),
                                   Field<BoxCollider>("center", &BoxCollider::SetCenter, &BoxCollider::center),
                                   Field<BoxCollider>("size", &BoxCollider::SetSize, &BoxCollider::size));
    registry.Register<Rigidbody>("Rigidbody", Field<Rigidbody>("mass", &Rigidbody::SetMass, &Rigidbody::mass),
                                 Field<Rigidbody>("useGravity", &Rigidbody::SetUseGravity, &Rigidbody::useGravity),
                                 Field<Rigidbody>("isKinematic", &Rigidbody::SetIsKinematic, &Rigidbody::isKinematic),
                                 Field<Rigidbody>("constraints", &Rigidbody::SetConstraints, &Rigidbody::constraints));
    registry.Register<Camera>(
        "Camera", Field<Camera>("orthographic", &Camera::SetOrthographic, &Camera::orthographic),
        Field<Camera>("fieldOfView", &Camera::SetFieldOfView, &Camera::fieldOfView),
        Field<Camera>("orthographicSize", &Camera::SetOrthographicSize, &Camera::orthographicSize),
        Field<Camera>("nearClipPlane", &Camera::SetNearClipPlane, &Camera::nearClipPlane),
        Field<Camera>("farClipPlane", &Camera::SetFarClipPlane, &Camera::farClipPlane),
        Field<Camera>("depth", &Camera::SetDepth, &Camera::depth),
        Field<Camera>("cullingMask", &Camera::SetCullingMask, &Camera::cullingMask),
        Field<Camera>("clearFlags", &Camera::SetClearFlags, &Camera::clearFlags),
        Field<Camera>("backgroundColor", &Camera::SetBackgroundColor, &Camera::backgroundColor),
        Field<Camera>("rect", &Camera::SetRect, &Camera::rect));
    registry.Register<Animation>(
        "Animation", AnimationClipsField(),
        Field<Animation>("playAutomatically", &Animation::SetPlayAutomatically, &Animation::playAutomatically));
    RegisterWorldEffectComponents(registry);
    RegisterRenderComponents(registry);
    ui::RegisterUiWidgetComponents(registry);
}

}  // namespace engine
