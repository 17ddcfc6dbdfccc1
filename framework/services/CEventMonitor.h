#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/services/ListenerDel.h"

namespace Zentrik {

// String-keyed publish/subscribe over payloads of type T. There is one listener table per T for the
// whole process, shared by every instance and by the class-wide operations. A raise calls the
// name's listeners at once, in the order they were added. Main thread only.
//
// Raises are re-entrant: a raise walks the name's list as it stood when the raise began, because
// every add or remove puts a new list in the table instead of changing the one being walked.
template <typename T>
class CEventMonitor {
public:
    using Listener = ListenerDel<T>;

    // Adds `listener` at the end of the name's list unless it is already there.
    static void AddEventListener(const std::string& type, const Listener& listener) {
        auto& table = _listeners();
        const auto found = table.find(type);
        if (found == table.end()) {
            table.emplace(type, std::make_shared<const ListenerList>(ListenerList{listener}));
            return;
        }
        const ListenerList& current = *found->second;
        if (std::find(current.begin(), current.end(), listener) != current.end()) return;
        auto updated = std::make_shared<ListenerList>(current);
        updated->push_back(listener);
        found->second = std::move(updated);
    }

    // Makes `listener` the only listener of the name.
    static void AddKeyEventListener(const std::string& type, const Listener& listener) {
        _listeners().insert_or_assign(type, std::make_shared<const ListenerList>(ListenerList{listener}));
    }

    // Removes `listener` from the name's list; the name goes when its list becomes empty.
    static void RemoveEventListener(const std::string& type, const Listener& listener) {
        auto& table = _listeners();
        const auto found = table.find(type);
        if (found == table.end()) return;
        const ListenerList& current = *found->second;
        const auto position = std::find(current.begin(), current.end(), listener);
        if (position == current.end()) return;
        if (current.size() == 1) {
            table.erase(found);
            return;
        }
        auto updated = std::make_shared<ListenerList>(current);
        updated->erase(updated->begin() + (position - current.begin()));
        found->second = std::move(updated);
    }

    // Drops the name and all its listeners.
    static void RemoveKeyEventListener(const std::string& type) { _listeners().erase(type); }

    [[nodiscard]] static bool HasEventListener(const std::string& type) { return _listeners().contains(type); }

    // Calls the name's listeners now with (keyName, cEventObj). A listener that throws ends the raise
    // and the exception reaches the caller.
    static void DisPatchEvent(const std::string& keyName, const T& cEventObj) {
        const auto found = _listeners().find(keyName);
        if (found == _listeners().end()) return;
        // Holding the list keeps it alive even when a listener drops the name.
        const std::shared_ptr<const ListenerList> listeners = found->second;
        for (const Listener& listener : *listeners) listener(keyName, cEventObj);
    }

    static void InvokeEvent(const std::string& keyName, const T& cEventObj) { DisPatchEvent(keyName, cEventObj); }

private:
    using ListenerList = std::vector<Listener>;
    using ListenerTable = std::unordered_map<std::string, std::shared_ptr<const ListenerList>>;

    // Made on first use, so that a listener registered while other globals are built still finds it.
    [[nodiscard]] static ListenerTable& _listeners() {
        static ListenerTable table;
        return table;
    }
};

}  // namespace Zentrik
