/*
 * Draws UTF-8 text, with colour tags if wanted, into an image by means of SDL_ttf. The text is
 * split into colour runs, Shape turns the runs into measured glyphs, and LineBreaker groups the
 * glyphs into lines. RenderText then draws each line piece by piece in white, and Composite tints
 * the pieces into the picture. Measure shares the path up to the lines, so its widths agree with
 * the drawing. Opened fonts, font choices and advances are cached in Impl, and the const methods
 * fill these caches too.
 */
#include "engine/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/RichText.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 512;
constexpr char32_t kReplacement = 0xFFFD;

// The static local runs the start-up once; a failure is logged once and remembered for the rest of
// the run.
bool TtfReady() {
    static const bool ready = [] {
        if (TTF_Init() == 0) return true;
        Log::Error(std::string("the font library did not start: ") + TTF_GetError() + "; texts are drawn empty");
        return false;
    }();
    return ready;
}

// One character of the text with the run that colours it and the font that draws it.
struct Glyph {
    char32_t codepoint;
    // Index into the runs given to Shape.
    int run;
    // Index into FontSet::faces, which equals the position in the font chain.
    int face;
    // Pixels from this character to the next one.
    int advance;
};

struct Line {
    // Glyph indices, with `end` one past the last glyph of the line.
    std::size_t begin;
    std::size_t end;  // trailing spaces left out
    int width;
};

// U+3000 is also in the range of IsCjk, so Place must test for spaces first. A no-break space is
// not listed and therefore gives no place to break.
[[nodiscard]] bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese, Japanese and Korean characters and their full-width punctuation:
// a line may break before or after any of them.
[[nodiscard]] bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Decodes one UTF-8 sequence at `at`; a broken one reads as one replacement character per byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    // Plain char may be signed, which would upset the comparisons and masks on bytes from 0x80 up.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    // A sequence cut off by the end of the text. Each path through this function moves `at` on by
    // at least one byte, which is what ends the callers' loops.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    // Each following byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and then 0x20AC,
    // the euro sign.
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        // Steps over the lead byte alone, since the byte that broke the sequence may start a
        // character: C3 41 reads as a replacement and then "A".
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    // Four bytes can hold values up to 0x1FFFFF, beyond the last Unicode character. The limit also
    // keeps the character within the 21 bits that Advance gives it.
    return value > 0x10FFFF ? kReplacement : value;
}

// Appends one character in the shortest form that holds it: 0xE9 becomes C3 A9.
void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Greedy line breaking over measured glyphs.
class LineBreaker {
public:
    // Keeps a reference, so the glyphs must outlive the breaker. A wrap width of 0 or less turns
    // wrapping off.
    LineBreaker(const std::vector<Glyph>& glyphs, int wrapWidth) : glyphs_(glyphs), wrapWidth_(wrapWidth) {}

    // Good for one call, as the lines are moved out. The closing Flush adds the last line even
    // when it is empty: "a" followed by a line feed gives two lines.
    std::vector<Line> Run() {
        if (glyphs_.empty()) return {};
        for (std::size_t i = 0; i < glyphs_.size(); ++i) Place(i);
        Flush(glyphs_.size());
        return std::move(lines_);
    }

private:
    // Adds glyph i to the current line, closing lines before it as needed. With advances of 10 and
    // a wrap width of 50, "aaa bbb" overflows at the second b: the line is cut after the space and
    // trimmed to width 30, and the first b moves down with width 10.
    void Place(std::size_t i) {
        const Glyph& glyph = glyphs_[i];
        if (glyph.codepoint == U'\n') {
            Flush(i);
            StartLine(i + 1, false);
            return;
        }
        if (IsSpace(glyph.codepoint)) {
            // Spaces after a line feed are kept, so an indented paragraph stays indented.
            if (wrappedStart_ && i == start_) {
                start_ = i + 1;  // a wrapped line does not start with the space it broke at
                return;
            }
            width_ += glyph.advance;  // spaces hang past the wrap width; they are trimmed
            breakAt_ = i + 1;
            return;
        }
        // The loop below may break twice: first at an earlier break position, then right before
        // this glyph if what moved down still leaves no room. Its test `i > start_` ends it, so a
        // glyph wider than the wrap width gets a line of its own.
        if (IsCjk(glyph.codepoint)) breakAt_ = i;
        while (wrapWidth_ > 0 && i > start_ && width_ + glyph.advance > wrapWidth_) BreakBefore(i);
        width_ += glyph.advance;
        if (IsCjk(glyph.codepoint)) breakAt_ = i + 1;
    }

