#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RenderWindowFixture.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// The gift models of the shipped content as the player sees them: hidden in the
// voxel model while it is cut, risen in front of the cutting camera for the
// reveal, and standing on a booth in front of the main camera. Each picture is
// compared with the same view without the gift. With GIFTCARVER_GIFT_PICTURES
// set to a folder, the pictures are kept there to look at, with a close-up of
// each booth, two moments of each clip and each gift half cut free.
constexpr std::string_view kGiftFolder = "Prefabs/SpliteController/SpliteAward";
constexpr float kBoothHeightMin = 0.6f;  // the shortest gift still reads on a booth
constexpr float kBoothHeightMax = 1.35f;
constexpr float kBoothWidthMax = 1.4f;  // booths stand 2 units apart
// The first booth of a row: the template's plate lowered 0.77 (the booth manager's placement).
constexpr float kFirstRowDrop = 0.77f;
const Vector3 kGiftAbovePlate{0, 0.6f, 0};

const Json* Child(const Json& node, std::string_view name) {
    if (const auto children = node.find("children"); children != node.end()) {
        for (const Json& child : *children) {
            if (child.value("name", "") == name) return &child;
        }
    }
    return nullptr;
}

const Json* SceneObject(const Json& scene, std::string_view root, std::string_view child = {}) {
    for (const Json& object : scene) {
        if (object.value("name", "") != root) continue;
        return child.empty() ? &object : Child(object, child);
    }
    return nullptr;
}

Vector3 Placement(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() ? ReadJson<Vector3>(*found).value_or(Vector3::zero()) : Vector3::zero();
}

const Json* Component(const Json& object, std::string_view type) {
    if (const auto components = object.find("components"); components != object.end()) {
        for (const Json& component : *components) {
            if (component.value("type", "") == type) return &component;
        }
    }
    return nullptr;
}

Vector3 VectorAt(const Json& object, const char* key) {
    const Json& v = object.at(key);
    return {v.at("x").get<float>(), v.at("y").get<float>(), v.at("z").get<float>()};
}

// Where the camera move leaves a property of the gift camera: the last key of its curve.
float CameraMoveEnd(const Json& clip, const std::string& property) {
    for (const Json& curve : clip.at("curves")) {
        if (curve.value("path", "") == "giftCamera" && curve.value("property", "") == property) {
            return curve.at("keys").back().at(1).get<float>();
        }
    }
    ADD_FAILURE() << "the camera move has no curve for " << property;
    return 0;
}

struct PixelBox {
    int left = 0, right = -1, bottom = 0, top = -1;  // screen pixels, origin at the bottom left
    int count = 0;
    [[nodiscard]] int width() const { return right - left + 1; }
    [[nodiscard]] int height() const { return top - bottom + 1; }
};

// The pixels where `with` differs from `without`.
PixelBox Difference(const Image& with, const Image& without) {
    PixelBox box;
    box.left = with.width();
    box.bottom = with.height();
    for (int row = 0; row < with.height(); ++row) {
        for (int x = 0; x < with.width(); ++x) {
            const Color a = with.GetPixel(x, row), b = without.GetPixel(x, row);
            const float change = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (change < 0.06f) continue;
            const int y = with.height() - 1 - row;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
            ++box.count;
        }
    }
    return box;
}

// The voxel model of the cutting game with the shipped layout, its meshes and the
// material of model `index`, under `parent` at the model's scale; one list of cubes a layer.
std::vector<std::vector<GameObject*>> BuildVoxelModel(World& world, Transform& parent, const Json& table, int index) {
    const auto layout = Resources::Load<Json>("Configs/SpliteModelPositionJson/Splite_0");
    std::vector<std::vector<GameObject*>> layers;
    if (!layout) {
        ADD_FAILURE() << "no voxel layout";
        return layers;
    }
    GameObject& model = world.CreateGameObject("Splite_" + std::to_string(index), &parent);
    model.transform().SetLocalScale(Vector3::one() * table.at(index).at("Scale").get<float>());
    const std::string material =
        "Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_" + std::to_string(index);
    for (const Json& cube : layout->at("data")) {
        const int layer = cube.at("layer").get<int>();
        if (layer >= static_cast<int>(layers.size())) layers.resize(static_cast<std::size_t>(layer) + 1);
        GameObject& object = world.CreateGameObject("Cube", &model.transform());
        object.transform().SetLocalPosition(VectorAt(cube, "brickPos"));
        object.transform().SetLocalEulerAngles(VectorAt(cube, "brickQua"));
        object.transform().SetLocalScale(VectorAt(cube, "brickScale"));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMeshPath("Prefabs/SpliteController/SpliteModelMesh/Splite_0/mesh" +
                             std::to_string(cube.at("meshID").get<int>()));
        renderer.SetMaterialPath(material);
        layers[static_cast<std::size_t>(layer)].push_back(&object);
    }
    return layers;
}

