/*
 * Checks how JSON files become templates and how templates become live object trees. The fixture
 * registers a probe component under the name the JSON uses, then writes a sample file into a
 * content folder. Tests load a file through Resources, call Instantiate and inspect the copy. The
 * probe records in Awake what it saw, which shows whether fields, children and position were in
 * place before waking. Problems met while loading are read back from the captured log.
 */
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "support/ContentFolder.h"
#include "support/VectorAssertions.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) { EXPECT_TRUE(testsupport::Near(actual, expected)); }

// Records what its object looked like when it woke.
struct TemplateProbe final : ComponentT<TemplateProbe> {
    float speed = 0.0f;
    std::string label;
    int awakeCount = 0;
    // Starts at a value that neither the default speed of 0 nor the JSON's 1.5 can produce, so it
    // shows that Awake has not run. The child count below starts at -1 for the same reason.
    float speedAtAwake = -1.0f;
    int childrenAtAwake = -1;
    Vector3 positionAtAwake;

    void Awake() override {
        ++awakeCount;
        // Counts over all probes, so a wake is noticed even on an object the test holds no pointer
        // to.
        ++totalAwakes;
        speedAtAwake = speed;
        childrenAtAwake = transform().childCount();
        // World position, so it also reflects a parent that was attached before waking.
        positionAtAwake = transform().position();
    }
    // Shared by the whole process and carried from one test to the next unless SetUp clears it.
    static inline int totalAwakes = 0;
};

// The tree has three probes, but the one on "glow" sits on an inactive object, so a fresh copy
// wakes two. Keys beside "type" in a component entry are the names of registered fields.
constexpr const char* kTicket = R"({
  "name": "ticket", "layer": 9, "tag": "Ticket",
  "position": [0, 0.5, -1], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [{"type": "TemplateProbe", "speed": 1.5, "label": "root"}],
  "children": [
    {"name": "price", "position": [0, 1, 0], "components": [{"type": "TemplateProbe", "label": "price"}],
     "children": [{"name": "digits"}]},
    {"name": "glow", "active": false, "components": [{"type": "TemplateProbe", "label": "glow"}]}
  ]})";

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ties the JSON type name and field names to the C++ members. It has to happen before a
        // template naming the type is loaded, or the entry counts as an unknown component.
        ComponentRegistry::Instance().Register<TemplateProbe>("TemplateProbe",
                                                              Field<TemplateProbe>("speed", &TemplateProbe::speed),
                                                              Field<TemplateProbe>("label", &TemplateProbe::label));
        TemplateProbe::totalAwakes = 0;
        // Written with the folder and extension; Ticket() loads the same file without ".json".
        content_.Write("Prefabs/3DGameObject/ticket.json", kTicket);
    }
    std::shared_ptr<const Template> Ticket() const { return Resources::Load<Template>("Prefabs/3DGameObject/ticket"); }

    World world_;
    testsupport::ContentFolder content_;
    // Collects log records from the start of the test, so messages raised during a load can be
    // searched afterwards.
    LogCapture log_;
};

TEST_F(TemplateTest, CopyIsNamedAfterTheTemplateAndPlacedUnderItsParent) {
    GameObject& booth = world_.CreateGameObject("0");
    booth.transform().SetLocalPosition({10, 0, 0});
    const auto ticket = Ticket();
    ASSERT_NE(ticket, nullptr);
    // With just a parent given, the template's own position, rotation and scale become the copy's
    // local ones.
    GameObject& copy = ticket->Instantiate(&booth.transform());

    EXPECT_EQ(copy.name(), "ticket(Clone)");
    EXPECT_EQ(copy.transform().parent(), &booth.transform());
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_EQ(copy.tag(), "Ticket");
    ExpectNear(copy.transform().localPosition(), {0, 0.5f, -1});
    ExpectNear(copy.transform().localEulerAngles(), {0, 90, 0});
    ExpectNear(copy.transform().localScale(), {2, 2, 2});
    // The parent is neither turned nor scaled, so the world position is the sum {10, 0, 0} + {0,
    // 0.5, -1}.
    ExpectNear(copy.transform().position(), {10, 0.5f, -1});
    // The child's placement is local to the copy: up 1, scaled by 2.
    Transform* price = copy.transform().Find("price");
    ASSERT_NE(price, nullptr);
    // Height is 0.5 for the copy plus 1 * 2 for the scaled child offset, which gives 2.5. The 90
    // degree turn is about y and leaves an upward offset unchanged.
    ExpectNear(price->position(), {10, 2.5f, -1});
    // A slash in the path steps down one level, here to a grandchild.
    EXPECT_NE(copy.transform().Find("price/digits"), nullptr);
    // Children keep the order of the JSON list, so index 1 is the second entry.
    EXPECT_EQ(copy.transform().GetChild(1)->gameObject().name(), "glow");

    // Without a parent the local placement is also the world placement.
    GameObject& loose = ticket->Instantiate();
    EXPECT_EQ(loose.transform().parent(), nullptr);
    ExpectNear(loose.transform().position(), {0, 0.5f, -1});
}

