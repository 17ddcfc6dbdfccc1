#pragma once

#include "engine/Component.h"
#include "sdk/ISupervisorCore.h"

namespace Zentrik::SDKManager {

// The base of the game's SDK supervisors: a scene component that lives for the
// whole run. When its object is created it runs init(), which keeps the object
// across scene changes; the Deploy steps do nothing here.
class SDKSupervisor : public engine::Component, public ISupervisorCore {
public:
    ~SDKSupervisor() override = default;

    void init() override;
    void DeployPlatform() override {}
    void DeployUsefullFunc() override {}
    void DeployStatistical() override {}

    void Awake() override { init(); }

protected:
    SDKSupervisor() = default;
    SDKSupervisor(const SDKSupervisor& other) = default;
};

}  // namespace Zentrik::SDKManager
