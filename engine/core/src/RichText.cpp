/*
 * Turns a string with color tags into runs of text that each have one color. Parse cuts the input
 * into text and tag tokens, pairs the tags, then walks the tokens with a stack of colors. A tag
 * that is malformed or has no partner comes out as typed, so no input counts as an error. Colored
 * writes the tag form that Parse reads.
 */
#include "engine/RichText.h"

#include <optional>

#include "engine/HexColorText.h"

namespace engine {
namespace {

constexpr std::string_view kOpenPrefix = "<color=#";
constexpr std::string_view kClose = "</color>";

struct Token {
    enum class Kind { Text, Open, Close };
    Kind kind = Kind::Text;
    // A view into the string being parsed, so a token must not outlive it; Append copies the
    // characters into the runs.
    std::string_view text;  // the characters as typed
    Color color;            // of an opening tag
    bool matched = false;   // a tag with a partner; unmatched tags are shown as text
};

Token TextToken(std::string_view text) { return Token{Token::Kind::Text, text, {}, false}; }

// The tag at the start of `rest`, when it is one of ours.
std::optional<Token> ReadTag(std::string_view rest) {
    if (rest.starts_with(kClose)) return Token{Token::Kind::Close, rest.substr(0, kClose.size()), {}, false};
    if (!rest.starts_with(kOpenPrefix)) return std::nullopt;
    // With no '>' or with digits the color parser refuses, this is no tag: Tokenize then steps one
    // character on and the '<' stays part of the text.
    const std::size_t end = rest.find('>', kOpenPrefix.size());
    if (end == std::string_view::npos) return std::nullopt;
    const auto color = ParseHexColorDigits(rest.substr(kOpenPrefix.size(), end - kOpenPrefix.size()));
    if (!color) return std::nullopt;
    return Token{Token::Kind::Open, rest.substr(0, end + 1), *color, false};
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            if (auto tag = ReadTag(text.substr(at))) {
                // Text before a tag is flushed first to keep the order. In "a</color>b" the tag is
                // found at 1, "a" is pushed, and the next text starts at 10.
                if (at > textStart) tokens.push_back(TextToken(text.substr(textStart, at - textStart)));
                at += tag->text.size();
                textStart = at;
                tokens.push_back(*tag);
                continue;
            }
        }
        ++at;
    }
    if (textStart < text.size()) tokens.push_back(TextToken(text.substr(textStart)));
    return tokens;
}

// A closing tag pairs with the nearest opening tag still waiting, so pairs nest. For open, open,
// close the second opening tag is matched and the first stays unmatched.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color defaultColor) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The default color is never popped, because each matched closing tag comes after the matched
    // opening tag that pushed its color; back() therefore has a value.
    std::vector<Color> colors{defaultColor};
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::Open && token.matched) {
            colors.push_back(token.color);
        } else if (token.kind == Token::Kind::Close && token.matched) {
            colors.pop_back();
        } else {
            Append(runs, token.text, colors.back());
        }
    }
    return runs;
}

std::vector<TextRun> RichText::Plain(std::string_view text, Color defaultColor) {
    std::vector<TextRun> runs;
    Append(runs, text, defaultColor);
    return runs;
}

std::string RichText::Colored(std::string_view hex, std::string_view text) {
    std::string tagged;
    // The 1 is for the '>' that ends the opening tag. The hex digits are not checked here.
    tagged.reserve(kOpenPrefix.size() + hex.size() + 1 + text.size() + kClose.size());
    tagged.append(kOpenPrefix).append(hex).append(">").append(text).append(kClose);
    return tagged;
}

}  // namespace engine
