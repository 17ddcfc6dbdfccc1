#pragma once

namespace testsupport {

// Puts the class-wide state of the engine (input, screen, event system) and of the game
// (the SDK supervisor's class state, the game data, the configuration) back to a first
// start, for a test that plays the shipped scenes.
void ResetGameGlobals();

}  // namespace testsupport