    void BreakBefore(std::size_t i) {
        // Without a break position inside the line, the word itself is cut before glyph i.
        const std::size_t next = (breakAt_ > start_ && breakAt_ <= i) ? breakAt_ : i;
        Flush(next);
        StartLine(next, true);
        while (start_ < i && IsSpace(glyphs_[start_].codepoint)) ++start_;
        // Counts the glyphs carried over to the new line; glyph i is left out because Place adds
        // it afterwards.
        for (std::size_t k = start_; k < i; ++k) width_ += glyphs_[k].advance;
    }

    void StartLine(std::size_t begin, bool wrapped) {
        start_ = begin;
        width_ = 0;
        breakAt_ = 0;
        wrappedStart_ = wrapped;
    }

    // Closes the line from start_ up to `end`. The width is summed again because width_ still
    // counts the trailing spaces; a line of nothing but spaces ends up empty with width 0.
    void Flush(std::size_t end) {
        std::size_t last = end;
        while (last > start_ && IsSpace(glyphs_[last - 1].codepoint)) --last;
        int width = 0;
        for (std::size_t k = start_; k < last; ++k) width += glyphs_[k].advance;
        lines_.push_back({start_, std::max(start_, last), width});
    }

    const std::vector<Glyph>& glyphs_;
    int wrapWidth_;
    std::vector<Line> lines_;
    std::size_t start_ = 0;
    // Advances placed so far, spaces included.
    int width_ = 0;
    std::size_t breakAt_ = 0;  // where the current line may break; 0 when nowhere yet
    // True when the line began by wrapping and not after a line feed.
    bool wrappedStart_ = false;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The glyph coverage of a drawn text: its alpha channel, read from the font
// library's 32-bit surface as it is (in another format, from a converted copy).
class Coverage {
public:
    // The given surface must not be null and stays the caller's; a converted copy belongs to this
    // object. If the conversion fails, surface_ is null and valid() must be asked before anything
    // else.
    explicit Coverage(SDL_Surface* surface) : surface_(surface) {
        if (surface_->format->BytesPerPixel != 4 || surface_->format->Amask == 0) {
            converted_.reset(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0));
            surface_ = converted_.get();
        }
    }
    [[nodiscard]] bool valid() const { return surface_ != nullptr; }
    [[nodiscard]] int width() const { return surface_->w; }
    [[nodiscard]] int height() const { return surface_->h; }
    // Rows are `pitch` bytes apart, which may be more than width * 4. Mask and shift find the
    // alpha wherever the format keeps it: with mask 0xFF000000 and shift 24, 0x80FFFFFF gives
    // 0x80.
    [[nodiscard]] std::uint8_t At(int column, int row) const {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + column * 4, 4);
        return static_cast<std::uint8_t>((pixel & surface_->format->Amask) >> surface_->format->Ashift);
    }

private:
    SDL_Surface* surface_;
    SurfacePtr converted_;
};

