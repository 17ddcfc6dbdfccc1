#pragma once

#include <cstdint>

namespace Zentrik {

// Whoever counts the logic frames (the game controller) as the logic scheduler sees it.
class ILogicFrameSource {
public:
    virtual ~ILogicFrameSource() = default;
    // The frame index of the pass being run, or of the next pass between two frames.
    [[nodiscard]] virtual std::int32_t LogicLoopIndex() const = 0;
};

}  // namespace Zentrik
