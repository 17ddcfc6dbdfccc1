/*
 * Marks the supervisor's game object to survive scene loads.
 */
#include "sdk/SDKSupervisor.h"

#include "engine/GameObject.h"

namespace Zentrik::SDKManager {

void SDKSupervisor::init() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

}  // namespace Zentrik::SDKManager
