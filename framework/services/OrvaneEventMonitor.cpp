/*
 * Implements the event monitor interface by passing each call on to the listener methods inherited
 * from CEventMonitor<CEventObj>. The constructor and destructor maintain the class-wide _ins
 * pointer.
 */
#include "framework/services/OrvaneEventMonitor.h"

namespace Zentrik {

OrvaneEventMonitor::OrvaneEventMonitor() { _ins = this; }

OrvaneEventMonitor::~OrvaneEventMonitor() {
    // When a newer instance has taken over _ins, destroying an older one must not clear it.
    if (_ins == this) _ins = nullptr;
}

bool OrvaneEventMonitor::HasDBEventListent(const std::string& keyName) const { return HasEventListener(keyName); }

void OrvaneEventMonitor::DispatchDBEvent(const char* keyName, const CEventObj& cEventObj) {
    // A null name ends the call silently: nothing is dispatched and nothing is logged.
    if (keyName == nullptr) return;
    DisPatchEvent(keyName, cEventObj);
}

void OrvaneEventMonitor::InvokeDBEvent(const std::string& keyName, const CEventObj& cEventObj) {
    InvokeEvent(keyName, cEventObj);
}

void OrvaneEventMonitor::AddDBEventListener(const std::string& keyName, const Listener& listener) {
    AddEventListener(keyName, listener);
}

void OrvaneEventMonitor::RemoveDBEventListener(const std::string& keyName, const Listener& listener) {
    RemoveEventListener(keyName, listener);
}

void OrvaneEventMonitor::AddDBKeyEventListener(const std::string& keyName, const Listener& listener) {
    AddKeyEventListener(keyName, listener);
}

void OrvaneEventMonitor::RemoveDBKeyEventListener(const std::string& keyName) { RemoveKeyEventListener(keyName); }

}  // namespace Zentrik
