#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/JsonValue.h"

namespace engine {

class GameObject;

// One field of a component type as templates and scenes name it: a setter from
// JSON (false when the JSON holds a value of the wrong kind) and, optionally, a
// getter to JSON.
template <typename T>
struct ComponentField {
    std::string name;
    std::function<bool(T&, const Json&)> set;
    std::function<Json(const T&)> get;
};

namespace registry_detail {

template <typename Method>
struct SetterArgument;
template <typename C, typename A>
struct SetterArgument<void (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};

}  // namespace registry_detail

// A public data member: {"size": [1, 1, 1]} sets `size`.
template <typename T, typename Member>
requires std::is_member_object_pointer_v<Member>
[[nodiscard]] ComponentField<T> Field(std::string name, Member member) {
    using Value = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
    return {std::move(name),
            [member](T& component, const Json& json) {
                auto value = ReadJson<Value>(json);
                if (!value) return false;
                component.*member = std::move(*value);
                return true;
            },
            [member](const T& component) { return WriteJson<Value>(component.*member); }};
}

// A setter method, with a getter method when one is given.
template <typename T, typename Setter>
requires std::is_member_function_pointer_v<Setter>
[[nodiscard]] ComponentField<T> Field(std::string name, Setter setter) {
    using Value = typename registry_detail::SetterArgument<Setter>::type;
    return {std::move(name),
            [setter](T& component, const Json& json) {
                auto value = ReadJson<Value>(json);
                if (!value) return false;
                (component.*setter)(std::move(*value));
                return true;
            },
            {}};
}
template <typename T, typename Setter, typename Getter>
requires std::is_member_function_pointer_v<Setter> && std::is_member_function_pointer_v<Getter>
[[nodiscard]] ComponentField<T> Field(std::string name, Setter setter, Getter getter) {
    using Value = typename registry_detail::SetterArgument<Setter>::type;
    ComponentField<T> field = Field<T>(std::move(name), setter);
    field.get = [getter](const T& component) { return WriteJson<Value>((component.*getter)()); };
    return field;
}

// The component types that templates and scenes may name, with their fields.
// Registration happens at start-up on the main thread; lookups are read-only after that.
class ComponentRegistry {
public:
    struct FieldEntry {
        std::string name;
        std::function<bool(Component&, const Json&)> set;
        std::function<Json(const Component&)> get;  // empty for write-only fields
    };
    struct Entry {
        std::string typeName;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> create;
        std::vector<FieldEntry> fields;

        [[nodiscard]] const FieldEntry* FindField(std::string_view fieldName) const;
    };

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The registry templates and scenes are built with; it knows the engine's own components.
    [[nodiscard]] static ComponentRegistry& Instance();
    // Adds the components of another engine library to those Instance() knows:
    // registered at once when the instance exists, else when it is made. The
    // presentation library adds its own this way as the program starts.
    static void AddEngineComponents(void (*registerPart)(ComponentRegistry&));

    // Registers T under `typeName`. Registering the same type under the same name
    // again replaces its fields; a name taken by another type is a programmer error.
    template <typename T, typename... Fields>
    void Register(std::string typeName, Fields&&... fields) {
        static_assert(std::is_base_of_v<Component, T>, "Register takes a component type");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a public default constructor");
        std::vector<FieldEntry> entries;
        (entries.push_back(Erase<T>(std::forward<Fields>(fields))), ...);
        Add(Entry{std::move(typeName), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                  std::move(entries)});
    }

    [[nodiscard]] const Entry* Find(std::string_view typeName) const;
    [[nodiscard]] const Entry* EntryOf(const Component& component) const;
    // A new component of that type; none when the name is not registered.
    [[nodiscard]] std::unique_ptr<Component> Create(std::string_view typeName) const;

    // Sets the fields named in a JSON object ("type" and "enabled" are not fields).
    // Unknown fields and values of the wrong kind are logged with `source` and skipped.
    void SetFields(Component& component, const Entry& entry, const Json& fields, std::string_view source) const;
    // {"type": <name>, "enabled": .., and every field that has a getter}; null for an unregistered type.
    [[nodiscard]] Json ToJson(const Component& component) const;

private:
    template <typename T>
    static FieldEntry Erase(ComponentField<T> field) {
        FieldEntry entry{std::move(field.name),
                         [set = std::move(field.set)](Component& component, const Json& json) {
                             return set(static_cast<T&>(component), json);
                         },
                         {}};
        if (field.get) {
            entry.get = [get = std::move(field.get)](const Component& component) {
                return get(static_cast<const T&>(component));
            };
        }
        return entry;
    }
    void Add(Entry entry);

    // The registrations added with AddEngineComponents, in the order they came
    // (made on first use, so it can be filled while the program starts: not every
    // standard library's vector can be constant-initialized).
    static std::vector<void (*)(ComponentRegistry&)>& EngineParts();
    // Instance() once its engine components are registered.
    static inline ComponentRegistry* instance_ = nullptr;

    std::map<std::string, std::unique_ptr<Entry>, std::less<>> byName_;
    std::map<std::type_index, const Entry*> byType_;
};

// Registers the components the engine core provides (called by Instance()).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
