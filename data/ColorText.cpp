/*
 * Accepts a text exactly when engine::ParseHexColorDigits can read it as a colour.
 */
#include "data/ColorText.h"

#include "engine/HexColorText.h"

bool ColorText::IsValid(std::string_view text) { return engine::ParseHexColorDigits(text).has_value(); }