// Lays white glyph coverage from `surface` into `image` at (x, y) in `color`, over what is there.
void Composite(SDL_Surface* surface, Image& image, int x, int y, Color color) {
    const Coverage coverageOf(surface);
    if (!coverageOf.valid()) return;
    const float r = std::clamp(color.r, 0.0f, 1.0f);
    const float g = std::clamp(color.g, 0.0f, 1.0f);
    const float b = std::clamp(color.b, 0.0f, 1.0f);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const auto toByte = [](float value) { return static_cast<std::uint8_t>(std::lround(value * 255.0f)); };
    const std::uint8_t red = toByte(r), green = toByte(g), blue = toByte(b);
    std::vector<std::uint8_t>& pixels = image.pixels();
    for (int row = 0; row < coverageOf.height(); ++row) {
        const int ty = y + row;
        // Pixels outside the image are dropped, as a glyph may reach past the width its advances
        // were counted with.
        if (ty < 0 || ty >= image.height()) continue;
        for (int column = 0; column < coverageOf.width(); ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= image.width()) continue;
            const std::uint8_t coverage = coverageOf.At(column, row);
            if (coverage == 0) continue;
            const float srcA = static_cast<float>(coverage) / 255.0f * a;
            std::uint8_t* dst = &pixels[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(image.width()) +
                                         static_cast<std::size_t>(tx)) *
                                        4];
            if (dst[3] == 0) {
                // Nothing drawn here yet (nearly every pixel): the glyph's colour at its coverage.
                dst[0] = red;
                dst[1] = green;
                dst[2] = blue;
                dst[3] = toByte(srcA);
                continue;
            }
            const float dstA = static_cast<float>(dst[3]) / 255.0f;
            // Source-over blending with colours that are not multiplied by alpha, hence the
            // division by outA. Half-covered white (0.5) over half-covered black (0.5) gives alpha
            // 0.75 and a grey of 0.5 / 0.75, or about 0.67.
            const float outA = srcA + dstA * (1.0f - srcA);
            if (outA <= 0.0f) continue;
            const auto blend = [&](float src, std::uint8_t old) {
                const float value = (src * srcA + (static_cast<float>(old) / 255.0f) * dstA * (1.0f - srcA)) / outA;
                return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            };
            dst[0] = blend(r, dst[0]);
            dst[1] = blend(g, dst[1]);
            dst[2] = blend(b, dst[2]);
            dst[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

}  // namespace

// The fonts of the chain at one pixel size, with the line metrics they share.
struct FontSet {
    std::vector<TTF_Font*> faces;  // by chain position; null where the file could not be opened
    int ascent = 0;                // the tallest ascent: every face sits on one baseline
    int height = 0;                // ascent plus the deepest descent
    // The largest line distance any open face asks for, before the style's spacing is applied.
    int lineSkip = 0;
};

struct TextRasterizer::Impl {
    // In order of preference: the first font that has a character draws it.
    std::vector<std::filesystem::path> chain;
    std::vector<bool> unusable;                // by chain position: failed to open once, not tried again
    // A std::map does not move its entries, so pointers handed out by Fonts stay valid when other
    // sizes are added.
    std::map<int, FontSet> sets;               // by pixel size
    std::unordered_map<char32_t, int> faceOf;  // which face draws a character (the same at every size)
    // Pixels, by the key that Advance packs from size, face and character.
    std::unordered_map<std::uint64_t, int> advances;

    ~Impl() {
        for (auto& [size, set] : sets) {
            for (TTF_Font* face : set.faces) {
                if (face != nullptr) TTF_CloseFont(face);
            }
        }
    }

    // Returns the fonts at this size, opening them on first use, or null when the size is below 1
    // or no font could be opened. Sizes above the limit share the set of the largest one: 600 uses
    // the fonts of 512.
    FontSet* Fonts(int pixelSize) {
        if (pixelSize < 1) return nullptr;
        pixelSize = std::min(pixelSize, kMaxPixelSize);
        if (const auto found = sets.find(pixelSize); found != sets.end()) {
            return found->second.height > 0 ? &found->second : nullptr;
        }
        // Entered before loading, so a size that failed stays in the map with height 0 and is
        // answered with null at once next time.
        FontSet& set = sets[pixelSize];
        if (!TtfReady()) return nullptr;
        int descent = 0;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            TTF_Font* face = unusable[i] ? nullptr : TTF_OpenFont(chain[i].string().c_str(), pixelSize);
            if (face == nullptr && !unusable[i]) {
                Log::Error("the text font " + chain[i].string() + " cannot be opened (" + TTF_GetError() +
                           "); texts are drawn without it");
                unusable[i] = true;
            }
            if (face != nullptr) {
                // Kerning off: a line is then exactly as wide as the advances of its
                // characters, which line breaking and colour runs are measured with.
                TTF_SetFontKerning(face, 0);
                set.ascent = std::max(set.ascent, TTF_FontAscent(face));
                // SDL_ttf gives the descent as a negative number, so the smallest is the deepest:
                // ascent 30 and descent -8 make a height of 38.
                descent = std::min(descent, TTF_FontDescent(face));
                set.lineSkip = std::max(set.lineSkip, TTF_FontLineSkip(face));
            }
            // Null faces are kept as well, so an index means the same font at each size. faceOf
            // depends on that.
            set.faces.push_back(face);
        }
        set.height = set.ascent - descent;
        return set.height > 0 ? &set : nullptr;
    }

    // The first face of the chain that has the character; the first open one when none has it.
    int FaceFor(const FontSet& set, char32_t c) {
        if (const auto found = faceOf.find(c); found != faceOf.end()) return found->second;
        int chosen = -1;
        for (std::size_t i = 0; i < set.faces.size(); ++i) {
            if (set.faces[i] == nullptr) continue;
            // Keeps the first open face as the fallback while the search goes on.
            if (chosen < 0) chosen = static_cast<int>(i);
            if (TTF_GlyphIsProvided32(set.faces[i], static_cast<Uint32>(c)) != 0) {
                chosen = static_cast<int>(i);
                break;
            }
        }
        faceOf.emplace(c, chosen);
        return chosen;
    }

    int Advance(const FontSet& set, int pixelSize, int face, char32_t c) {
        // The character takes the low 21 bits, the face the next 3 and the size the rest. Keys
        // stay distinct for chains of up to eight fonts; a longer chain would need more face bits.
        const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 24) |
                                  (static_cast<std::uint64_t>(face) << 21) | static_cast<std::uint64_t>(c);
        if (const auto found = advances.find(key); found != advances.end()) return found->second;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(set.faces[static_cast<std::size_t>(face)], static_cast<Uint32>(c), &minX, &maxX, &minY,
                               &maxY, &advance) != 0) {
            // A character that cannot be measured takes no room, and that answer is cached too.
            advance = 0;
        }
        advances.emplace(key, advance);
        return advance;
    }

    // Flattens the runs into one list of glyphs, each remembering its run, so that lines can be
    // broken across colour changes.
    std::vector<Glyph> Shape(const FontSet& set, int pixelSize, const std::vector<TextRun>& runs) {
        std::vector<Glyph> glyphs;
        for (std::size_t run = 0; run < runs.size(); ++run) {
            const std::string& text = runs[run].text;
            for (std::size_t at = 0; at < text.size();) {
                char32_t c = DecodeUtf8(text, at);
                // Dropping the carriage return makes a CR LF pair a single line break.
                if (c == U'\r') continue;
                if (c == U'\t') c = U' ';
                if (c == U'\n') {
                    // Face and advance are placeholders: LineBreaker leaves line feeds out of its
                    // lines, so they are not drawn.
                    glyphs.push_back({c, static_cast<int>(run), 0, 0});
                    continue;
                }
                const int face = FaceFor(set, c);
                glyphs.push_back({c, static_cast<int>(run), face, Advance(set, pixelSize, face, c)});
            }
        }
        return glyphs;
    }

    // Pixels from one line's top to the next: a skip of 40 at spacing 1.5 gives 60. The minimum of
    // 1 keeps zero or negative spacing from making the total height shrink with more lines.
    static int LineStep(const FontSet& set, float lineSpacing) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(set.lineSkip) * lineSpacing)));
    }
};

