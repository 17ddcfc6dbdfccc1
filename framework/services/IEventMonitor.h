/*
 * Abstract interface for publishing events and managing listeners by name through an object, with
 * the payload type fixed by T.
 */
#pragma once

#include <string>

#include "framework/services/ListenerDel.h"

namespace Zentrik {

// The operations of an event-monitor object.
template <typename T>
class IEventMonitor {
public:
    virtual ~IEventMonitor() = default;

    [[nodiscard]] virtual bool HasDBEventListent(const std::string& keyName) const = 0;
    // A null name does nothing.
    virtual void DispatchDBEvent(const char* keyName, const T& cEventObj) = 0;
    virtual void InvokeDBEvent(const std::string& keyName, const T& cEventObj) = 0;
    virtual void AddDBEventListener(const std::string& keyName, const ListenerDel<T>& listener) = 0;
    // ListenerDel compares object and method, so a listener bound afresh equals the one added
    // earlier.
    virtual void RemoveDBEventListener(const std::string& keyName, const ListenerDel<T>& listener) = 0;
};

}  // namespace Zentrik