// The model with the least Scale: the one a gift must hide in.
int SmallestModel(const Json& table) {
    int smallest = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table.at(i).at("Scale").get<float>() < table.at(smallest).at("Scale").get<float>()) {
            smallest = static_cast<int>(i);
        }
    }
    return smallest;
}

class GiftModelsRenderTest : public rendertest::RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        previousRoot_ = Resources::Root();
        Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
        if (const char* folder = std::getenv("GIFTCARVER_GIFT_PICTURES"); folder != nullptr && *folder != '\0') {
            pictures_ = folder;
            std::filesystem::create_directories(*pictures_);
        }
        GameObject& light = world().CreateGameObject("Directional Light");
        light.transform().SetEulerAngles({50, -30, 0});
        light.AddComponent<Light>().SetColor(Color(1.0f, 0.953f, 0.871f, 1));
        light.GetComponent<Light>()->SetIntensity(1.05f);
    }
    void TearDown() override {
        if (previousRoot_) Resources::SetRoot(*previousRoot_);
        RenderWindowTest::TearDown();
    }

    // A copy of the gift, held still at the first frame of its clip.
    GameObject& PlaceGift(const Template& gift, Transform& parent, Vector3 position, Vector3 euler) {
        GameObject& copy = gift.Instantiate(world(), &parent);
        copy.transform().SetLocalPosition(position);
        copy.transform().SetLocalEulerAngles(euler);
        if (auto* animation = copy.GetComponent<Animation>()) {
            animation->SetPlayAutomatically(false);  // the pictures show the gift with and without it
            animation->StopAtFirstFrame();
        }
        return copy;
    }

    // What the gift changes in `view` (taken without it once); the picture kept under `name` when asked for.
    PixelBox Shoot(GameObject& gift, const std::string& view, const std::string& name) {
        if (baselines_.count(view) == 0) {
            gift.SetActive(false);
            baselines_.emplace(view, Frame());
            gift.SetActive(true);
        }
        const Image with = Frame();
        if (pictures_) with.SavePng(*pictures_ / (name + ".png"));
        return Difference(with, baselines_.at(view));
    }

    // The shipped gifts, their placements and the main scene; false (with a failure) when one is missing.
    bool LoadShipped() {
        gifts_ = Resources::LoadAll<Template>(kGiftFolder);
        placements_ = Resources::Load<Json>("Configs/_giftTest");
        scene_ = Resources::Load<Json>("Scenes/Main");
        if (!placements_ || !scene_) {
            ADD_FAILURE() << "the gift placements or the main scene are missing";
            return false;
        }
        EXPECT_EQ(gifts_.size(), placements_->at("allGiftInfo").size());
        return !gifts_.empty() && gifts_.size() == placements_->at("allGiftInfo").size();
    }

    // The cutting view: the gift camera where the camera move leaves it, looking at the cutting area.
    Camera* AddCuttingCamera() {
        const auto cameraMove = Resources::Load<Json>("Animations/Scene/CameraMove");
        const Json* giftCamera = SceneObject(*scene_, "allCamera", "giftCamera");
        if (!cameraMove || giftCamera == nullptr || Component(*giftCamera, "Camera") == nullptr) {
            ADD_FAILURE() << "no gift camera or camera move";
            return nullptr;
        }
        const Vector3 end{CameraMoveEnd(*cameraMove, "localPosition.x"), CameraMoveEnd(*cameraMove, "localPosition.y"),
                          CameraMoveEnd(*cameraMove, "localPosition.z")};
        Camera& camera = AddCamera(end, Placement(*giftCamera, "rotation"), kSky);
        camera.SetFieldOfView(Component(*giftCamera, "Camera")->value("fieldOfView", 60.0f));
        return &camera;
    }

    // "SpliteObject" or "SpliteAward": they stand at the cutting area's origin.
    Transform& AddCuttingAreaChild(const char* name) {
        GameObject& child = world().CreateGameObject(name);
        if (const Json* area = SceneObject(*scene_, "CuttingArea"))
            child.transform().SetPosition(Placement(*area, "position"));
        return child.transform();
    }

    [[nodiscard]] const Json& GiftPlacement(std::size_t gift) const { return placements_->at("allGiftInfo").at(gift); }
    [[nodiscard]] std::string PictureName(std::size_t gift) const {
        return std::to_string(100 + gift).substr(1) + "_" + gifts_[gift]->name();
    }

    static constexpr Color kSky{0.56f, 0.82f, 0.92f, 1};
    std::optional<std::filesystem::path> previousRoot_;
    std::optional<std::filesystem::path> pictures_;
    std::vector<std::shared_ptr<const Template>> gifts_;
    std::shared_ptr<const Json> placements_;
    std::shared_ptr<const Json> scene_;
    std::map<std::string, Image> baselines_;  // each view without a gift
};