TextRasterizer::TextRasterizer() : TextRasterizer({kDefaultFontFile, kLatinFontFile}) {}

TextRasterizer::TextRasterizer(std::vector<std::filesystem::path> fontChain) : impl_(std::make_unique<Impl>()) {
    // Sized before the chain is moved away. Fonts indexes both lists by the same position, so
    // their lengths must match.
    impl_->unusable.assign(fontChain.size(), false);
    impl_->chain = std::move(fontChain);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
TextRasterizer::~TextRasterizer() = default;

// Created on the first call; its users share one set of open fonts and caches.
TextRasterizer& TextRasterizer::Shared() {
    static TextRasterizer shared;
    return shared;
}

// Really opens the fonts at 16 pixels the first time; later calls read the cached result.
bool TextRasterizer::available() const { return impl_->Fonts(16) != nullptr; }

int TextRasterizer::LineHeight(int pixelSize) const {
    const FontSet* set = impl_->Fonts(pixelSize);
    return set != nullptr ? set->lineSkip : 0;
}

namespace {

std::vector<TextRun> RunsOf(std::string_view text, const TextStyle& style) {
    return style.richText ? RichText::Parse(text, style.color) : RichText::Plain(text, style.color);
}

}  // namespace

// The size RenderText would need for the same style, without drawing. Text made of line feeds
// alone has a height here, while RenderText returns an empty image for its zero width.
TextMetrics TextRasterizer::Measure(std::string_view utf8WithTags, const TextStyle& style) const {
    const FontSet* set = impl_->Fonts(style.pixelSize);
    if (set == nullptr) return {};
    const std::vector<Glyph> glyphs = impl_->Shape(*set, style.pixelSize, RunsOf(utf8WithTags, style));
    const std::vector<Line> lines = LineBreaker(glyphs, style.wrapWidth).Run();
    if (lines.empty()) return {};
    TextMetrics metrics;
    metrics.lineCount = static_cast<int>(lines.size());
    for (const Line& line : lines) metrics.width = std::max(metrics.width, line.width);
    // The last line counts with its full height and the others with the step: three lines with
    // step 40 and height 38 make 118.
    metrics.height = (metrics.lineCount - 1) * Impl::LineStep(*set, style.lineSpacing) + set->height;
    return metrics;
}

Image TextRasterizer::RenderText(std::string_view utf8WithTags, const TextStyle& style) const {
    const FontSet* set = impl_->Fonts(style.pixelSize);
    if (set == nullptr) return {};
    const std::vector<TextRun> runs = RunsOf(utf8WithTags, style);
    const std::vector<Glyph> glyphs = impl_->Shape(*set, style.pixelSize, runs);
    const std::vector<Line> lines = LineBreaker(glyphs, style.wrapWidth).Run();
    if (lines.empty()) return {};
    int width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    const int step = Impl::LineStep(*set, style.lineSpacing);
    const int height = (static_cast<int>(lines.size()) - 1) * step + set->height;
    if (width <= 0 || height <= 0) return {};
    Image image(width, height, Color::clear());
    const float alignX = HorizontalFraction(style.alignment);
    std::string segment;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Spreads the spare room by the alignment: in a picture 200 wide, a line of 120 at
        // fraction 0.5 starts at 40.
        int x = static_cast<int>(std::lround(static_cast<float>(width - line.width) * alignX));
        const int top = static_cast<int>(l) * step;
        for (std::size_t k = line.begin; k < line.end;) {
            // One piece per colour run and font.
            const int run = glyphs[k].run;
            const int face = glyphs[k].face;
            segment.clear();
            int segmentWidth = 0;
            for (; k < line.end && glyphs[k].run == run && glyphs[k].face == face; ++k) {
                EncodeUtf8(glyphs[k].codepoint, segment);
                segmentWidth += glyphs[k].advance;
            }
            TTF_Font* font = set->faces[static_cast<std::size_t>(face)];
            // White leaves the shape in the alpha channel alone, and Composite supplies the run's
            // colour.
            SurfacePtr surface(TTF_RenderUTF8_Blended(font, segment.c_str(), SDL_Color{255, 255, 255, 255}));
            // Lowers a face with a smaller ascent onto the shared baseline: 30 for the set and 24
            // for the face shift it by 6.
            const int baselineShift = set->ascent - TTF_FontAscent(font);
            if (surface) {
                Composite(surface.get(), image, x, top + baselineShift, runs[static_cast<std::size_t>(run)].color);
            }
            // Moves on even when the piece could not be drawn, so the rest of the line keeps its
            // place.
            x += segmentWidth;
        }
    }
    image.Touch();
    return image;
}

