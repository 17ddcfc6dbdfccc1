#include "GlShaderSources.h"

#include <cassert>

namespace engine {
namespace {

// Every draw feeds the same inputs. Meshes give the model matrix, the
// material colour and the material's texture scale (xy) and offset (zw) once
// per instance; sprites, particles and UI quads come in world or screen space
// with a colour per vertex, an identity model matrix and their uvs as they are.
constexpr std::string_view kVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aUvScaleOffset;
uniform mat4 uViewProjection;
)";

constexpr std::string_view kVertexMain = R"(
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = mat3(aModel) * aNormal;
    vUv = aUv * aUvScaleOffset.xy + aUvScaleOffset.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// The vertex shader of "Standard" for meshes with flat triangles: the light of
// kStandard, worked out once a vertex. On a flat face every vertex has the
// face's normal, so each pixel gets the colour the per-pixel light gives it,
// without the normal's interpolation and the light's sums at every pixel.
constexpr std::string_view kFlatFacesVertexMain = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 normal = mat3(aModel) * aNormal;
    float lengthOfNormal = length(normal);
    float diffuse = lengthOfNormal > 0.0 ? max(dot(normal / lengthOfNormal, uToLight), 0.0) : 1.0;
    vUv = aUv * aUvScaleOffset.xy + aUvScaleOffset.zw;
    vColor = vec4(aColor.rgb * (uAmbient + uLightColor * diffuse), aColor.a);
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// The fragments of the lit-per-vertex variant: the vertex colour, times the picture where there is one.
constexpr std::string_view kFlatFacesFragmentInputs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
)";

constexpr std::string_view kFragmentInputs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
)";

constexpr std::string_view kUnlitColor = R"(
void main() { fragColor = vColor; }
)";

constexpr std::string_view kTextured = R"(
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// One directional light and the ambient light, no specular: enough to tell the
// faces of a cube apart.
constexpr std::string_view kStandard = R"(
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    float lengthOfNormal = length(vNormal);
    float diffuse = lengthOfNormal > 0.0 ? max(dot(vNormal / lengthOfNormal, uToLight), 0.0) : 1.0;
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

// Without a picture the white texture multiplies nothing: these variants leave
// out the texture read, the dearest step of a pixel under a software renderer.
constexpr std::string_view kStandardUntextured = R"(
void main() {
    float lengthOfNormal = length(vNormal);
    float diffuse = lengthOfNormal > 0.0 ? max(dot(vNormal / lengthOfNormal, uToLight), 0.0) : 1.0;
    fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

constexpr std::string_view kGreyUntextured = R"(
void main() {
    float grey = dot(vColor.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(grey, grey, grey, vColor.a);
}
)";

constexpr std::string_view kGrey = R"(
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    float grey = dot(base.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(grey, grey, grey, base.a);
}
)";

// A projected shadow: the silhouette's coverage (alpha) blurred over 3 x 3
// bilinear taps, uBlurStep apart in uv, darkening with the vertex colour.
constexpr std::string_view kProjectedShadow = R"(
uniform vec2 uBlurStep;
void main() {
    float coverage = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float weight = (x == 0 ? 2.0 : 1.0) * (y == 0 ? 2.0 : 1.0);
            coverage += weight * texture(uTexture, vUv + vec2(float(x), float(y)) * uBlurStep).a;
        }
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage / 16.0);
}
)";

// The guide overlay: the picture or colour everywhere but inside a round hole
// (centre and radius in window pixels), with a soft rim two pixels wide.
constexpr std::string_view kGuideHoleUniforms = R"(
uniform vec4 _Center;
uniform float _Slider;
float OutsideHole() {
    float fromCentre = distance(gl_FragCoord.xy, _Center.xy);
    return smoothstep(_Slider - 1.0, _Slider + 1.0, fromCentre);
}
)";

constexpr std::string_view kGuideHole = R"(
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    fragColor = vec4(base.rgb, base.a * OutsideHole());
}
)";

constexpr std::string_view kGuideHoleUntextured = R"(
void main() { fragColor = vec4(vColor.rgb, vColor.a * OutsideHole()); }
)";

std::string Fragment(std::string_view main) { return std::string(kFragmentInputs) + std::string(main); }

// The texture read multiplies the lit colour: for a white picture the same as the per-pixel light's order.
const std::string& FlatFacesFragment() {
    static const std::string fragment = std::string(kFlatFacesFragmentInputs) + std::string(kTextured);
    return fragment;
}

const std::string& FlatFacesUntexturedFragment() {
    static const std::string fragment = std::string(kFlatFacesFragmentInputs) + std::string(kUnlitColor);
    return fragment;
}

const std::string& Vertex() {
    static const std::string vertex = std::string(kVertexInputs) + std::string(kVertexMain);
    return vertex;
}

