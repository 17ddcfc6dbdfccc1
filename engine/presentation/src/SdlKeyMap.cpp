/*
 * Translates SDL key symbols into the engine's key codes. Keys that form consecutive runs in both
 * enumerations are mapped by their distance from the start of the run, and the rest by a search
 * through a table of pairs. A symbol found in neither becomes KeyCode::None.
 */
#include "SdlKeyMap.h"

#include <utility>

namespace engine {
namespace {

// Needs KeyCode to number each run without gaps in SDL's order; a value inserted inside a run
// would shift the keys after it.
KeyCode Offset(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

// The keys outside the runs of letters, digits, keypad digits and function keys.
// One pair a key, hence unformatted.
// clang-format off
constexpr std::pair<SDL_Keycode, KeyCode> kSingleKeys[] = {
    {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space}, {SDLK_RETURN, KeyCode::Return},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab}, {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert}, {SDLK_HOME, KeyCode::Home}, {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LALT, KeyCode::LeftAlt}, {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_MINUS, KeyCode::Minus}, {SDLK_EQUALS, KeyCode::Equals}, {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket}, {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_SEMICOLON, KeyCode::Semicolon}, {SDLK_QUOTE, KeyCode::Quote}, {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_COMMA, KeyCode::Comma}, {SDLK_PERIOD, KeyCode::Period}, {SDLK_SLASH, KeyCode::Slash},
    {SDLK_PAUSE, KeyCode::Pause}, {SDLK_PRINTSCREEN, KeyCode::Print}, {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_MENU, KeyCode::Menu}, {SDLK_APPLICATION, KeyCode::Menu},
    // A phone's back button (and a browser's back key) reads as Escape, as the game treats both alike.
    {SDLK_AC_BACK, KeyCode::Escape},
};
// clang-format on

}  // namespace

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // SDL names a letter key by its lower-case symbol even while Shift is held, so one range
    // covers both cases. SDLK_c is 2 past SDLK_a and gives the third letter of the run.
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    // SDL places keypad 0 after keypad 9, so the run starts at 1 and the zero sits in the table.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(KeyCode::Keypad1, key - SDLK_KP_1);
    // F13 and above are in no run and not in the table, so they end as None.
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    for (const auto& [sdl, engineKey] : kSingleKeys) {
        if (sdl == key) return engineKey;
    }
    return KeyCode::None;
}

}  // namespace engine
