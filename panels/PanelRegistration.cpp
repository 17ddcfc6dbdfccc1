/*
 * Tells the component registry which class stands behind a type name written in a template, so
 * that loading the template can create the component and fill its fields. RegisterPanelComponents
 * first hands over to the UI base, visual and tools registrations, then adds the panels and their
 * parts; RegisterAllComponents puts the game's components in front of that. Nothing is kept here:
 * the result goes into the registry passed in, so a caller may fill one of its own.
 */
#include "panels/PanelRegistration.h"

#include "framework/ui/UIBaseRegistration.h"
#include "framework/visual/VisualRegistration.h"
#include "game/GameRegistration.h"
#include "panels/CircleGuidanceController.h"
#include "panels/GiftAlbumCell.h"
#include "panels/GiftAlbumList.h"
#include "panels/GuidanceEventPenetrate.h"
#include "panels/NewPlayerGuide.h"
#include "panels/UICutting.h"
#include "panels/UIGiftAlbum.h"
#include "panels/UIMain.h"
#include "panels/UIMainShowGift.h"
#include "panels/UIMoneyTrail.h"
#include "panels/UIOutLine.h"
#include "panels/UISetting.h"
#include "panels/UIShowGift.h"
#include "panels/UISureSell.h"
#include "panels/testGrey.h"
#include "tools/ToolsRegistration.h"

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
    Zentrik::UIBase::RegisterUIBaseComponents(registry);
    RegisterVisualComponents(registry);
    RegisterToolsComponents(registry);
    // The quoted name is the one a template must use: renaming the class leaves templates working,
    // while changing the string breaks those that name it.
    Zentrik::UIBase::RegisterView<UIMain>(registry, "UIMain");
    Zentrik::UIBase::RegisterView<UICutting>(registry, "UICutting");
    Zentrik::UIBase::RegisterView<UIShowGift>(registry, "UIShowGift");
    Zentrik::UIBase::RegisterView<UIMainShowGift>(registry, "UIMainShowGift");
    Zentrik::UIBase::RegisterView<UISureSell>(registry, "UISureSell");
    Zentrik::UIBase::RegisterView<UIOutLine>(registry, "UIOutLine");
    Zentrik::UIBase::RegisterView<UISetting>(registry, "UISetting");
    // NewPlayerGuide, like CircleGuidanceController and GuidanceEventPenetrate below, brings its
    // own registration, so a change to it belongs in that class.
    NewPlayerGuide::RegisterComponent(registry);
    Zentrik::UIBase::RegisterView<UIGiftAlbum>(registry, "UIGiftAlbum");
    registry.Register<GiftAlbumCell>("GiftAlbumCell");
    // A field entry ties a key in the template to the member it fills. The two can differ: the key
    // "cellObject" fills cellObjectPath.
    registry.Register<GiftAlbumList>("GiftAlbumList",
                                     engine::Field<GiftAlbumList>("cellObject", &GiftAlbumList::cellObjectPath),
                                     engine::Field<GiftAlbumList>("defaultCellSize", &GiftAlbumList::defaultCellSize),
                                     engine::Field<GiftAlbumList>("spacing", &GiftAlbumList::spacing),
                                     engine::Field<GiftAlbumList>("activePadding", &GiftAlbumList::activePadding));
    CircleGuidanceController::RegisterComponent(registry);
    GuidanceEventPenetrate::RegisterComponent(registry);
    registry.Register<UIMoneyTrail>("UIMoneyTrail",
                                    engine::Field<UIMoneyTrail>("framesBehind", &UIMoneyTrail::framesBehind));
    registry.Register<testGrey>("testGrey", engine::Field<testGrey>("ontest", &testGrey::ontest),
                                engine::Field<testGrey>("isText", &testGrey::isText));
}

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    RegisterGameComponents(registry);
    RegisterPanelComponents(registry);
}