const std::string& FlatFacesVertex() {
    static const std::string vertex = std::string(kVertexInputs) + std::string(kFlatFacesVertexMain);
    return vertex;
}

struct OwnedSources {
    std::vector<std::string> fragments;
    std::vector<std::string> untexturedFragments;  // empty: the shader has no such variant
    std::vector<ShaderSource> sources;
};

const OwnedSources& Sources() {
    static const OwnedSources owned = [] {
        struct Definition {
            std::string_view name;
            std::string_view main;
            std::string_view untexturedMain;
            bool transparent;
            bool keepsAlpha;
            bool flatFaces;  // has the lit-per-vertex variant
        };
        static const std::string guideHole = std::string(kGuideHoleUniforms) + std::string(kGuideHole);
        static const std::string guideHoleUntextured =
            std::string(kGuideHoleUniforms) + std::string(kGuideHoleUntextured);
        const Definition definitions[] = {
            {"Standard", kStandard, kStandardUntextured, false, true, true},
            {"Unlit/Color", kUnlitColor, {}, false, true, false},
            {"Unlit/Texture", kTextured, kUnlitColor, false, true, false},
            {"Unlit/Transparent", kTextured, kUnlitColor, true, true, false},
            {"UI/Default", kTextured, kUnlitColor, true, true, false},
            {"Sprites/Default", kTextured, kUnlitColor, true, true, false},
            {"Sprites/ImageGrey", kGrey, kGreyUntextured, true, true, false},
            {"Hidden/ProjectedShadow", kProjectedShadow, {}, true, false, false},
            {"UI/GuideHole", guideHole, guideHoleUntextured, true, false, false},
        };
        OwnedSources made;
        made.fragments.reserve(std::size(definitions));
        made.untexturedFragments.reserve(std::size(definitions));
        for (const Definition& definition : definitions) {
            made.fragments.push_back(Fragment(definition.main));
            made.untexturedFragments.push_back(definition.untexturedMain.empty() ? std::string()
                                                                                 : Fragment(definition.untexturedMain));
        }
        for (std::size_t i = 0; i < std::size(definitions); ++i) {
            const Definition& definition = definitions[i];
            const bool flat = definition.flatFaces;
            made.sources.push_back({definition.name, Vertex(), made.fragments[i], made.untexturedFragments[i],
                                    definition.transparent, definition.keepsAlpha,
                                    flat ? std::string_view(FlatFacesVertex()) : std::string_view(),
                                    flat ? std::string_view(FlatFacesFragment()) : std::string_view(),
                                    flat ? std::string_view(FlatFacesUntexturedFragment()) : std::string_view()});
        }
        return made;
    }();
    return owned;
}

}  // namespace

const std::vector<ShaderSource>& BuiltInShaderSources() { return Sources().sources; }

const ShaderSource& FallbackShaderSource() {
    const ShaderSource& standard = BuiltInShaderSources().front();
    assert(standard.name == "Standard" && "the fallback shader is the first one");
    return standard;
}

ShaderVariant AvailableVariant(const ShaderSource& source, ShaderVariant wanted) {
    ShaderVariant variant = wanted;
    variant.flatFaces = wanted.flatFaces && !source.flatFacesVertex.empty();
    if (!variant.flatFaces && source.untexturedFragment.empty()) variant.textured = true;
    return variant;
}

ShaderSource VariantOf(const ShaderSource& source, ShaderVariant variant) {
    ShaderSource chosen = source;
    if (variant.flatFaces && !source.flatFacesVertex.empty()) {
        chosen.vertex = source.flatFacesVertex;
        chosen.fragment = variant.textured ? source.flatFacesFragment : source.flatFacesUntexturedFragment;
    } else if (!variant.textured && !source.untexturedFragment.empty()) {
        chosen.fragment = source.untexturedFragment;
    }
    return chosen;
}

std::string VariantLabel(ShaderVariant variant) {
    return std::string(variant.flatFaces ? " lit per vertex" : "") + (variant.textured ? "" : " without a picture");
}

std::vector<ShaderVariant> VariantsOf(const ShaderSource& source) {
    std::vector<ShaderVariant> variants;
    for (const bool flatFaces : {false, true}) {
        for (const bool textured : {true, false}) {
            const ShaderVariant wanted{textured, flatFaces};
            if (AvailableVariant(source, wanted).index() == wanted.index()) variants.push_back(wanted);
        }
    }
    return variants;
}

std::string WithDialect(std::string_view body, ShaderDialect dialect) {
    const std::string_view prefix = dialect == ShaderDialect::Gl33Core
                                        ? "#version 330 core\n"
                                        : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return std::string(prefix) + std::string(body);
}

std::vector<std::string> BuiltInShaderNames() {
    std::vector<std::string> names;
    for (const ShaderSource& source : BuiltInShaderSources()) names.emplace_back(source.name);
    return names;
}

}  // namespace engine