// A rough cost that treats each character as a full square: 10 characters at 32 pixels are 40960
// bytes, plus the font charge if that size is new. Tags and line feeds count as characters as
// well.
std::size_t TextRasterizer::EstimatedPictureBytes(std::string_view utf8, int pixelSize) const {
    constexpr std::size_t kBytesPerPixel = 4;
    // Opening the fonts at a new size costs about what copying a few hundred kilobytes does.
    constexpr std::size_t kNewFontSizeBytes = 512u << 10;
    // The same upper limit as in Fonts, so the lookup below uses the key under which the set was
    // stored.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::size_t characters = 0;
    for (const char byte : utf8) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;  // one per UTF-8 lead byte
    }
    const auto side = static_cast<std::size_t>(pixelSize);
    return characters * side * side * kBytesPerPixel + (impl_->sets.contains(pixelSize) ? 0 : kNewFontSizeBytes);
}

// Fills the caches for the given characters ahead of the first real drawing. Tags are not parsed
// here, so their letters are warmed up like any others.
void TextRasterizer::WarmUp(std::string_view utf8, int pixelSize) const {
    const FontSet* set = impl_->Fonts(pixelSize);
    if (set == nullptr) return;
    // Each face draws its own characters once: the font library keeps the glyphs it drew.
    std::vector<std::string> charactersOfFace(set->faces.size());
    std::u32string seen;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, at);
        // Blank characters have nothing to draw, and repeated ones are already in the list.
        if (IsSpace(c) || c == U'\n' || c == U'\r' || seen.find(c) != std::u32string::npos) continue;
        seen.push_back(c);
        const int face = impl_->FaceFor(*set, c);
        (void)impl_->Advance(*set, pixelSize, face, c);
        EncodeUtf8(c, charactersOfFace[static_cast<std::size_t>(face)]);
    }
    for (std::size_t face = 0; face < set->faces.size(); ++face) {
        if (charactersOfFace[face].empty()) continue;
        // The picture is thrown away at once; one call per face draws all of its characters.
        const SurfacePtr drawn(
            TTF_RenderUTF8_Blended(set->faces[face], charactersOfFace[face].c_str(), SDL_Color{255, 255, 255, 255}));
    }
}

// Shorthand for plain arguments; line spacing and rich text keep the defaults of TextStyle.
Image TextRasterizer::RenderText(const std::string& utf8WithTags, int pixelSize, Color defaultColor,
                                 TextAlignment alignment, int wrapWidth) const {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = defaultColor;
    style.alignment = alignment;
    style.wrapWidth = wrapWidth;
    return RenderText(utf8WithTags, style);
}

}  // namespace engine
