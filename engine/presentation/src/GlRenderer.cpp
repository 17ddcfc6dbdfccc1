/*
 * Draws a world's frame: projected shadows, cameras into textures, cameras on the screen, then the
 * UI. Render first gathers the scene and uploads new content within an allowance; if that runs
 * out, the last picture is held, otherwise DrawFrame runs. Each camera fills the same scratch
 * arrays of instances, vertices, batches and steps, so one camera's contents must be used before
 * the next are collected. Signatures of what would be drawn let unchanged textures, and the whole
 * screen, be left as they are. Uniforms are set once per program and pass, which relies on the
 * pass number rising before each pass.
 */
#include "GlRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>

#include "GlPassSignature.h"
#include "GlRenderTextureStorage.h"
#include "engine/Camera.h"
#include "engine/CameraTarget.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ProjectedShadow.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/UiLayer.h"
#include "engine/World.h"

namespace engine {
namespace {

// Attribute locations shared by every built-in shader.
constexpr GLuint kNormalAttribute = 1;
// Locations 0 to 2 belong to the mesh's own vertices. On meshes, those from here on advance once
// an instance; the matrix fills 4 to 7, which leaves 8 for the texture scale and offset.
constexpr GLuint kColorAttribute = 3;
constexpr GLuint kModelAttribute = 4;  // a matrix: four locations, one per column
constexpr GLuint kUvScaleOffsetAttribute = 8;

// A mesh instance's texture scale (1, 1) and offset (0, 0): the picture once over the uvs.
constexpr float kUntiled[4] = {1.0f, 1.0f, 0.0f, 0.0f};

// Unused caches are swept about twice a second.
constexpr std::uint64_t kFramesBetweenSweeps = 30;

const Material& DefaultMaterial() {
    // One object for the whole run, so its address also serves as a steady key in the resolved
    // materials.
    static const Material material(Material::kDefaultShader);
    return material;
}

std::uint8_t ToByte(float channel) {
    // Clamped before rounding, so bright colours do not wrap around: 0.5 gives 127.5 and rounds to
    // 128, and 1.7 gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

GlVertex Vertex(Vector3 position, Vector2 uv, Color color) {
    return {position.x,      position.y,      position.z,      uv.x,           uv.y,
            ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

bool DrawsLayer(std::uint32_t cullingMask, int layer) {
    // The range is checked first, because shifting a 32-bit mask by 32 or more is undefined. A
    // mask of 5 draws layers 0 and 2.
    return layer >= 0 && layer < 32 && ((cullingMask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// Geometry without a normal or a model matrix of its own: already in world (or screen) space, lit fully.
void SetConstantAttributes() {
    // With no array enabled for an attribute, GL reads this constant for each vertex. The
    // constants belong to the context, not to a vertex array.
    glVertexAttrib3f(kNormalAttribute, 0.0f, 0.0f, 0.0f);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttrib4f(kModelAttribute + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f, column == 3 ? 1.0f : 0.0f);
    }
    glVertexAttrib4f(kUvScaleOffsetAttribute, 1.0f, 1.0f, 0.0f, 0.0f);
}

// The camera's projection for a target of that aspect (a render texture's, not the screen's).
Matrix4x4 ProjectionFor(const Camera& camera, float aspect) {
    if (!camera.orthographic()) {
        return Matrix4x4::Perspective(camera.fieldOfView(), aspect, camera.nearClipPlane(), camera.farClipPlane());
    }
    // The size is half the height: 5 at an aspect of 2 shows x from -10 to 10 and y from -5 to 5.
    const float half = camera.orthographicSize();
    return Matrix4x4::Ortho(-half * aspect, half * aspect, -half, half, camera.nearClipPlane(), camera.farClipPlane());
}

std::string HexText(unsigned value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value, 16).ptr;
    return std::string(digits, end);
}

struct PixelRect {
    int x, y, width, height;
};

// A normalised camera rectangle in whole pixels of a target, cut to the target.
PixelRect PixelsOf(Rect normalized, int targetWidth, int targetHeight) {
    // Edges are rounded, not widths, so neighbouring rectangles meet without a gap or an overlap.
    // Halves of a 101 pixel target share the edge at 51 and are 51 and 50 wide.
    const auto at = [](float fraction, int size) {
        return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(size)));
    };
    const int x0 = at(normalized.x, targetWidth), x1 = at(normalized.x + normalized.width, targetWidth);
    const int y0 = at(normalized.y, targetHeight), y1 = at(normalized.y + normalized.height, targetHeight);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle in screen pixels, rounded to whole pixels at its edges.
PixelRect PixelsOf(Rect pixels) {
    // Not cut to a target, unlike the normalised form: the result may reach outside the screen.
    const int x0 = static_cast<int>(std::lround(pixels.x)), x1 = static_cast<int>(std::lround(pixels.x + pixels.width));
    const int y0 = static_cast<int>(std::lround(pixels.y)),
              y1 = static_cast<int>(std::lround(pixels.y + pixels.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a rectangle covers the whole of a target that size.
bool CoversAll(const PixelRect& rect, int width, int height) {
    return rect.x <= 0 && rect.y <= 0 && rect.x + rect.width >= width && rect.y + rect.height >= height;
}

// The part two pixel rectangles share; empty (at the first's corner) when none.
PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.width, b.x + b.width);
    const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.height, b.y + b.height);
    // Spans from 0 to 100 and from 80 to 130 share 20 pixels from 80. With the second starting at
    // 120 the difference is -20 and becomes 0, since glScissor refuses negative sizes.
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Whether a UI quad may change a pixel of `area` (its clip within the frame): one a pixel or more
// outside it, or one whose shader keeps the picture's alpha in a clear picture or colour, changes none.
bool ShowsUiQuad(const UiDrawCommand& command, const GlProgram& program, PictureAlpha alpha, const PixelRect& area) {
    const Rect& r = command.screenRect;
    // The pixel of margin on each side allows for edges that are rounded elsewhere: for an area
    // from 0 to 100, a quad starting at 100.5 is kept and one starting at 101 is not.
    const auto left = static_cast<float>(area.x - 1), right = static_cast<float>(area.x + area.width + 1);
    const auto bottom = static_cast<float>(area.y - 1), top = static_cast<float>(area.y + area.height + 1);
    const bool overlaps = area.width > 0 && area.height > 0 && r.x < right && r.x + r.width > left && r.y < top &&
                          r.y + r.height > bottom;
    if (!overlaps) return false;
    // Only for a shader that keeps the picture's alpha do a clear colour or picture prove that
    // nothing shows; with the others the quad is drawn.
    return !program.keepsAlpha() || (command.color.a > 0.0f && alpha != PictureAlpha::Clear);
}

// The six planes of clip space (-w <= x, y, z <= w) in world space, facing inward.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                // Inside means w + x >= 0 and w - x >= 0, and likewise for y and z. Adding or
                // subtracting a row of the matrix from its last row gives the plane that tests
                // this directly on world positions.
                float* plane = planes_[axis * 2 + side];
                const float sign = side == 0 ? 1.0f : -1.0f;
                for (int column = 0; column < 4; ++column) {
                    plane[column] = viewProjection(3, column) + sign * viewProjection(axis, column);
                }
            }
        }
    }

    // False only when the box lies wholly outside one of the planes.
    [[nodiscard]] bool Intersects(const Bounds& box) const {
        for (const auto& p : planes_) {
            const float distance = p[0] * box.center.x + p[1] * box.center.y + p[2] * box.center.z + p[3];
            // How far the box extends along the plane's normal. The planes are not normalised,
            // which does no harm, because distance and reach scale alike and only the sign counts.
            // For the plane x >= 0, a centre at -3 with extent 2 gives -1 and is dropped; with
            // extent 4 it gives 1 and stays.
            const float reach =
                std::abs(p[0]) * box.extents.x + std::abs(p[1]) * box.extents.y + std::abs(p[2]) * box.extents.z;
            if (distance + reach < 0.0f) return false;
        }
        return true;
    }

private:
    float planes_[6][4];
};

}  // namespace

// Needs a current GL context, since it creates objects at once.
GlRenderer::GlRenderer(ShaderDialect dialect) : shaders_(dialect) {
    glGenBuffers(1, &instanceBuffer_);
    // A mesh's picture tiles past the edges of its uvs (a material's texture scale); the
    // textures themselves clamp, so that sprites and UI pictures keep clean borders.
    glGenSamplers(1, &meshSampler_);
    // A sampler bound to a texture unit overrides the texture's own filter and wrap settings, so
    // one texture can tile on meshes and clamp elsewhere.
    glSamplerParameteri(meshSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(meshSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(meshSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(meshSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    RenderTextureDevice::SetCurrent(this);
}

GlRenderer::~GlRenderer() {
    // Another renderer may have registered itself since; its registration must stay.
    if (RenderTextureDevice::Current() == this) RenderTextureDevice::SetCurrent(nullptr);
    glDeleteSamplers(1, &meshSampler_);
    glDeleteBuffers(1, &instanceBuffer_);
}

std::unique_ptr<RenderTextureStorage> GlRenderer::CreateStorage(int width, int height) {
    // The storage watches life_ weakly, so it can outlive the renderer and still know not to touch
    // GL.
    return std::make_unique<GlRenderTextureStorage>(width, height, life_);
}

// Draws a tiny mesh and triangle with each program in the state combinations the frames use, so
// that the driver prepares its code now and not in the middle of a frame. Leaves the GL state
// neutral and the statistics at zero.
void GlRenderer::WarmUp() {
    // The cache entry keeps the copy alive until a sweep, so the bare pointer holds for the whole
    // warm-up.
    const GlMesh* cube = meshes_.Get(Mesh::Cube());
    instances_.assign(1, Instance{});
    std::memcpy(instances_[0].model, Matrix4x4::identity().m.data(), sizeof(instances_[0].model));
    std::fill(std::begin(instances_[0].color), std::end(instances_[0].color), 1.0f);
    std::copy_n(kUntiled, 4, instances_[0].uvScaleOffset);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), instances_.data(), GL_STREAM_DRAW);
    vertices_ = {Vertex({0, 0, 0}, {}, Color::white()), Vertex({0, 1, 0}, {}, Color::white()),
                 Vertex({1, 1, 0}, {}, Color::white())};
    indices_ = {0, 1, 2};
    itemGeometry_.Upload(vertices_, indices_);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    // The draws need to run, not to be seen: the scissor confines them to one pixel of the window.
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    // A new number makes UseProgram send the uniforms to each program again.
    ++pass_;
    // The states the frames draw in: opaque meshes and items, transparent ones, UI quads
    // blended and opaque.
    struct DrawState {
        bool blend;
        bool depthTest;
        bool meshes;
    };
    constexpr DrawState kStates[] = {
        {false, true, true}, {true, true, true}, {true, false, false}, {false, false, false}};
    // The driver's code for a draw also depends on the picture it samples: the white pixel
    // and a picture of another size differ.
    const auto picture = std::make_shared<const Image>(3, 3, Color::white());
    for (GlProgram* program : shaders_.BuildAll()) {
        UseProgram(*program, Matrix4x4::identity());
        // Looking up the picture may bind it while uploading, so both names are fetched before the
        // loop binds either.
        for (const GLuint texture : {textures_.white(), textures_.ForImage(picture)}) {
            glBindTexture(GL_TEXTURE_2D, texture);
            for (const DrawState& state : kStates) {
                if (state.blend) {
                    glEnable(GL_BLEND);
                } else {
                    glDisable(GL_BLEND);
                }
                if (state.depthTest) {
                    glEnable(GL_DEPTH_TEST);
                } else {
                    glDisable(GL_DEPTH_TEST);
                }
                glDepthMask(state.blend ? GL_FALSE : GL_TRUE);
                // Items are drawn in each state, meshes only in those where a frame draws meshes.
                if (state.meshes && cube != nullptr) {
                    glEnable(GL_CULL_FACE);
                    DrawMeshBatch({cube, program, texture, 0, 1});
                }
                glDisable(GL_CULL_FACE);
                itemGeometry_.Bind();
                DrawItemBatch({program, texture, 0, indices_.size(), Vector2::zero()});
            }
        }
    }
    // The shadows' silhouettes go into render textures, of another pixel format than the screen's.
    if (GlProgram* silhouette = shaders_.Get("Unlit/Color"); silhouette != nullptr && cube != nullptr) {
        const GlRenderTextureStorage target(1, 1, life_);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        // Creating the target bound its own colour texture, so the white one has to be bound
        // again.
        glBindTexture(GL_TEXTURE_2D, textures_.white());
        UseProgram(*silhouette, Matrix4x4::identity());
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        DrawMeshBatch({cube, silhouette, textures_.white(), 0, 1});
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Waits for the GPU, so that the cost falls here and not on the first frame.
    glFinish();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    ReportGlErrors();
    // The warm-up's draws went through the counting methods and must not show in the frame's
    // numbers.
    stats_ = {};
}

void GlRenderer::Render(World& world) {
    // The world in use is put back at the end, so a new early return in between would have to
    // restore it too.
    World* const previous = World::Current();
    World::Use(&world);  // cameras are listed per current world
    stats_ = {};
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    scene_.Gather(world);
    // While the last picture can stay up, new content is rationed. Otherwise the limit is lifted,
    // so that the frame can be completed.
    NewContentAllowance allowance(MayHoldPicture() ? kNewContentBytesPerFrame : NewContentAllowance::kUnlimited);
    // Points to a local object: the gathering methods may use it only until it is set back to null
    // below.
    allowance_ = &allowance;
    // Sets the light as well, which the signatures and UseProgram read later in the frame.
    SetFrameState();
    GatherMeshSources();
    for (Renderable* renderable : scene_.renderables()) renderable->PrepareNewContent(allowance);
    CollectUiCommands();
    UploadUiPictures();
    allowance_ = nullptr;
    // A refusal means that something was left out of the gathered scene, so the frame is not drawn
    // with pieces missing. What was uploaded stays in the caches, and the next try needs less.
    if (allowance.refused()) {
        HoldPicture();
    } else {
        heldFrames_ = 0;
        DrawFrame();
    }
    // Held frames count too. Sweeping comes after drawing because the batches point into the mesh
    // cache; the next frame gathers its pointers anew.
    if (++frames_ % kFramesBetweenSweeps == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }
    World::Use(previous);
}

// There must be a picture on the window to hold, the caller must allow keeping it, and the run of
// held frames is bounded so that loading cannot freeze the view for long.
bool GlRenderer::MayHoldPicture() const { return mayKeepScreen_ && screenShown_ && heldFrames_ < kMostFramesHeld; }

void GlRenderer::HoldPicture() {
    ++heldFrames_;
    // The stored screen signature is left alone: it still describes the picture in the window, and
    // the next drawn frame is compared with it.
    keptScreen_ = true;
    ReportGlErrors();
}

void GlRenderer::DrawFrame() {
    // Set by shadows and texture cameras that really draw. Signatures name textures but do not
    // cover what is in them, so this flag carries that news to later passes.
    texturesRedrawn_ = false;
    passTimer_.Begin(GlPassTimer::kShadows);
    DrawProjectedShadows();
    passTimer_.End(GlPassTimer::kShadows);

    // Cameras that draw into textures first, so that the screen's cameras could show what they drew.
    passTimer_.Begin(GlPassTimer::kTextureCameras);
    for (Camera* camera : scene_.cameras()) {
        if (IsScreenCamera(*camera)) continue;
        // Not null here, nor is its texture, because IsScreenCamera was false.
        const CameraTarget* target = camera->GetComponent<CameraTarget>();
        if (auto* storage = static_cast<GlRenderTextureStorage*>(target->texture()->GpuStorage())) {
            DrawCamera(*camera, storage);
        }
    }
    passTimer_.End(GlPassTimer::kTextureCameras);

    // The window still shows the picture this frame would draw: nothing is drawn or shown.
    const bool compare = mayKeepScreen_ && screenShown_ && !texturesRedrawn_;
    // Worked out even when nothing is compared, since the next frame needs it. It must run before
    // the screen is drawn, because it fills the shared scratch arrays.
    const std::uint64_t screen = ScreenSignature();
    keptScreen_ = compare && screen == screenSignature_;
    screenSignature_ = screen;
    screenShown_ = true;
    if (!keptScreen_) {
        passTimer_.Begin(GlPassTimer::kScreenCameras);
        // Spares a second full clear when the first camera is about to do the same.
        if (!FirstScreenCameraClearsAll()) ClearScreen();
        for (Camera* camera : scene_.cameras()) {
            if (IsScreenCamera(*camera)) DrawCamera(*camera, nullptr);
        }
        passTimer_.End(GlPassTimer::kScreenCameras);
        passTimer_.Begin(GlPassTimer::kUi);
        DrawUi(screenWidth_, screenHeight_);
        passTimer_.End(GlPassTimer::kUi);
    }
    // Passes left out of a kept frame count as 0 ms in the means.
    passTimer_.EndFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ReportGlErrors();
}

// Only the first screen camera with a visible viewport decides: what a later one clears comes too
// late for the first one's surroundings. With no such camera the answer is false and the screen is
// cleared.
bool GlRenderer::FirstScreenCameraClearsAll() const {
    for (const Camera* camera : scene_.cameras()) {
        if (!IsScreenCamera(*camera)) continue;
        const PixelRect viewport = PixelsOf(camera->pixelRect());
        if (viewport.width <= 0 || viewport.height <= 0) continue;  // draws nothing
        return camera->clearFlags() == Camera::ClearFlags::SolidColor &&
               CoversAll(viewport, screenWidth_, screenHeight_);
    }
    return false;
}

void GlRenderer::ClearScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth_, screenHeight_);
    // glClear obeys the scissor and the write masks, so they are opened first.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Where no camera draws, the screen shows the frame's surround (black unless
    // set) rather than last frame's picture: the bars beside a kept frame.
    const Color surround = Screen::frameSurround();
    glClearColor(surround.r, surround.g, surround.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Lets the first camera that would clear depth leave that out.
    screenDepthClear_ = true;
}

void GlRenderer::SetFrameState() {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Colour blends by the source's alpha, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75. A single factor pair would give 0.5, too thin for a texture that is
    // shown later.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    Vector3 direction;
    Color color = Color::white();
    if (const Light* light = scene_.light()) {
        direction = light->direction();
        const float intensity = light->intensity();
        color = light->color();
        // Intensity is folded into the colour, so the shaders need a single uniform; it is not
        // clamped here.
        color = {color.r * intensity, color.g * intensity, color.b * intensity, 1.0f};
    } else {
        // Without a light the scene is lit in white from the default direction.
        direction = RenderSettings::defaultLightRotation() * Vector3::forward();
    }
    // The shaders get the direction towards the light, hence the sign.
    toLight_ = (-direction).normalized();
    lightColor_ = color;
}

GlRenderer::ResolvedMaterial GlRenderer::Resolve(const Material& material) {
    // Cached for one gathering only: the key is an address, and GatherMeshSources empties the
    // table before materials could change or be replaced.
    if (const auto found = resolved_.find(&material); found != resolved_.end()) return found->second;
    const GLuint texture = material.texturePath() ? textures_.ForPath(*material.texturePath()) : textures_.white();
    // A path whose lookup gives the white texture counts as untextured, so the simpler shader
    // variant is chosen.
    const bool textured = texture != textures_.white();
    const ResolvedMaterial resolved{shaders_.Get(material.shaderName(), ShaderVariant{textured, false}),
                                    shaders_.Get(material.shaderName(), ShaderVariant{textured, true}), texture};
    resolved_.emplace(&material, resolved);
    return resolved;
}

// Lists what each mesh renderer needs for drawing, once a frame, for shadows and cameras alike.
// Renderers without triangles or a known shader are left out, as are those whose upload the
// allowance refuses.
void GlRenderer::GatherMeshSources() {
    sources_.clear();
    resolved_.clear();
    for (MeshRenderer* renderer : scene_.meshRenderers()) {
        const std::shared_ptr<const Mesh>& shape = renderer->mesh();
        // HasCopy is true for a null mesh, so the size is never asked of one; Get then returns
        // null and the renderer is passed over.
        if (!meshes_.HasCopy(shape) && !allowance_->Take(GlMeshCache::CopyBytes(*shape))) continue;
        const GlMesh* mesh = meshes_.Get(shape);
        if (mesh == nullptr) continue;
        const Material& material = renderer->sharedMaterial() ? *renderer->sharedMaterial() : DefaultMaterial();
        // The file is not loaded yet, so a fixed amount is charged for it. This comes before
        // Resolve, which would load it.
        if (material.texturePath() && !textures_.HasTexture(*material.texturePath()) &&
            !allowance_->Take(kTextureFileBytes)) {
            continue;
        }
        const ResolvedMaterial resolved = Resolve(material);
        // Flat faces can use the cheaper variant, if the shader has one, because the three corners
        // share one normal.
        GlProgram* program =
            mesh->flatFaces && resolved.flatFacesProgram != nullptr ? resolved.flatFacesProgram : resolved.program;
        if (program == nullptr) continue;
        const Vector2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
        const Vector4 uvScaleOffset(scale.x, scale.y, offset.x, offset.y);
        // Matrix, bounds and colour are copied here, so the passes of a frame agree with each
        // other.
        sources_.push_back({mesh, program, resolved.texture, material.color(), uvScaleOffset,
                            renderer->transform().localToWorldMatrix(), renderer->bounds(),
                            renderer->gameObject().layer(), &renderer->transform()});
    }
}

void GlRenderer::DrawProjectedShadows() {
    shadowQuads_.clear();
    for (ProjectedShadow* shadow : scene_.projectedShadows()) {
        // No target means no casters and no quad; a texture without GPU storage is passed over in
        // the same way.
        if (shadow->target() == nullptr) continue;
        auto* storage = static_cast<GlRenderTextureStorage*>(shadow->texture()->GpuStorage());
        if (storage == nullptr) continue;
        DrawShadowSilhouette(*shadow, *storage);

        // The quad lies flat through the object's position, its texture's rows running along +z.
        const Vector3 centre = shadow->transform().position();
        const float halfWidth = shadow->size().x * 0.5f, halfDepth = shadow->size().y * 0.5f;
        const Color dark(0.0f, 0.0f, 0.0f, shadow->opacity());
        ShadowQuad quad;
        // For a 2 by 4 shadow the corners lie at x -1 and 1 and z -2 and 2 around the centre. The
        // uvs rise with x and z, as in the silhouette's view from above.
        quad.item.positions = {
            centre + Vector3(-halfWidth, 0.0f, -halfDepth), centre + Vector3(-halfWidth, 0.0f, halfDepth),
            centre + Vector3(halfWidth, 0.0f, halfDepth), centre + Vector3(halfWidth, 0.0f, -halfDepth)};
        quad.item.uvs = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        // The quad is black and its alpha is the opacity; the picture's coverage comes from the
        // texture.
        quad.item.colors = {dark, dark, dark, dark};
        quad.item.indices = {0, 1, 2, 0, 2, 3};
        quad.item.shaderName = "Hidden/ProjectedShadow";
        quad.item.layer = shadow->gameObject().layer();
        quad.item.transparent = true;
        quad.texture = storage->colorTexture();
        // Half the softness a tap: the 3 x 3 bilinear taps then spread over about `softness` texels.
        const float step = shadow->softness() * 0.5f;
        // Texels become uv units by dividing by the size: a softness of 4 on a 128 texel side
        // gives 2 / 128 = 0.015625.
        quad.blurStep = {step / static_cast<float>(storage->width()), step / static_cast<float>(storage->height())};
        shadowQuads_.push_back(std::move(quad));
    }
}

// Draws the target object's meshes, with those of its children, seen from above into the shadow's
// texture, unless the texture holds that picture already. Uses the cameras' scratch arrays, which
// the next camera clears again.
void GlRenderer::DrawShadowSilhouette(const ProjectedShadow& shadow, GlRenderTextureStorage& target) {
    const Transform& root = *shadow.target();
    const std::uint32_t mask = shadow.layerMask();
    instances_.clear();
    meshBatches_.clear();
    opaque_.clear();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const MeshSource& source = sources_[i];
        if (!DrawsLayer(mask, source.layer)) continue;
        // IsChildOf walks the hierarchy, so the cheap layer test comes first.
        if (source.transform != &root && !source.transform->IsChildOf(root)) continue;
        // Depth is left at zero, since silhouettes are drawn without a depth test and their order
        // does not show.
        opaque_.push_back({static_cast<int>(i), 0.0f});
    }
    // Brings casters of one mesh side by side. Equal meshes share one GPU copy, so comparing
    // pointers is enough.
    std::sort(opaque_.begin(), opaque_.end(), [this](const MeshInstance& a, const MeshInstance& b) {
        return sources_[static_cast<std::size_t>(a.source)].mesh < sources_[static_cast<std::size_t>(b.source)].mesh;
    });
    GlProgram* program = shaders_.Get("Unlit/Color");
    for (const MeshInstance& caster : opaque_) {
        const MeshSource& source = sources_[static_cast<std::size_t>(caster.source)];
        // Sorted casters A, A, B give a batch from instance 0 with a count of 2 and one from
        // instance 2 with a count of 1. The start is taken before the instance is added.
        if (meshBatches_.empty() || meshBatches_.back().mesh != source.mesh) {
            meshBatches_.push_back({source.mesh, program, textures_.white(), static_cast<int>(instances_.size()), 0});
        }
        ++meshBatches_.back().instanceCount;
        Instance instance;
        std::memcpy(instance.model, source.model.m.data(), sizeof(instance.model));
        instance.color[0] = instance.color[1] = instance.color[2] = 0.0f;
        // Full alpha over a clear background of alpha 0 makes the texture's alpha the coverage.
        instance.color[3] = 1.0f;
        std::copy_n(kUntiled, 4, instance.uvScaleOffset);
        instances_.push_back(instance);
    }

    // Seen from straight above the caught area: world x to the right, world z up the
    // texture, depth downwards from the top of the caught space.
    const Vector3 capture = shadow.transform().position() + shadow.captureOffset();
    const float top = capture.y + shadow.captureHeight();
    // Takes a world point to (x - capture.x, z - capture.z, top - y). A point 1 to the right of
    // the capture centre, 3 along z and 2 below the top becomes (1, 3, 2).
    Matrix4x4 view;
    view(0, 0) = 1.0f;
    view(0, 3) = -capture.x;
    view(1, 1) = 0.0f;
    view(1, 2) = 1.0f;
    view(1, 3) = -capture.z;
    view(2, 1) = -1.0f;
    view(2, 2) = 0.0f;
    view(2, 3) = top;
    const float halfWidth = shadow.size().x * 0.5f, halfDepth = shadow.size().y * 0.5f;
    const Matrix4x4 viewProjection =
        Matrix4x4::Ortho(-halfWidth, halfWidth, -halfDepth, halfDepth, 0.0f, shadow.captureHeight()) * view;

    // A still target under a still shadow casts the silhouette the texture already holds.
    GlPassSignature signature;
    signature.Add(viewProjection.m);
    signature.Add(program);
    for (const MeshBatch& batch : meshBatches_) {
        signature.Add(batch.mesh);
        // An address may be used again after a sweep, so the GL name goes in beside it.
        signature.Add(batch.mesh->vertexArray);
        signature.Add(batch.instanceCount);
    }
    signature.AddAll(instances_);
    // Nothing in GL has been touched yet, so leaving here needs no clean-up.
    if (target.Holds(signature.value())) return;
    // Noted before the return for an empty picture below, because a cleared texture is a valid
    // result too and need not be cleared again next frame.
    target.NoteDrawn(signature.value());
    texturesRedrawn_ = true;

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (program == nullptr || instances_.empty()) return;
    ++pass_;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    // Coverage only: no depth, both sides, no blending.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    UseProgram(*program, viewProjection);
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    for (const MeshBatch& batch : meshBatches_) DrawMeshBatch(batch);
    glBindVertexArray(0);
}

// Draws one camera into a render texture, or to the screen when the texture is null. The contents
// are collected and sorted first; a texture whose signature still matches is then left alone,
// otherwise the target is cleared as the camera asks and the steps are run.
void GlRenderer::DrawCamera(const Camera& camera, GlRenderTextureStorage* texture) {
    const bool toScreen = texture == nullptr;
    const int targetWidth = toScreen ? screenWidth_ : texture->width();
    const int targetHeight = toScreen ? screenHeight_ : texture->height();
    const PixelRect viewport =
        toScreen ? PixelsOf(camera.pixelRect()) : PixelsOf(camera.rect(), targetWidth, targetHeight);
    if (viewport.width <= 0 || viewport.height <= 0) return;
    // A texture's aspect comes from the viewport within it, so a camera that fills only part of
    // the texture is not stretched.
    const Matrix4x4 projection =
        toScreen ? camera.projectionMatrix()
                 : ProjectionFor(camera, static_cast<float>(viewport.width) / static_cast<float>(viewport.height));
    const ViewSetup view{projection * camera.worldToCameraMatrix(), camera.transform().position(),
                         camera.transform().forward(), camera.cullingMask()};

    // The order matters: the step builders read the collected lists, and the signature covers the
    // finished steps.
    CollectCameraContents(camera, view);
    BuildOpaqueSteps(view);
    BuildTransparentSteps(view);
    if (!toScreen) {
        // The texture holds this very picture unless what it shows, or a texture it may show, changed.
        const std::uint64_t signature =
            CameraPassSignature(camera, view.viewProjection, viewport.width, viewport.height);
        // After a redraw earlier in the frame a matching signature proves nothing, since this
        // camera may show the redrawn texture.
        if (!texturesRedrawn_ && texture->Holds(signature)) return;
        texture->NoteDrawn(signature);
        texturesRedrawn_ = true;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, toScreen ? 0 : texture->framebuffer());
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The viewport does not limit glClear, the scissor does: without it this camera would wipe its
    // neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    // Only a clear of the whole screen may claim that the screen's depth is clear.
    const bool wholeScreen = toScreen && CoversAll(viewport, screenWidth_, screenHeight_);
    if (camera.clearFlags() == Camera::ClearFlags::SolidColor) {
        const Color background = camera.backgroundColor();
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (wholeScreen) screenDepthClear_ = true;
    } else if (!steps_.empty() && !(toScreen && screenDepthClear_)) {
        // Only this camera's own draws test against the depth it clears: with none, or with a depth
        // nothing has drawn into since the screen's was cleared, clearing would change nothing.
        glClear(GL_DEPTH_BUFFER_BIT);
        if (wholeScreen) screenDepthClear_ = true;
    }
    // This camera's matrix differs from the last pass's, so the programs must take their uniforms
    // again.
    ++pass_;
    ++stats_.cameras;
    // From here on the depth counts as used. After ClearScreen a depth-only camera can leave its
    // clear out, but a second one behind it has to clear.
    if (toScreen && !steps_.empty()) screenDepthClear_ = false;
    ExecuteSteps(view);
    glDisable(GL_SCISSOR_TEST);
}

// Describes the contents now in the scratch arrays, so it must follow the collecting and building
// for the same camera.
std::uint64_t GlRenderer::CameraPassSignature(const Camera& camera, const Matrix4x4& viewProjection, int viewportWidth,
                                              int viewportHeight) const {
    GlPassSignature signature;
    signature.Add(viewProjection.m);
    signature.Add(viewportWidth);
    signature.Add(viewportHeight);
    signature.Add(camera.clearFlags());
    signature.Add(camera.backgroundColor());
    signature.Add(toLight_);
    signature.Add(lightColor_);
    signature.Add(RenderSettings::ambientLight());
    for (const Step& step : steps_) {
        // Members go in one by one, because a whole struct could bring in padding bytes, which
        // have no fixed value.
        signature.Add(step.isMesh);
        signature.Add(step.transparent);
        signature.Add(step.batch);
    }
    for (const MeshBatch& batch : meshBatches_) {
        signature.Add(batch.mesh);
        signature.Add(batch.mesh->vertexArray);
        signature.Add(batch.program);
        signature.Add(batch.texture);
        signature.Add(batch.firstInstance);
        signature.Add(batch.instanceCount);
    }
    for (const ItemBatch& batch : itemBatches_) {
        signature.Add(batch.program);
        signature.Add(batch.texture);
        signature.Add(batch.firstIndex);
        signature.Add(batch.indexCount);
        signature.Add(batch.blurStep);
    }
    // A picture of an item may change in place (a text drawn again): its revision tells.
    for (const WorldDrawItem& item : items_) {
        signature.Add(item.image.get());
        if (item.image) signature.Add(item.image->revision());
    }
    // Matrices, colours and vertex positions are covered here in full, so a small movement changes
    // the signature.
    signature.AddAll(instances_);
    signature.AddAll(vertices_);
    signature.AddAll(indices_);
    return signature.value();
}

void GlRenderer::CollectCameraContents(const Camera& camera, const ViewSetup& view) {
    // The lists are members to keep their memory from camera to camera, so each has to be emptied
    // here.
    opaque_.clear();
    transparentMeshes_.clear();
    items_.clear();
    sortables_.clear();
    instances_.clear();
    meshBatches_.clear();
    itemBatches_.clear();
    steps_.clear();
    vertices_.clear();
    indices_.clear();

    const Frustum frustum(view.viewProjection);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const MeshSource& source = sources_[i];
        if (!DrawsLayer(view.cullingMask, source.layer) || !frustum.Intersects(source.bounds)) continue;
        // Distance in front of the camera along its view direction, not straight to it, and
        // negative behind it.
        const float depth = Vector3::Dot(source.bounds.center - view.position, view.forward);
        (source.program->transparent() ? transparentMeshes_ : opaque_).push_back({static_cast<int>(i), depth});
    }
    for (Renderable* renderable : scene_.renderables()) renderable->CollectDrawItems(camera, items_);
    // Shadow quads must stay last and in the order of shadowQuads_, as AddItem finds them by
    // index: with five items before them, item 6 is shadow quad 1.
    firstShadowItem_ = items_.size();
    for (const ShadowQuad& quad : shadowQuads_) items_.push_back(quad.item);
}

// The instance belongs to the last batch, so that batch must be pushed first, with its start at
// the current end of the instances. The caller keeps the count.
void GlRenderer::AddMeshInstance(int sourceIndex) {
    const MeshSource& source = sources_[static_cast<std::size_t>(sourceIndex)];
    Instance instance;
    std::memcpy(instance.model, source.model.m.data(), sizeof(instance.model));
    instance.color[0] = source.color.r;
    instance.color[1] = source.color.g;
    instance.color[2] = source.color.b;
    instance.color[3] = source.color.a;
    instance.uvScaleOffset[0] = source.uvScaleOffset.x;
    instance.uvScaleOffset[1] = source.uvScaleOffset.y;
    instance.uvScaleOffset[2] = source.uvScaleOffset.z;
    instance.uvScaleOffset[3] = source.uvScaleOffset.w;
    instances_.push_back(instance);
    // One tiled instance is enough to make the whole batch read scales and offsets; untiled ones
    // beside it carry 1, 1, 0, 0.
    meshBatches_.back().tiled =
        meshBatches_.back().tiled || !std::equal(kUntiled, kUntiled + 4, instance.uvScaleOffset);
}

// Turns the visible opaque meshes into instanced batches, nearest group first, and appends the
// opaque items after them.
void GlRenderer::BuildOpaqueSteps(const ViewSetup& view) {
    // Renderers of one mesh, shader and texture side by side, nearest first within each group.
    std::sort(opaque_.begin(), opaque_.end(), [this](const MeshInstance& a, const MeshInstance& b) {
        const MeshSource& x = sources_[static_cast<std::size_t>(a.source)];
        const MeshSource& y = sources_[static_cast<std::size_t>(b.source)];
        // Depth comes last in the key, so it orders only within a group and never splits one.
        return std::tie(x.mesh, x.program, x.texture, a.depth) < std::tie(y.mesh, y.program, y.texture, b.depth);
    });
    std::vector<Group>& groups = groups_;
    groups.clear();
    for (std::size_t begin = 0; begin < opaque_.size();) {
        const MeshSource& first = sources_[static_cast<std::size_t>(opaque_[begin].source)];
        std::size_t end = begin + 1;
        while (end < opaque_.size()) {
            const MeshSource& next = sources_[static_cast<std::size_t>(opaque_[end].source)];
            if (next.mesh != first.mesh || next.program != first.program || next.texture != first.texture) break;
            ++end;
        }
        // The first of a sorted group is its nearest. With mesh A at depths 2 and 9 and mesh B at
        // 5, A's group comes first and draws both its instances before B.
        groups.push_back({begin, end, opaque_[begin].depth});
        begin = end;
    }
    // Groups front to back too, so that near groups hide the pixels of far ones early.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
    for (const Group& group : groups) {
        const MeshSource& first = sources_[static_cast<std::size_t>(opaque_[group.begin].source)];
        // The instances of a batch must lie in one run, so they are appended right after it.
        meshBatches_.push_back({first.mesh, first.program, first.texture, static_cast<int>(instances_.size()),
                                static_cast<int>(group.end - group.begin)});
        for (std::size_t i = group.begin; i < group.end; ++i) AddMeshInstance(opaque_[i].source);
        steps_.push_back({true, false, static_cast<int>(meshBatches_.size() - 1)});
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const WorldDrawItem& item = items_[i];
        if (!item.transparent && DrawsLayer(view.cullingMask, item.layer) && ValidItem(item)) AddItem(i, false);
    }
}

// Merges transparent meshes and items into one list from back to front. Blending depends on the
// order, so neighbours are batched only where that leaves the order unchanged.
void GlRenderer::BuildTransparentSteps(const ViewSetup& view) {
    for (std::size_t i = 0; i < transparentMeshes_.size(); ++i) {
        // Meshes have no sorting order of their own and take part at 0.
        sortables_.push_back({0, transparentMeshes_[i].depth, true, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const WorldDrawItem& item = items_[i];
        if (!item.transparent || !DrawsLayer(view.cullingMask, item.layer) || !ValidItem(item)) continue;
        Vector3 centre;
        for (const Vector3& position : item.positions) centre = centre + position;
        // The mean of the corners stands for the whole item. ValidItem has passed, so there is at
        // least one position and no division by zero.
        centre = centre * (1.0f / static_cast<float>(item.positions.size()));
        sortables_.push_back(
            {item.sortingOrder, Vector3::Dot(centre - view.position, view.forward), false, static_cast<int>(i)});
    }
    // Higher sorting orders on top; within one order, far before near.
    std::stable_sort(sortables_.begin(), sortables_.end(), [](const Sortable& a, const Sortable& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    for (const Sortable& sortable : sortables_) {
        if (!sortable.isMesh) {
            AddItem(static_cast<std::size_t>(sortable.index), true);
            continue;
        }
        // The index leads to the visible list, whose entry leads to the gathered source.
        const int sourceIndex = transparentMeshes_[static_cast<std::size_t>(sortable.index)].source;
        const MeshSource& source = sources_[static_cast<std::size_t>(sourceIndex)];
        // Neighbours in the sorted order that share mesh, shader and texture still draw as one.
        const bool extendsLast = !steps_.empty() && steps_.back().isMesh && steps_.back().transparent &&
                                 meshBatches_.back().mesh == source.mesh &&
                                 meshBatches_.back().program == source.program &&
                                 meshBatches_.back().texture == source.texture;
        // A sprite sorted between two copies of a mesh ends the batch, as the last step is then no
        // mesh step.
        if (extendsLast) {
            ++meshBatches_.back().instanceCount;
        } else {
            meshBatches_.push_back(
                {source.mesh, source.program, source.texture, static_cast<int>(instances_.size()), 1});
            steps_.push_back({true, true, static_cast<int>(meshBatches_.size() - 1)});
        }
        AddMeshInstance(sourceIndex);
    }
}

bool GlRenderer::ValidItem(const WorldDrawItem& item) {
    const std::size_t count = item.positions.size();
    // Triangles need three indices each, while uvs and colours are either left out or given once a
    // position. Four corners with 0, 1, 2, 0, 2, 3 pass; an index of 4 fails, because it would
    // reach into the next item's vertices.
    bool valid = !item.indices.empty() && item.indices.size() % 3 == 0 &&
                 (item.uvs.empty() || item.uvs.size() == count) && (item.colors.empty() || item.colors.size() == count);
    for (std::size_t i = 0; valid && i < item.indices.size(); ++i) valid = item.indices[i] < count;
    // An item without indices is simply empty and gives no message.
    if (!valid && !item.indices.empty() && !warnedBadItem_) {
        warnedBadItem_ = true;  // a broken producer would repeat it every frame
        Log::Error("Renderer: skipped a world draw item whose indices, uvs or colours do not match its " +
                   std::to_string(count) + " positions");
    }
    return valid;
}

// Appends an item's vertices and indices to the shared arrays and either lengthens the last batch
// or starts a new one. The item must have passed ValidItem.
void GlRenderer::AddItem(std::size_t index, bool transparent) {
    const WorldDrawItem& item = items_[index];
    const ShadowQuad* shadow = index >= firstShadowItem_ ? &shadowQuads_[index - firstShadowItem_] : nullptr;
    const GLuint texture = shadow != nullptr ? shadow->texture : textures_.ForImage(item.image);
    GlProgram* program = shaders_.Get(item.shaderName, texture != textures_.white());
    // Returns before anything is appended, so the arrays and batches stay in step.
    if (program == nullptr) return;
    const Vector2 blurStep = shadow != nullptr ? shadow->blurStep : Vector2::zero();
    const bool extendsLast = !steps_.empty() && !steps_.back().isMesh && steps_.back().transparent == transparent &&
                             itemBatches_.back().program == program && itemBatches_.back().texture == texture;
    if (extendsLast) {
        // Works because indices are only appended: the new ones follow the batch's last one
        // directly.
        itemBatches_.back().indexCount += item.indices.size();
    } else {
        itemBatches_.push_back({program, texture, indices_.size(), item.indices.size(), blurStep});
        steps_.push_back({false, transparent, static_cast<int>(itemBatches_.size() - 1)});
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < item.positions.size(); ++i) {
        vertices_.push_back(Vertex(item.positions[i], item.uvs.empty() ? Vector2::zero() : item.uvs[i],
                                   item.colors.empty() ? Color::white() : item.colors[i]));
    }
    // Indices count from the item's own first vertex and are shifted to the shared array: a second
    // quad at base 4 turns 0, 1, 2, 0, 2, 3 into 4, 5, 6, 4, 6, 7.
    for (const std::uint32_t index : item.indices) indices_.push_back(base + index);
    ++stats_.worldItems;
}

// Uploads the camera's instances and items once, then runs the steps in order, each drawing its
// own range. DrawCamera has bound the target and set the viewport before.
void GlRenderer::ExecuteSteps(const ViewSetup& view) {
    if (steps_.empty()) return;
    if (!instances_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                     GL_STREAM_DRAW);
    }
    if (!indices_.empty()) itemGeometry_.Upload(vertices_, indices_);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces in one plane the later one shows.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from outside
    glCullFace(GL_BACK);
    for (const Step& step : steps_) {
        // Transparent steps still test against the opaque depth but do not write their own, which
        // would hide what is blended after them.
        if (step.transparent) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (step.isMesh) {
            const MeshBatch& batch = meshBatches_[static_cast<std::size_t>(step.batch)];
            glEnable(GL_CULL_FACE);
            UseProgram(*batch.program, view.viewProjection);
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            DrawMeshBatch(batch);
        } else {
            // Sprites, text and particles show from both sides.
            const ItemBatch& batch = itemBatches_[static_cast<std::size_t>(step.batch)];
            glDisable(GL_CULL_FACE);
            UseProgram(*batch.program, view.viewProjection);
            // Belongs to the batch, not to the pass, so it is sent for each one and not left to
            // UseProgram.
            if (batch.program->blurStepLocation() >= 0) {
                glUniform2f(batch.program->blurStepLocation(), batch.blurStep.x, batch.blurStep.y);
            }
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            // A mesh step leaves its own vertex array bound.
            itemGeometry_.Bind();
            DrawItemBatch(batch);
        }
    }
    glBindVertexArray(0);
    // Depth writes must be on again, or the next depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Draws all instances of a batch in one call. The program, the texture and the instance data must
// be in place.
void GlRenderer::DrawMeshBatch(const MeshBatch& batch) {
    glBindVertexArray(batch.mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The draw call has no first instance, so the attribute pointers start at it instead: a batch
    // from instance 3 begins three records into the buffer. They are stored in the mesh's vertex
    // array and so must be set again for each batch.
    const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * sizeof(Instance);
    constexpr GLsizei stride = sizeof(Instance);
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    // A divisor of 1 advances the attribute once an instance instead of once a vertex.
    glVertexAttribDivisor(kColorAttribute, 1);
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = kModelAttribute + column;
        glEnableVertexAttribArray(location);
        // A matrix attribute takes one location a column, and each column is four floats further
        // on.
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
    if (batch.tiled) {
        glEnableVertexAttribArray(kUvScaleOffsetAttribute);
        glVertexAttribPointer(kUvScaleOffsetAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, uvScaleOffset)));
        glVertexAttribDivisor(kUvScaleOffsetAttribute, 1);
    } else {
        // Most meshes show their picture once: nothing to read a vertex.
        glDisableVertexAttribArray(kUvScaleOffsetAttribute);
        glVertexAttrib4fv(kUvScaleOffsetAttribute, kUntiled);
    }
    glBindSampler(0, meshSampler_);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, batch.instanceCount);
    // Items and UI pictures use the same unit and need their textures' own clamping back.
    glBindSampler(0, 0);
    ++stats_.drawCalls;
    // Widened before multiplying, so large batches do not overflow an int: 36 indices and 10
    // instances count as 120 triangles.
    stats_.triangles += static_cast<std::int64_t>(batch.mesh->indexCount / 3) * batch.instanceCount;
    stats_.meshRenderers += batch.instanceCount;
    if (batch.instanceCount > 1) ++stats_.instancedBatches;
}

// Draws a range of the item geometry; the caller has bound the vertex array, program and texture.
void GlRenderer::DrawItemBatch(const ItemBatch& batch) {
    // Set before every such draw: a draw with these arrays enabled may leave their constant values undefined.
    SetConstantAttributes();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(batch.indexCount / 3);
}

// Puts a program in use and sends the shared uniforms the first time it appears in a pass. A
// change of matrix or light without a new pass number would go unnoticed here.
void GlRenderer::UseProgram(GlProgram& program, const Matrix4x4& viewProjection) {
    glUseProgram(program.id());
    if (program.pass() == pass_) return;
    program.SetPass(pass_);
    // Sent as stored, without transposing. Programs that lack one of these uniforms have location
    // -1, which GL ignores.
    glUniformMatrix4fv(program.viewProjectionLocation(), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(program.toLightLocation(), toLight_.x, toLight_.y, toLight_.z);
    glUniform3f(program.lightColorLocation(), lightColor_.r, lightColor_.g, lightColor_.b);
    const Color ambient = RenderSettings::ambientLight();
    glUniform3f(program.ambientLocation(), ambient.r, ambient.g, ambient.b);
}

void GlRenderer::CollectUiCommands() {
    ui_.Clear();
    // Lent only while the layers are collected, since it points to a local object of Render.
    ui_.allowance = allowance_;
    for (UiLayer* layer : scene_.uiLayers()) layer->CollectUi(ui_);
    ui_.allowance = nullptr;
}

// Uploads the UI's new pictures while the frame can still be held; afterwards DrawUi finds them in
// the cache.
void GlRenderer::UploadUiPictures() {
    for (const UiDrawCommand& command : ui_.commands) {
        if (textures_.HasTexture(command.image)) continue;
        // A refusal does not end the loop, so pictures that still fit go up in this frame.
        if (!allowance_->Take(GlTextureCache::UploadBytes(*command.image))) continue;
        (void)textures_.ForImage(command.image);
    }
}

bool GlRenderer::IsScreenCamera(const Camera& camera) const {
    const CameraTarget* target = camera.GetComponent<CameraTarget>();
    // A missing or disabled target, or one without a texture, sends the camera to the screen.
    // DrawFrame relies on this when it uses the texture unchecked.
    return target == nullptr || !target->enabled() || !target->texture();
}

// Goes through the screen cameras as DrawCamera would, but without GL drawing, and hashes the
// result together with the UI commands. It overwrites the scratch arrays, and DrawCamera fills
// them again.
std::uint64_t GlRenderer::ScreenSignature() {
    // AddItem counts world items, so without putting the numbers back they would be counted twice.
    const RenderStats drawnSoFar = stats_;  // collecting is not drawing
    GlPassSignature signature;
    signature.Add(screenWidth_);
    signature.Add(screenHeight_);
    signature.Add(PixelsOf(Screen::frame()));
    signature.Add(Screen::frameSurround());
    for (Camera* camera : scene_.cameras()) {
        if (!IsScreenCamera(*camera)) continue;
        const PixelRect viewport = PixelsOf(camera->pixelRect());
        // Added before the empty ones are left out, so a camera that shrinks to nothing still
        // changes the signature.
        signature.Add(viewport);
        if (viewport.width <= 0 || viewport.height <= 0) continue;
        const ViewSetup view{camera->projectionMatrix() * camera->worldToCameraMatrix(), camera->transform().position(),
                             camera->transform().forward(), camera->cullingMask()};
        CollectCameraContents(*camera, view);
        BuildOpaqueSteps(view);
        BuildTransparentSteps(view);
        signature.Add(CameraPassSignature(*camera, view.viewProjection, viewport.width, viewport.height));
    }
    for (const UiDrawCommand& command : ui_.commands) {
        signature.Add(command.screenRect);
        signature.Add(command.uv);
        signature.Add(command.color);
        signature.Add(command.image.get());
        // A picture changed in place keeps its address, so its revision goes in as well.
        if (command.image) signature.Add(command.image->revision());
        // The characters themselves, since the object that holds them is not a plain value.
        signature.AddBytes(command.shaderName.data(), command.shaderName.size());
        signature.Add(command.clip);
    }
    stats_ = drawnSoFar;
    return signature.value();
}

// The UI collected by CollectUiCommands, over the cameras' picture. A quad that
// covers what is behind it wholly (an opaque picture in an opaque colour) is
// drawn without blending, which spares the software renderer reading the
// pixels behind it; quads that change no pixel are left out.
void GlRenderer::DrawUi(int screenWidth, int screenHeight) {
    // The cameras' scratch arrays are used from here on, so the screen cameras must be finished.
    if (ui_.commands.empty()) return;

    vertices_.clear();
    indices_.clear();
    itemBatches_.clear();
    uiClips_.clear();
    // Nothing of the interface reaches into the bars beside the screen's frame.
    const PixelRect frame = PixelsOf(Screen::frame());
    for (const UiDrawCommand& command : ui_.commands) {
        const Rect& r = command.screenRect;
        // Written as a negation so that a NaN size is dropped along with zero and negative ones.
        if (!(r.width > 0.0f) || !(r.height > 0.0f)) continue;
        PictureAlpha alpha = PictureAlpha::Opaque;
        const GLuint texture = textures_.ForImage(command.image, &alpha);
        GlProgram* program = shaders_.Get(command.shaderName, texture != textures_.white());
        if (program == nullptr) continue;
        // A clip without width means no clip. It becomes an empty Rect, so that unclipped commands
        // compare equal and can share a batch.
        const Rect clip = command.clip.width > 0.0f ? command.clip : Rect{};
        const PixelRect area = clip.width > 0.0f ? Overlap(PixelsOf(clip), frame) : frame;
        if (!ShowsUiQuad(command, *program, alpha, area)) continue;
        // Only a fully opaque picture in an opaque colour, with a shader that keeps their alpha,
        // may overwrite what lies behind.
        const bool blend = !program->keepsAlpha() || command.color.a < 1.0f || alpha != PictureAlpha::Opaque;
        const bool extendsLast = !itemBatches_.empty() && itemBatches_.back().program == program &&
                                 itemBatches_.back().texture == texture && uiClips_.back() == clip &&
                                 itemBatches_.back().blend == blend &&
                                 itemBatches_.back().holeCenter == command.holeCenter &&
                                 itemBatches_.back().holeRadius == command.holeRadius;
        // Commands are compared with the last batch only, so later quads still cover earlier ones.
        if (extendsLast) {
            itemBatches_.back().indexCount += 6;
        } else {
            itemBatches_.push_back(
                {program, texture, indices_.size(), 6, Vector2::zero(), command.holeCenter, command.holeRadius, blend});
            // Runs parallel to the batches: one clip for each, at the same index.
            uiClips_.push_back(clip);
        }
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const Rect& uv = command.uv;
        // Corners go bottom left, top left, top right, bottom right, and the indices below split
        // the quad along the diagonal from the first to the third.
        vertices_.push_back(Vertex({r.x, r.y, 0.0f}, {uv.x, uv.y}, command.color));
        vertices_.push_back(Vertex({r.x, r.y + r.height, 0.0f}, {uv.x, uv.y + uv.height}, command.color));
        vertices_.push_back(
            Vertex({r.x + r.width, r.y + r.height, 0.0f}, {uv.x + uv.width, uv.y + uv.height}, command.color));
        vertices_.push_back(Vertex({r.x + r.width, r.y, 0.0f}, {uv.x + uv.width, uv.y}, command.color));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ++stats_.uiCommands;
    }
    // Leaves before any GL state is touched.
    if (indices_.empty()) return;

    // The UI may use programs that a camera used too, and they must take the screen matrix now.
    ++pass_;
    // One unit is one pixel, with y up from the bottom: on a 1920 wide screen x = 960 lands at 0,
    // the middle of clip space.
    const Matrix4x4 screenSpace =
        Matrix4x4::Ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight), -1.0f, 1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    uiGeometry_.Upload(vertices_, indices_);
    glEnable(GL_SCISSOR_TEST);
    for (std::size_t i = 0; i < itemBatches_.size(); ++i) {
        const Rect& clip = uiClips_[i];
        // The same area as in the loop above, so quads judged invisible there would have been cut
        // here as well.
        const PixelRect area = clip.width > 0.0f ? Overlap(PixelsOf(clip), frame) : frame;
        glScissor(area.x, area.y, area.width, area.height);
        const ItemBatch& batch = itemBatches_[i];
        if (batch.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        UseProgram(*batch.program, screenSpace);
        // Belongs to the command, not to the pass; batches are split where it differs, so one
        // value fits all quads of a batch.
        if (batch.program->holeCenterLocation() >= 0) {
            glUniform4f(batch.program->holeCenterLocation(), batch.holeCenter.x, batch.holeCenter.y, 0.0f, 0.0f);
            glUniform1f(batch.program->holeRadiusLocation(), batch.holeRadius);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        DrawItemBatch(itemBatches_[i]);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Back on for the next frame's depth clear.
    glDepthMask(GL_TRUE);
}

void GlRenderer::ReportGlErrors() {
    // GL can hold several error flags and returns one a call, so it is asked until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        // Each kind once: a mistake in the drawing code repeats every frame.
        if (reportedGlErrors_.insert(error).second) {
            // The frame counter rises only at the end of Render, so the first frame, with the
            // counter at 0, is reported as 1.
            Log::Error("Renderer: OpenGL error 0x" + HexText(error) + " in frame " + std::to_string(frames_ + 1));
        }
    }
}

// Reads back the picture last drawn. There is none before the first Render has set a size.
std::optional<Image> GlRenderer::ReadScreen() {
    if (screenWidth_ <= 0 || screenHeight_ <= 0) return std::nullopt;
    Image image(screenWidth_, screenHeight_);
    std::vector<std::uint8_t> bottomUp(image.pixels().size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The back buffer's contents are undefined once it has been swapped, so the read belongs
    // between drawing and showing.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth_, screenHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const auto rowBytes = static_cast<std::size_t>(screenWidth_) * 4;
    auto& pixels = image.pixels();
    // GL gives the bottom row first, so the rows are copied in reverse: on a 720 high screen image
    // row 0 comes from row 719.
    for (int row = 0; row < screenHeight_; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(screenHeight_ - 1 - row) * rowBytes, rowBytes);
    }
    // The window's own alpha says nothing about the picture: what was shown was opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    image.Touch();
    return image;
}

}  // namespace engine
