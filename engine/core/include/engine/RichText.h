#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// A piece of text drawn in one colour.
struct TextRun {
    std::string text;  // UTF-8
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The colour tags of UI and 3D texts: "<color=#RRGGBB>...</color>" and
// "<color=#RRGGBBAA>...</color>", nested to any depth. A tag that is malformed,
// unknown, or has no partner (an opening never closed, a closing never opened)
// is shown as ordinary text, so broken data stays visible instead of vanishing.
class RichText {
public:
    // The runs of `text` in reading order; untagged text takes `defaultColor`.
    // Neighbouring runs of the same colour are merged; empty runs are left out.
    [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text, Color defaultColor);
    // The whole of `text` as one run, tags and all (rich text switched off).
    [[nodiscard]] static std::vector<TextRun> Plain(std::string_view text, Color defaultColor);
    // `text` in the colour of hexadecimal "RRGGBB" or "RRGGBBAA": "<color=#hex>text</color>".
    [[nodiscard]] static std::string Colored(std::string_view hex, std::string_view text);
};

}  // namespace engine
