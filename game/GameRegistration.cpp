/*
 * Gathers the component types of the game into one list and enters them in a registry. Every type
 * but PoolManager is entered by its own RegisterComponent, so the names and fields read from
 * scenes stay beside the class, as in LoadingScene. One overload fills the registry it is given,
 * the other passes it the shared instance.
 */
#include "game/GameRegistration.h"

#include "engine/ComponentRegistry.h"
#include "framework/services/PoolManager.h"
#include "framework/services/WebRequestMonitor.h"
#include "game/Cube.h"
#include "game/CubePool.h"
#include "game/GameController.h"
#include "game/KnifeTrigger.h"
#include "game/LoadingScene.h"
#include "game/MapRoot.h"
#include "game/PlaneManager.h"
#include "game/PlaneMove.h"
#include "game/SingleParticleSysCtrl.h"
#include "game/SpliteGameController.h"
#include "game/TicketItem.h"
#include "game/TrailSortingOrder.h"
#include "game/knife.h"
#include "sdk/SDKSupervisorDemo.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    Zentrik::SDKManager::SDKSupervisorDemo::RegisterComponent(registry);
    LoadingScene::RegisterComponent(registry);
    MapRoot::RegisterComponent(registry);
    GameController::RegisterComponent(registry);
    WebRequestMonitor::RegisterComponent(registry);
    Cube::RegisterComponent(registry);
    CubePool::RegisterComponent(registry);
    // Entered directly under this string, with no field setters, so a scene cannot set values on
    // it through this registration.
    registry.Register<Zentrik::PoolManager>("PoolManager");
    SpliteGameController::RegisterComponent(registry);
    knife::RegisterComponent(registry);
    KnifeTrigger::RegisterComponent(registry);
    PlaneManager::RegisterComponent(registry);
    PlaneMove::RegisterComponent(registry);
    TicketItem::RegisterComponent(registry);
    TrailSortingOrder::RegisterComponent(registry);
    SingleParticleSysCtrl::RegisterComponent(registry);
}

void RegisterGameComponents() { RegisterGameComponents(engine::ComponentRegistry::Instance()); }
