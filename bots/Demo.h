#pragma once

#include <optional>
#include <string>
#include <vector>

// A scripted play of the program's demo mode: it acts through the pointer
// before every frame until it is done or gives up.
class Demo {
public:
    virtual ~Demo() = default;

    // Looks at the game and acts for the coming frame.
    virtual void Step() = 0;
    // Done, or gave up (see failure()).
    [[nodiscard]] virtual bool finished() const = 0;
    // Why the demo gave up: what it was waiting for.
    [[nodiscard]] virtual const std::optional<std::string>& failure() const = 0;
    // One line of output per thing done so far (a gift placed, a guide step finished).
    [[nodiscard]] virtual std::vector<std::string> Lines() const = 0;
    // What a demo stopped before its end had still to do ("after 2 gift(s)").
    [[nodiscard]] virtual std::string Progress() const = 0;
};
