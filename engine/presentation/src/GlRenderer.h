#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "GlApi.h"
#include "GlDynamicGeometry.h"
#include "GlMeshCache.h"
#include "GlPassTimer.h"
#include "GlShaderLibrary.h"
#include "GlTextureCache.h"
#include "RenderScene.h"
#include "RenderTextureStorage.h"
#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/NewContentAllowance.h"
#include "engine/RenderBackend.h"
#include "engine/UiDrawCommand.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"
#include "engine/WorldDrawItem.h"

namespace engine {

class Camera;
class GlRenderTextureStorage;
class Material;
class ProjectedShadow;
class Transform;

// The OpenGL back end. Needs a current OpenGL 3.3 core (or ES 3.0) context for
// its whole life; it is the render texture device while it lives.
//
// Per camera: opaque mesh renderers front to back, grouped so that renderers
// sharing mesh, shader and texture are one instanced draw (each instance has
// its own model matrix and material colour); opaque draw items; then the
// transparent renderers and items back to front (higher sorting order later).
// After the cameras, the UI layers' quads in screen pixels.
class GlRenderer final : public RenderBackend, public RenderTextureDevice {
public:
    explicit GlRenderer(ShaderDialect dialect);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    [[nodiscard]] bool drawsPixels() const override { return true; }
    void Render(World& world) override;
    [[nodiscard]] std::optional<Image> ReadScreen() override;
    [[nodiscard]] const RenderStats& stats() const override { return stats_; }
    void SetMayKeepScreen(bool mayKeep) override { mayKeepScreen_ = mayKeep; }
    [[nodiscard]] bool keptScreen() const override { return keptScreen_; }
    void EnablePassTiming() override { passTimer_.Enable(); }
    [[nodiscard]] std::string PassTimesLine() const override { return passTimer_.Line(); }
    [[nodiscard]] std::unique_ptr<RenderTextureStorage> CreateStorage(int width, int height) override;
    // Builds every built-in shader and draws with each once, opaque and blended,
    // into one pixel of the screen: the driver makes its code for a shader and
    // draw state at the first draw (tens of milliseconds under a software
    // renderer), which is then done before the first frame rather than in it.
    void WarmUp();

private:
    struct ResolvedMaterial {
        GlProgram* program;
        GlProgram* flatFacesProgram;  // for meshes whose triangles are flat: the same look, lit per vertex
        GLuint texture;
    };
    // A mesh renderer as this frame draws it.
    struct MeshSource {
        const GlMesh* mesh;
        GlProgram* program;
        GLuint texture;
        Color color;
        Vector4 uvScaleOffset;  // the material's texture scale (x, y) and offset (z, w)
        Matrix4x4 model;
        Bounds bounds;
        int layer;
        const Transform* transform;
    };
    // One mesh renderer seen by the current camera.
    struct MeshInstance {
        int source;
        float depth;
    };
    struct Instance {
        float model[16];
        float color[4];
        float uvScaleOffset[4];
    };
    struct MeshBatch {
        const GlMesh* mesh;
        GlProgram* program;
        GLuint texture;
        int firstInstance;
        int instanceCount;
        bool tiled = false;  // an instance places its picture with a texture scale or offset
    };
    struct ItemBatch {
        GlProgram* program;
        GLuint texture;
        std::size_t firstIndex;
        std::size_t indexCount;
        Vector2 blurStep;      // for the projected shadow's shader
        Vector2 holeCenter{};  // for the guide overlay's shader (UI batches)
        float holeRadius = 0.0f;
        bool blend = true;  // UI batches: false where the quads cover what is behind them wholly
    };
    // A projected shadow's quad as this frame draws it, over its render texture.
    struct ShadowQuad {
        WorldDrawItem item;
        GLuint texture;
        Vector2 blurStep;
    };
    // One entry of a camera's draw order: a mesh batch, or an item batch (a UI batch in the UI pass).
    struct Step {
        bool isMesh;
        bool transparent;
        int batch;
    };
    // Neighbouring opaque instances that draw as one: [begin, end) of the sorted instances.
    struct Group {
        std::size_t begin, end;
        float nearest;
    };
    // A transparent mesh instance or draw item waiting for the back-to-front sort.
    struct Sortable {
        int sortingOrder;
        float depth;
        bool isMesh;
        int index;  // into the camera's mesh instances or items
    };
    struct ViewSetup {
        Matrix4x4 viewProjection;
        Vector3 position;
        Vector3 forward;
        std::uint32_t cullingMask;
    };
    // New content a drawn frame may take on (NewContentAllowance); what a texture file is reckoned at
    // before it is read. About three milliseconds of copying under a software renderer.
    static constexpr std::size_t kNewContentBytesPerFrame = 1u << 20;
    static constexpr std::size_t kTextureFileBytes = 1u << 20;
    // However much is new, the picture is held for no more frames than these in a row.
    static constexpr int kMostFramesHeld = 20;

