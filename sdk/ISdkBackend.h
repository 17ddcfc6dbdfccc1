#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Zentrik::SDKManager {

// One argument of a call on the SDK object: a text or a 32-bit number.
using SdkArgument = std::variant<std::string, std::int32_t>;
using SdkArguments = std::vector<SdkArgument>;

// The Android-side SDK object and the analytics services, as the supervisor
// reaches them. Every call of the supervisor into the SDK goes through here,
// so that the platform's own SDK replaces only an implementation of this.
// Calls return at once and are not expected to fail. Main thread only.
class ISdkBackend {
public:
    virtual ~ISdkBackend() = default;

    // Calls the SDK method `method` ("cc", "vibrator", "jj", ...) with `args`; the result is ignored.
    virtual void Call(std::string_view method, const SdkArguments& args) = 0;
    // Calls an SDK method that answers a 32-bit number ("nh": the notch height in pixels).
    [[nodiscard]] virtual std::int32_t CallInt(std::string_view method) = 0;
    // Calls an SDK method that answers a text ("de": the device id); empty when it has none.
    [[nodiscard]] virtual std::string CallString(std::string_view /*method*/) { return {}; }
    // A text field of the SDK object ("params": the SDK configuration); empty when it has none.
    [[nodiscard]] virtual std::string ReadStringField(std::string_view /*field*/) { return {}; }
    // Whether `path` ("/kq_bt") exists under the device's external storage directory;
    // false where the device has none.
    [[nodiscard]] virtual bool ExternalStorageHas(std::string_view /*path*/) { return false; }
    // Sends a design event to the event analytics service.
    virtual void SendDesignEvent(std::string_view event) = 0;
};

}  // namespace Zentrik::SDKManager