TEST_F(TemplateTest, TemplateObjectsNeverWakeAndCopiesWakeOnceWithTheirFieldsAndWholeTree) {
    const auto ticket = Ticket();
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(TemplateProbe::totalAwakes, 0) << "nothing of a template runs";
    // The template reports itself active although none of its components has woken; the flag is
    // what its copies start with.
    EXPECT_TRUE(ticket->activeSelf());

    GameObject& copy = ticket->Instantiate();
    auto* root = copy.GetComponent<TemplateProbe>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->awakeCount, 1);
    EXPECT_EQ(root->label, "root");
    EXPECT_EQ(root->speedAtAwake, 1.5f) << "fields are set before Awake";
    // Counts direct children, the inactive "glow" included, but not "digits" below "price".
    EXPECT_EQ(root->childrenAtAwake, 2) << "Awake sees the whole copy";
    EXPECT_EQ(copy.transform().Find("price")->gameObject().GetComponent<TemplateProbe>()->awakeCount, 1);

    // An inactive child stays inactive in the copy and does not wake.
    GameObject& glow = copy.transform().Find("glow")->gameObject();
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_EQ(glow.GetComponent<TemplateProbe>()->awakeCount, 0);
    // Root and "price" have woken; "glow" has not.
    EXPECT_EQ(TemplateProbe::totalAwakes, 2);
    // The first activation delivers the Awake that was held back.
    glow.SetActive(true);
    EXPECT_EQ(glow.GetComponent<TemplateProbe>()->awakeCount, 1);
}

TEST_F(TemplateTest, CopiesAreIndependentOfTheTemplateAndOfEachOther) {
    const auto ticket = Ticket();
    GameObject& first = ticket->Instantiate();
    // Edits both a component field and a child's placement, so data shared with the template at
    // either level would show up in the second copy.
    first.GetComponent<TemplateProbe>()->label = "changed";
    first.transform().Find("price")->SetLocalPosition({5, 5, 5});
    // Destroying the first copy also must not take anything away from the template that the second
    // one is made from.
    world_.DestroyImmediate(first);

    GameObject& second = ticket->Instantiate();
    EXPECT_EQ(second.GetComponent<TemplateProbe>()->label, "root");
    ExpectNear(second.transform().Find("price")->localPosition(), {0, 1, 0});
    EXPECT_EQ(second.name(), "ticket(Clone)");
}

TEST_F(TemplateTest, InactiveTemplateGivesInactiveCopiesThatWakeWhenShown) {
    content_.Write("Prefabs/UI/UIOutLinePanel.json",
                   R"({"name": "UIOutLinePanel", "active": false, "components": [{"type": "TemplateProbe"}]})");
    const auto panel = Resources::Load<Template>("Prefabs/UI/UIOutLinePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    GameObject& copy = panel->Instantiate();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<TemplateProbe>()->awakeCount, 0);
    // Activating the copy leaves the template alone and runs the delayed Awake once.
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<TemplateProbe>()->awakeCount, 1);
}

