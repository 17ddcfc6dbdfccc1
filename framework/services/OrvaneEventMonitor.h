#pragma once

#include <string>

#include "framework/services/CEventMonitor.h"
#include "framework/services/CEventObj.h"
#include "framework/services/IEventMonitor.h"

namespace Zentrik {

// The game's event monitor over CEventObj. The game controller creates one; every instance works on
// the one class-wide table of CEventMonitor<CEventObj>.
class OrvaneEventMonitor : public CEventMonitor<CEventObj>, public IEventMonitor<CEventObj> {
public:
    OrvaneEventMonitor();
    ~OrvaneEventMonitor() override;
    OrvaneEventMonitor(const OrvaneEventMonitor&) = delete;
    OrvaneEventMonitor& operator=(const OrvaneEventMonitor&) = delete;

    [[nodiscard]] bool HasDBEventListent(const std::string& keyName) const override;
    void DispatchDBEvent(const char* keyName, const CEventObj& cEventObj) override;
    void InvokeDBEvent(const std::string& keyName, const CEventObj& cEventObj) override;
    void AddDBEventListener(const std::string& keyName, const Listener& listener) override;
    void RemoveDBEventListener(const std::string& keyName, const Listener& listener) override;
    void AddDBKeyEventListener(const std::string& keyName, const Listener& listener);
    void RemoveDBKeyEventListener(const std::string& keyName);

    // The most recently created instance; null once it is destroyed.
    static inline OrvaneEventMonitor* _ins = nullptr;
    // A payload a sender may reuse instead of making one per raise.
    CEventObj _mCEventObj;
};

}  // namespace Zentrik