    // Whether this frame may keep the window on the last picture while its new content is made.
    [[nodiscard]] bool MayHoldPicture() const;
    // The frame lacked content: it draws nothing and the window keeps the last picture.
    void HoldPicture();
    void DrawFrame();
    void SetFrameState();
    // The mesh renderers to draw; one whose mesh or texture would take more than the allowance waits.
    void GatherMeshSources();
    // Renders each projected shadow's silhouette into its texture and makes its quad.
    void DrawProjectedShadows();
    void DrawShadowSilhouette(const ProjectedShadow& shadow, GlRenderTextureStorage& target);
    [[nodiscard]] ResolvedMaterial Resolve(const Material& material);
    // Into `texture` when given, else onto the screen.
    void DrawCamera(const Camera& camera, GlRenderTextureStorage* texture);
    [[nodiscard]] bool IsScreenCamera(const Camera& camera) const;
    // Everything the screen's cameras and the UI would draw this frame (GlPassSignature).
    [[nodiscard]] std::uint64_t ScreenSignature();
    void CollectUiCommands();
    // Copies the collected quads' new pictures to the GPU, as far as the allowance goes.
    void UploadUiPictures();
    void ClearScreen();
    // The first screen camera that draws fills the whole screen with its background, depth
    // included: the screen's own clear would be painted over at once.
    [[nodiscard]] bool FirstScreenCameraClearsAll() const;
    // What a camera's pass draws as collected, with its view and light (GlPassSignature).
    [[nodiscard]] std::uint64_t CameraPassSignature(const Camera& camera, const Matrix4x4& viewProjection,
                                                    int viewportWidth, int viewportHeight) const;
    void CollectCameraContents(const Camera& camera, const ViewSetup& view);
    void BuildOpaqueSteps(const ViewSetup& view);
    void BuildTransparentSteps(const ViewSetup& view);
    // Appends the geometry of items_[index], into the last item batch when it has the same shader and texture.
    void AddItem(std::size_t index, bool transparent);
    void AddMeshInstance(int source);
    void ExecuteSteps(const ViewSetup& view);
    void DrawMeshBatch(const MeshBatch& batch);
    void DrawItemBatch(const ItemBatch& batch);
    void UseProgram(GlProgram& program, const Matrix4x4& viewProjection);
    void DrawUi(int screenWidth, int screenHeight);
    // Logs the OpenGL errors the frame raised, each kind once.
    void ReportGlErrors();
    // Indices, uvs and colours fit the positions; the first bad item is logged.
    [[nodiscard]] bool ValidItem(const WorldDrawItem& item);

    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);  // render textures watch it
    GlShaderLibrary shaders_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlDynamicGeometry itemGeometry_;
    GlDynamicGeometry uiGeometry_;
    GLuint instanceBuffer_ = 0;
    GLuint meshSampler_ = 0;  // repeats: a mesh's picture tiles with its material's texture scale
    RenderStats stats_;
    GlPassTimer passTimer_;
    RenderScene scene_;
    std::uint64_t pass_ = 0;  // one per camera and one for the UI: when programs need their uniforms again
    std::uint64_t frames_ = 0;
    Vector3 toLight_;
    Color lightColor_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool warnedBadItem_ = false;
    std::set<GLenum> reportedGlErrors_;

    // Per frame and per camera; kept to spare the allocations.
    std::unordered_map<const Material*, ResolvedMaterial> resolved_;
    std::vector<MeshSource> sources_;
    std::vector<MeshInstance> opaque_;
    std::vector<MeshInstance> transparentMeshes_;
    std::vector<Group> groups_;
    std::vector<WorldDrawItem> items_;
    std::vector<ShadowQuad> shadowQuads_;  // this frame's; items_ ends with their items
    std::size_t firstShadowItem_ = 0;      // where in items_ they begin
    // A texture was drawn this frame: a texture pass that may show it is not skipped.
    bool texturesRedrawn_ = false;
    // The screen: what the last shown frame drew (its signature), and whether this one kept it.
    bool mayKeepScreen_ = false;
    bool keptScreen_ = false;
    bool screenShown_ = false;
    int heldFrames_ = 0;                        // frames in a row that kept the last picture for new content
    NewContentAllowance* allowance_ = nullptr;  // the current frame's, while it gathers
    // Nothing has drawn into the screen's depth since it was last cleared whole.
    bool screenDepthClear_ = false;
    std::uint64_t screenSignature_ = 0;
    std::vector<Sortable> sortables_;
    std::vector<Instance> instances_;
    std::vector<MeshBatch> meshBatches_;
    std::vector<ItemBatch> itemBatches_;
    std::vector<Step> steps_;
    std::vector<GlVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    UiDrawList ui_;
    std::vector<Rect> uiClips_;  // the clip of each UI batch
};

}  // namespace engine
