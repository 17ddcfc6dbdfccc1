/*
 * Reads a machine id from the first file that yields one, and judges reachability from the state
 * of the local network interfaces.
 */
#include "engine/DeviceFacts.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/TextFile.h"

namespace engine {

std::string DeviceFacts::MachineIdentifier() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const TextFile text = TextFile::Read(file);
        // A missing or blank file passes the turn to the next path, and the result is empty when
        // neither has an id.
        if (!text.ok()) continue;
        std::string id = text.text();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (!id.empty()) return id;
    }
    return {};
}

bool DeviceFacts::InternetReachable() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // This looks only at addresses and flags and sends nothing, so true means a non-loopback
        // link is running, not that a remote host answered.
        reachable = entry->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
                    (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(interfaces);
    return reachable;
}

}  // namespace engine
