#pragma once

namespace engine {

// The keys of a desktop keyboard the game and its developer tools read.
// Letters and digits are named by their key cap (KeyCode::A, KeyCode::Alpha1),
// independent of the keyboard layout's shifted symbols.
// Grouped by keyboard row, hence unformatted.
// clang-format off
enum class KeyCode : int {
    None = 0,

    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,

    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,

    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,

    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,

    Escape, Space, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,

    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    CapsLock,

    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,

    Pause, Print, ScrollLock, Menu,

    Count  // number of key codes; not a key
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

}  // namespace engine