TEST_F(TemplateTest, CopyPlacedInTheWorldIsThereBeforeItWakes) {
    GameObject& shelf = world_.CreateGameObject("shelf");
    shelf.transform().SetLocalPosition({0, 0, 3});
    // The position and rotation given are in world space and replace the template's own, even
    // though a parent is passed.
    GameObject& copy = Ticket()->Instantiate(world_, {1, 2, 3}, Quaternion::Euler(0, 45, 0), &shelf.transform());
    ExpectNear(copy.GetComponent<TemplateProbe>()->positionAtAwake, {1, 2, 3});
    // The shelf stands at z = 3, so world {1, 2, 3} becomes local {1, 2, 0}.
    ExpectNear(copy.transform().localPosition(), {1, 2, 0});
    ExpectNear(copy.transform().eulerAngles(), {0, 45, 0});
}

TEST_F(TemplateTest, NameDefaultsToTheFileName) {
    // Has no "name" key, so the last part of the path, without the extension, is used instead.
    content_.Write("Prefabs/3DGameObject/MainPlane.json", R"({"children": [{"name": "plane"}]})");
    const auto plane = Resources::Load<Template>("Prefabs/3DGameObject/MainPlane");
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->name(), "MainPlane");
    EXPECT_EQ(plane->path(), "Prefabs/3DGameObject/MainPlane");
    EXPECT_EQ(plane->Instantiate().name(), "MainPlane(Clone)");
}

TEST_F(TemplateTest, UnknownComponentsFieldsAndBadValuesAreLoggedWithThePathAndSkipped) {
    // Packs seven separate mistakes into one file, with one good field between them, to show that
    // each is skipped alone and loading carries on.
    content_.Write("Prefabs/odd.json", R"({
      "name": "odd", "position": "up", "colour": "red",
      "components": [
        {"type": "Sparkle"},
        {"type": "TemplateProbe", "speedy": 1, "speed": "fast", "label": "kept"},
        {"label": "no type"}
      ],
      "children": {"name": "not a list"}})");
    // Still yields a template: the mistakes cost the affected entries, not the whole file.
    const auto odd = Resources::Load<Template>("Prefabs/odd");
    ASSERT_NE(odd, nullptr);
    const struct {
        const char* what;
    } expected[] = {{"unknown component \"Sparkle\""},
                    {"no field \"speedy\""},
                    {"TemplateProbe.speed cannot take"},
                    {"\"position\""},
                    {"unknown key \"colour\""},
                    {"has no \"type\""},
                    {"\"children\""}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.what);
        bool found = false;
        // Path and message fragment must occur in the same record; finding them in two different
        // records does not count.
        for (const auto& record : log_.Records()) {
            found = found || (record.message.find("Prefabs/odd") != std::string::npos &&
                              record.message.find(e.what) != std::string::npos);
        }
        EXPECT_TRUE(found);
    }
    GameObject& copy = odd->Instantiate();
    // The unknown type and the entry without a type add nothing, which leaves one probe.
    ASSERT_EQ(copy.GetComponents<TemplateProbe>().size(), 1u);
    EXPECT_EQ(copy.GetComponent<TemplateProbe>()->label, "kept");
    // "fast" is no number, so the member keeps its default, while "label" after it is still
    // applied.
    EXPECT_EQ(copy.GetComponent<TemplateProbe>()->speed, 0.0f);
    ExpectNear(copy.transform().position(), Vector3::zero());
    // "children" is an object where a list is expected, so no child is made from it.
    EXPECT_EQ(copy.transform().childCount(), 0);
}

TEST_F(TemplateTest, EngineComponentsTakeTheirFieldsFromTemplates) {
    content_.Write("Prefabs/Cube.json", R"({"name": "Cube", "components": [
        {"type": "Rigidbody", "mass": 2, "useGravity": false, "isKinematic": true},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [1, 2, 3]}]})");
    GameObject& cube = Resources::Load<Template>("Prefabs/Cube")->Instantiate();
    auto* body = cube.GetComponent<Rigidbody>();
    auto* box = cube.GetComponent<BoxCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(body->mass(), 2.0f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->size(), Vector3(1, 2, 3));
    // Steps the world with the copied body and collider in it, which shows that the copy can be
    // simulated and not just inspected.
    world_.RunFrames(3);  // and they live in the physics of the scene world
}

}  // namespace
}  // namespace engine
