/*
 * Tells the component registry which interface components exist and under which field names their
 * values are set and read. RegisterUiComponents is the full set, while RegisterTextComponent can
 * be called alone where only texts are needed.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRegistration.h"
#include "ui/UiFields.h"

namespace engine::ui {

using namespace fields;

void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterUiWidgetComponents(registry);
    RegisterTextComponent(registry);
}

// Each field ties a name to a setter and a getter, and the name need not match the methods:
// "bestFit" goes through SetResizeTextForBestFit. Renaming a string therefore breaks data that
// uses it, while renaming a method does not. The size limits matter only while bestFit is on.
void RegisterTextComponent(ComponentRegistry& registry) {
    registry.Register<Text>("Text", Field<Text>("text", &Text::SetText, &Text::text),
                            Field<Text>("color", &Graphic::SetColor, &Graphic::color),
                            Field<Text>("fontSize", &Text::SetFontSize, &Text::fontSize),
                            EnumField<Text>("alignment", kAlignmentNames, &Text::SetAlignment, &Text::alignment),
                            Field<Text>("lineSpacing", &Text::SetLineSpacing, &Text::lineSpacing),
                            Field<Text>("wrap", &Text::SetWrap, &Text::wrap),
                            Field<Text>("richText", &Text::SetSupportRichText, &Text::supportRichText),
                            Field<Text>("bestFit", &Text::SetResizeTextForBestFit, &Text::resizeTextForBestFit),
                            Field<Text>("minSize", &Text::SetResizeTextMinSize, &Text::resizeTextMinSize),
                            Field<Text>("maxSize", &Text::SetResizeTextMaxSize, &Text::resizeTextMaxSize),
                            Field<Text>("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::raycastTarget),
                            MaterialField<Text>());
}

}  // namespace engine::ui