TEST_F(GiftModelsRenderTest, EveryGiftShowsAtItsRevealAndStandsWithinItsBooth) {
    ASSERT_TRUE(LoadShipped());
    const auto booth = Resources::Load<Template>("Prefabs/3DGameObject/MainPlane");
    ASSERT_NE(booth, nullptr);
    Camera* cuttingCamera = AddCuttingCamera();
    ASSERT_NE(cuttingCamera, nullptr);
    Camera& cutting = *cuttingCamera;
    Transform& award = AddCuttingAreaChild("SpliteAward");

    // The display: the main camera and one booth of the first row.
    const Json* mainCameraObject = SceneObject(*scene_, "allCamera", "Main Camera");
    const Json* firstRow = SceneObject(*scene_, "ShowToEarnMoney", "AllPlane");
    ASSERT_TRUE(mainCameraObject && firstRow && Child(*firstRow, "plane1"));
    const Json& mainCameraSettings = *Component(*mainCameraObject, "Camera");
    Camera& display =
        AddCamera(Placement(*mainCameraObject, "position"), Placement(*mainCameraObject, "rotation"), kSky);
    display.SetOrthographic(true);
    display.SetOrthographicSize(mainCameraSettings.value("orthographicSize", 5.6f));
    GameObject& boothObject = booth->Instantiate(world());
    boothObject.transform().SetPosition(Placement(*Child(*firstRow, "plane1"), "position") +
                                        Vector3(2, 0, 0));  // in the middle of the screen
    Transform* plate = boothObject.transform().Find("plane");
    ASSERT_NE(plate, nullptr);
    plate->SetLocalPosition(plate->localPosition() - Vector3(0, kFirstRowDrop, 0));
    Camera& closeUp = AddCamera({}, Placement(*mainCameraObject, "rotation"), kSky);
    closeUp.SetFieldOfView(24);

    for (std::size_t i = 0; i < gifts_.size(); ++i) {
        const Template& gift = *gifts_[i];
        const Json& info = GiftPlacement(i);
        const std::string name = PictureName(i);
        SCOPED_TRACE(name);
        ASSERT_EQ(gift.name(), info.at("name").get<std::string>()) << "template " << i << " is gift " << i;

        display.gameObject().SetActive(false);
        closeUp.gameObject().SetActive(false);
        cutting.gameObject().SetActive(true);
        GameObject& risen =
            PlaceGift(gift, award, VectorAt(info, "afterCuttingShowPos"), VectorAt(info, "giftEularAngle"));
        const PixelBox reveal = Shoot(risen, "reveal", name + "_reveal");
        risen.SetActive(false);
        GameObject::Destroy(risen);
        const int width = Screen::width(), height = Screen::height();
        EXPECT_GT(reveal.left, width / 50) << "the risen gift is cut off at the left";
        EXPECT_LT(reveal.right, width - width / 50) << "the risen gift is cut off at the right";
        EXPECT_LT(reveal.top, height - height / 50) << "the risen gift is cut off at the top";
        EXPECT_GT(reveal.width(), width / 4) << "the risen gift is too small to read";
        EXPECT_GT(reveal.height(), height / 8) << "the risen gift is too small to read";

        cutting.gameObject().SetActive(false);
        display.gameObject().SetActive(true);
        GameObject& shown = PlaceGift(gift, boothObject.transform(), plate->localPosition() + kGiftAbovePlate,
                                      VectorAt(info, "lastAngle"));
        const PixelBox onBooth = Shoot(shown, "booth", name + "_booth");
        const float pixelsPerUnit = static_cast<float>(height) / (2.0f * display.orthographicSize());
        EXPECT_GE(onBooth.height() / pixelsPerUnit, kBoothHeightMin);
        EXPECT_LE(onBooth.height() / pixelsPerUnit, kBoothHeightMax);
        EXPECT_LE(onBooth.width() / pixelsPerUnit, kBoothWidthMax);
        const Vector3 plateOnScreen = display.WorldToScreenPoint(plate->position());
        EXPECT_NEAR((onBooth.left + onBooth.right) / 2.0f, plateOnScreen.x, 0.35f * pixelsPerUnit)
            << "the gift stands in the middle of its plate";

        if (pictures_) {
            display.gameObject().SetActive(false);
            closeUp.gameObject().SetActive(true);
            const Vector3 centre = shown.transform().position() + Vector3(0, -0.05f, 0);
            closeUp.transform().SetPosition(centre - closeUp.transform().forward() * 4.6f);
            Shoot(shown, name + "_closeup", name + "_closeup");
            if (auto* animation = shown.GetComponent<Animation>();
                animation != nullptr && animation->clip() != nullptr) {
                for (const float share : {0.15f, 0.4f}) {
                    animation->Play();
                    animation->GetState()->SetTime(share * animation->clip()->length());
                    animation->Sample();
                    animation->Stop();
                    Shoot(shown, name + "_closeup", name + "_moving" + std::to_string(static_cast<int>(share * 100)));
                }
            }
        }
        shown.SetActive(false);
        GameObject::Destroy(shown);
    }
}

