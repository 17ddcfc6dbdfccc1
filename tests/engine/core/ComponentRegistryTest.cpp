/*
 * Checks that components can be created by type name, filled from JSON and written back, and that
 * unsuitable values are refused with a warning. The fixture registers a small component in a
 * registry of its own, and Make runs the loading path: find the entry, create the component,
 * attach it to an object, set its fields. The last tests look at the shared registry and at the
 * JSON value readers that do the conversions.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/World.h"

namespace engine {
namespace {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

// Its fields cover the kinds of registration: plain public members, a setter with a getter, and a
// setter alone.
struct Gadget final : ComponentT<Gadget> {
    int count = 0;
    Vector3 offset;
    Color tint;
    Rarity rarity = Rarity::Common;
    std::vector<std::string> names;

    [[nodiscard]] float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    void SetSecret(std::string secret) { secret_ = std::move(secret); }
    [[nodiscard]] const std::string& secret() const { return secret_; }

private:
    float speed_ = 0.0f;
    std::string secret_;
};

class ComponentRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Member pointers serve for both reading and writing. "speed" goes through its setter and
        // getter because the member is private, while "secret" has no getter and so can be loaded
        // but not saved.
        registry_.Register<Gadget>("Gadget", Field<Gadget>("count", &Gadget::count),
                                   Field<Gadget>("offset", &Gadget::offset), Field<Gadget>("tint", &Gadget::tint),
                                   Field<Gadget>("rarity", &Gadget::rarity), Field<Gadget>("names", &Gadget::names),
                                   Field<Gadget>("speed", &Gadget::SetSpeed, &Gadget::speed),
                                   Field<Gadget>("secret", &Gadget::SetSecret));
    }
    // Each call adds another Gadget to the same holder object. The last argument of SetFields
    // names the source, which then appears in warnings. The entry is used unchecked, so "Gadget"
    // must be registered first.
    Gadget& Make(const char* fields) {
        const auto* entry = registry_.Find("Gadget");
        auto& gadget = static_cast<Gadget&>(object_.AddComponent(entry->create()));
        registry_.SetFields(gadget, *entry, Json::parse(fields), "Prefabs/gadget");
        return gadget;
    }

    ComponentRegistry registry_;
    World world_;
    // Initialised from world_, so it must stay declared after it.
    GameObject& object_ = world_.CreateGameObject("holder");
    LogCapture log_;
};

TEST_F(ComponentRegistryTest, SetsEveryKindOfFieldAndWritesReadableOnesBack) {
    // "type" and "enabled" are accepted without being registered as fields. The missing z stays 0,
    // the last hex pair 80 is alpha 128 / 255, and the enum is read from its number, 2 for Epic.
    Gadget& gadget = Make(R"({"type": "Gadget", "count": 3, "offset": {"x": 1, "y": 2}, "tint": "#00FF0080",
                              "rarity": 2, "names": ["a", "b"], "speed": 2.5, "secret": "s", "enabled": false})");
    EXPECT_EQ(gadget.count, 3);
    EXPECT_EQ(gadget.offset, Vector3(1, 2, 0));
    EXPECT_NEAR(gadget.tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(gadget.tint.g, 1.0f);
    EXPECT_EQ(gadget.rarity, Rarity::Epic);
    EXPECT_EQ(gadget.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gadget.speed(), 2.5f);
    EXPECT_EQ(gadget.secret(), "s");
    EXPECT_FALSE(gadget.enabled());
    EXPECT_TRUE(log_.Records().empty());

    const Json written = registry_.ToJson(gadget);
    EXPECT_EQ(written["type"], "Gadget");
    EXPECT_EQ(written["enabled"], false);
    EXPECT_EQ(written["count"], 3);
    EXPECT_EQ(written["speed"], 2.5);
    EXPECT_FALSE(written.contains("secret")) << "a field without a getter is write-only";
    // What is written reads back to the same fields.
    Gadget& again = Make(written.dump().c_str());
    EXPECT_EQ(again.offset, gadget.offset);
    EXPECT_EQ(again.tint, gadget.tint);
    EXPECT_EQ(again.rarity, gadget.rarity);
}

TEST_F(ComponentRegistryTest, ValuesOfTheWrongKindAreLoggedAndLeaveTheField) {
    // Nothing is converted or rounded to fit: 3000000000 is above the int limit of 2147483647, and
    // 2.5 is not cut to 2. Lists are taken whole or not at all, so ["a", 1] leaves names empty
    // instead of keeping "a".
    const struct {
        const char* fields;
        const char* field;
    } cases[] = {
        {R"({"count": "3"})", "count"},           {R"({"count": 2.5})", "count"},
        {R"({"count": 3000000000})", "count"},    {R"({"offset": [1, 2]})", "offset"},
        {R"({"offset": [1, 2, "3"]})", "offset"}, {R"({"tint": "#GG0000"})", "tint"},
        {R"({"names": ["a", 1]})", "names"},      {R"({"speed": true})", "speed"},
        {R"({"enabled": "no"})", "enabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Without this, a warning from an earlier case could satisfy the checks below.
        log_.Clear();
        Gadget& gadget = Make(c.fields);
        EXPECT_EQ(gadget.count, 0);
        EXPECT_EQ(gadget.offset, Vector3::zero());
        EXPECT_EQ(gadget.tint, Color::white());
        EXPECT_TRUE(gadget.names.empty());
        EXPECT_TRUE(gadget.enabled());
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, std::string("Gadget.") + c.field));
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Prefabs/gadget"));
    }
}

TEST_F(ComponentRegistryTest, CreatesByNameAndKnowsTheNameOfAComponent) {
    auto made = registry_.Create("Gadget");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Gadget*>(made.get()), nullptr);
    EXPECT_EQ(registry_.EntryOf(*made)->typeName, "Gadget");
    EXPECT_EQ(registry_.Create("Gizmo"), nullptr);
    EXPECT_EQ(registry_.Find("gadget"), nullptr) << "names are exact";

    // Registering the type again replaces its fields.
    registry_.Register<Gadget>("Gadget", Field<Gadget>("count", &Gadget::count));
    // One field, not the earlier seven plus one.
    EXPECT_EQ(registry_.Find("Gadget")->fields.size(), 1u);
}

TEST_F(ComponentRegistryTest, EngineComponentsAreKnownToTheSharedRegistry) {
    for (const char* name : {"BoxCollider", "Rigidbody", "Camera", "Animation"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr);
    }
    EXPECT_EQ(ComponentRegistry::Instance().Find("Transform"), nullptr) << "placement is part of the object";
}

TEST(JsonValueTest, ReadsTheFormsContentIsWrittenIn) {
    // The reader returns an optional, so comparing it with a value also fails when nothing could
    // be read.
    EXPECT_EQ(ReadJson<Vector3>(Json::parse("[1, 2, 3]")), Vector3(1, 2, 3));
    EXPECT_EQ(ReadJson<Vector3>(Json::parse(R"({"x": 1, "z": 3})")), Vector3(1, 0, 3));
    EXPECT_EQ(ReadJson<Vector2>(Json::parse("[1, 2]")), Vector2(1, 2));
    EXPECT_EQ(ReadJson<Color>(Json::parse(R"("FF0000")")), Color(1, 0, 0, 1));
    // Alpha becomes 1 when it is left out, here and in the six-digit hex form.
    EXPECT_EQ(ReadJson<Color>(Json::parse("[0, 1, 0]")), Color(0, 1, 0, 1));
    EXPECT_EQ(ReadJson<Color>(Json::parse(R"({"r": 0, "g": 0, "b": 1, "a": 0})")), Color(0, 0, 1, 0));
    // A whole number written with a decimal point still counts as an int.
    EXPECT_EQ(ReadJson<int>(Json::parse("4.0")), 4);
    EXPECT_EQ(ReadJson<std::uint32_t>(Json::parse("4294967295")), 4294967295u);
    EXPECT_FALSE(ReadJson<std::uint32_t>(Json::parse("-1")).has_value());
    EXPECT_FALSE(ReadJson<bool>(Json::parse("1")).has_value());
    const auto turned = ReadJson<Quaternion>(Json::parse("[0, 90, 0]"));
    ASSERT_TRUE(turned.has_value());
    // Three numbers are read as Euler angles. The angle between the rotations is compared, not the
    // components, since q and -q are the same rotation.
    EXPECT_NEAR(Quaternion::Angle(*turned, Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
