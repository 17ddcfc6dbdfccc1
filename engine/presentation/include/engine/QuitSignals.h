#pragma once

namespace engine {

// The signals that ask a running game to end (the terminal closed or the session
// logged out, a kill, Ctrl-C) are turned into a quit the frame loop carries out
// like a closed window, so the game saves as quitting does. Installed before SDL
// starts: SDL then leaves them to us, and a headless run is covered the same way.
class QuitSignals {
public:
    // Takes SIGHUP, SIGTERM and SIGINT; once per process, later calls do nothing.
    static void Install();
    // Whether one of them arrived since the last call.
    [[nodiscard]] static bool TakeRequest();
};

}  // namespace engine