// Seen through the seams of the voxel model, a gift may tint a few of its pixels.
constexpr float kSeamShare = 0.02f;

void SetLayersActive(const std::vector<std::vector<GameObject*>>& layers, std::size_t from, bool active) {
    for (std::size_t layer = from; layer < layers.size(); ++layer) {
        for (GameObject* cube : layers[layer]) cube->SetActive(active);
    }
}

TEST_F(GiftModelsRenderTest, EveryGiftHidesInTheSmallestModelUntilItsLayersAreCut) {
    ASSERT_TRUE(LoadShipped());
    const auto models = Resources::Load<Json>("Configs/SpliteModelJson");
    ASSERT_NE(models, nullptr);
    ASSERT_NE(AddCuttingCamera(), nullptr);
    Transform& award = AddCuttingAreaChild("SpliteAward");
    const auto layers = BuildVoxelModel(world(), AddCuttingAreaChild("SpliteObject"), *models, SmallestModel(*models));
    ASSERT_GE(layers.size(), 3u);

    for (std::size_t i = 0; i < gifts_.size(); ++i) {
        SCOPED_TRACE(PictureName(i));
        GameObject& gift = PlaceGift(*gifts_[i], award, VectorAt(GiftPlacement(i), "cuttingPos"),
                                     VectorAt(GiftPlacement(i), "giftEularAngle"));
        SetLayersActive(layers, 0, false);
        const int alone = Shoot(gift, "without model", PictureName(i) + "_alone").count;
        SetLayersActive(layers, 0, true);
        const int seen = Shoot(gift, "model", PictureName(i) + "_inside").count;
        EXPECT_GT(alone, 0);
        EXPECT_LE(seen, alone * kSeamShare)
            << "the gift shows through the model (" << seen << " of " << alone << " pixels)";
        if (pictures_) {
            // Down to layer 2: the gift half out of the box, as the player cuts towards it.
            SetLayersActive(layers, 3, false);
            Shoot(gift, "cut model", PictureName(i) + "_cut");
            SetLayersActive(layers, 3, true);
        }
        gift.SetActive(false);
        GameObject::Destroy(gift);
    }
}

}  // namespace
}  // namespace engine
