/*
 * Describes the tween components to the registry in layers. EaseField and StyleField build the two
 * fields that need their own JSON conversion, RegisterTween puts them and IsStartRun in front of a
 * type's own fields, and RegisterAlpha and RegisterMove add the member sets that several tweens
 * share. The templates rely on member names alone, so a type that lacks one of them fails to
 * compile here.
 */
#include "framework/ui/TweenRegistration.h"

#include <string>
#include <utility>

#include "framework/ui/HCTweenAlpha.h"
#include "framework/ui/HCTweenLocalPosition.h"
#include "framework/ui/HCTweenLocalRotation.h"
#include "framework/ui/HCTweenPosition.h"
#include "framework/ui/HCTweenRectTranPosition.h"
#include "framework/ui/HCTweenScale.h"
#include "framework/ui/HCTweenSpriteAlpha.h"
#include "framework/ui/HCTweenSpriteColor.h"
#include "framework/ui/HCTweenTextAlpha.h"

namespace Zentrik::UIBase {
namespace {

template <typename T>
engine::ComponentField<T> EaseField() {
    // The reader returns false and leaves easeStyle as it was when the value is not a string or
    // names no known ease.
    return {"easeStyle",
            [](T& tweener, const engine::Json& json) {
                if (!json.is_string()) return false;
                const auto ease = engine::EaseFromName(json.get_ref<const std::string&>());
                if (!ease) return false;
                tweener.easeStyle = *ease;
                return true;
            },
            [](const T& tweener) { return engine::Json(std::string(engine::EaseName(tweener.easeStyle))); }};
}

template <typename T>
engine::ComponentField<T> StyleField() {
    return {"style",
            [](T& tweener, const engine::Json& json) {
                // An integer is turned into its decimal text, so 2 is looked up as "2". Any other
                // kind of value becomes an empty name, which leaves StyleFromName to decide what
                // is accepted.
                const std::string name = json.is_string()           ? json.get<std::string>()
                                         : json.is_number_integer() ? std::to_string(json.get<int>())
                                                                    : std::string();
                const auto style = DoTweener::StyleFromName(name);
                if (!style) return false;
                tweener.style = *style;
                return true;
            },
            [](const T& tweener) { return engine::Json(static_cast<int>(tweener.style)); }};
}

template <typename T, typename... Fields>
void RegisterTween(engine::ComponentRegistry& registry, std::string name, Fields&&... fields) {
    // The fields every tween shares are added here, so a field added to this call reaches all nine
    // components.
    registry.Register<T>(std::move(name), EaseField<T>(), StyleField<T>(),
                         engine::Field<T>("IsStartRun", &T::IsStartRun), std::forward<Fields>(fields)...);
}

template <typename T>
void RegisterAlpha(engine::ComponentRegistry& registry, std::string name) {
    // The strings are the keys looked up in the JSON; "durtion" has to keep its spelling to match
    // existing data.
    RegisterTween<T>(registry, std::move(name), engine::Field<T>("StartAlpha", &T::StartAlpha),
                     engine::Field<T>("EndAlpha", &T::EndAlpha), engine::Field<T>("durtion", &T::durtion));
}

template <typename T>
void RegisterMove(engine::ComponentRegistry& registry, std::string name) {
    // One set serves positions and rotations alike, since each field takes its type from the
    // member pointer.
    RegisterTween<T>(registry, std::move(name), engine::Field<T>("Form", &T::Form), engine::Field<T>("To", &T::To),
                     engine::Field<T>("MoveTime", &T::MoveTime));
}

}  // namespace

void RegisterTweenComponents(engine::ComponentRegistry& registry) {
    RegisterAlpha<HCTweenAlpha>(registry, "HCTweenAlpha");
    RegisterAlpha<HCTweenTextAlpha>(registry, "HCTweenTextAlpha");
    RegisterAlpha<HCTweenSpriteAlpha>(registry, "HCTweenSpriteAlpha");
    // Registered directly because its ends are StartColor and EndColor, which RegisterAlpha does
    // not know.
    RegisterTween<HCTweenSpriteColor>(registry, "HCTweenSpriteColor",
                                      engine::Field<HCTweenSpriteColor>("StartColor", &HCTweenSpriteColor::StartColor),
                                      engine::Field<HCTweenSpriteColor>("EndColor", &HCTweenSpriteColor::EndColor),
                                      engine::Field<HCTweenSpriteColor>("durtion", &HCTweenSpriteColor::durtion));
    RegisterMove<HCTweenLocalPosition>(registry, "HCTweenLocalPosition");
    RegisterMove<HCTweenPosition>(registry, "HCTweenPosition");
    RegisterMove<HCTweenLocalRotation>(registry, "HCTweenLocalRotation");
    RegisterMove<HCTweenRectTranPosition>(registry, "HCTweenRectTranPosition");
    RegisterTween<HCTweenScale>(registry, "HCTweenScale",
                                engine::Field<HCTweenScale>("formScale", &HCTweenScale::formScale),
                                engine::Field<HCTweenScale>("toScale", &HCTweenScale::toScale),
                                engine::Field<HCTweenScale>("animTime", &HCTweenScale::animTime));
}

}  // namespace Zentrik::UIBase
