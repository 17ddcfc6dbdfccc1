#pragma once

namespace Zentrik::SDKManager {

// The set-up steps every SDK supervisor goes through, in this order.
class ISupervisorCore {
public:
    virtual ~ISupervisorCore() = default;
    virtual void init() = 0;
    // The message bridge to the platform's SDK.
    virtual void DeployPlatform() = 0;
    // The SDK's message receivers.
    virtual void DeployUsefullFunc() = 0;
    // The analytics services.
    virtual void DeployStatistical() = 0;
};

}  // namespace Zentrik::SDKManager
