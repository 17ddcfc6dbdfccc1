// The ad-control server's answer, whatever it is: one tick of the remote control
// reads it, and the flag either stays unknown or takes the answer's value; the
// failure counter moves only for an empty answer. Base64 that decodes is the one
// text that encodes back to it.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/Base64.h"
#include "engine/Log.h"
#include "sdk/RemoteControl.h"

namespace {

RemoteControlSettings Settings() {
    RemoteControlSettings settings;
    settings.adControlAddress = "https://ads.giftcarver.invalid/ctrlInterface";
    settings.signingKey = "0123456789abcdef0123456789abcdef";
    settings.pinnedSerial = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(fuzzsupport::AsText(data, size));
    Zentrik::SDKManager::RemoteControl control(Settings());
    control.SetPoster(
        [&answer](const std::string&, const std::string&) -> std::optional<std::string> { return answer; });
    control.GetBTConf();
    if (control.reqBTFailTimes.load() != (answer.empty() ? 1 : 0)) std::abort();
    if (answer.empty() && control.isBT.load() != -1) std::abort();

    if (const auto decoded = engine::Base64Decode(answer)) {
        if (engine::Base64Encode(*decoded) != answer) std::abort();
    }
    return 0;
}
