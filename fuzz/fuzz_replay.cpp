// A replay file as a bug report might carry one: read; what is accepted writes back as a
// text that reads as the same recording.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "data/PlayRecording.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto recording = PlayRecording::FromText(fuzzsupport::AsText(data, size), problem);
    if (!recording) {
        if (problem.empty()) std::abort();
        return 0;
    }
    const std::string text = recording->ToText();
    const auto again = PlayRecording::FromText(text, problem);
    if (!again || again->ToText() != text || again->events.size() != recording->events.size()) std::abort();
    return 0;
}
