/*
 * Tests loading scenes from JSON files, both at once and in the background. The fixture registers
 * the probe components, writes a build list and scene files into a content folder, and steps
 * world_ by hand. A load called between frames switches immediately, one called during a frame
 * switches at the start of the next, and a background load reads and builds over several frames,
 * then waits at 0.9 until activation is allowed. The probes record what was built, woken and
 * destroyed. SceneManager and GameObject::Find work on the current World, so tests with a second
 * World must switch back before it goes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/LogCapture.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/ContentFolder.h"

namespace engine {
namespace {

// Looks for another object of its scene when it wakes.
struct SceneProbe final : ComponentT<SceneProbe> {
    std::string lookFor;
    bool foundInAwake = false;
    // Tells a component that was built but never woken (0) from one that woke, and would show a
    // second waking.
    int awakeCount = 0;
    void Awake() override {
        ++awakeCount;
        // An empty lookFor never counts as found, so a probe without a name to look for stays
        // false.
        foundInAwake = !lookFor.empty() && GameObject::Find(lookFor) != nullptr;
    }
};

// Loads a scene from its Update, as a button would.
struct SceneSwitcher final : ComponentT<SceneSwitcher> {
    std::string scene;
    int updates = 0;
    void Update() override {
        ++updates;
        // Loads on the first Update only, so later frames can't ask for the scene again.
        if (updates == 1) SceneManager::LoadScene(scene);
        scene += " (still alive)";  // touches this component after the call
    }
};

// Notes when components of its kind are made, wake and go, with the object's name.
struct BuildProbe final : ComponentT<BuildProbe> {
    // Counts constructions, copies included, so a test can tell whether activation builds a scene
    // a second time.
    static inline int made = 0;
    // Goes up with each construction and down with each destruction, so 0 means that no probe is
    // left in any world.
    static inline int alive = 0;
    // Holds object names in the order in which their probes woke.
    static inline std::vector<std::string> woken;
    BuildProbe() { ++made, ++alive; }
    BuildProbe(const BuildProbe& other) : ComponentT(other) { ++made, ++alive; }
    ~BuildProbe() override { --alive; }
    void Awake() override { woken.push_back(gameObject().name()); }
    static void Reset() {
        // alive is left out on purpose: it follows objects that really exist, and setting it to 0
        // while some remain would make it go negative when they are destroyed.
        made = 0;
        woken.clear();
    }
};

// Holds four probes, on First, Child, Off and Block. Off is inactive, so four are made but only
// three wake. The BoxCollider on Block is what brings physics into the world, and the test for
// held scenes waits for that.
constexpr const char* kStagedScene = R"([
  {"name": "First", "components": [{"type": "BuildProbe"}],
   "children": [{"name": "Child", "components": [{"type": "BuildProbe"}]}]},
  {"name": "Off", "active": false, "components": [{"type": "BuildProbe"}]},
  {"name": "Block", "components": [{"type": "BuildProbe"}, {"type": "BoxCollider", "size": [1, 1, 1]}]}
])";

// The probe looks for a root that stands earlier in the same file.
constexpr const char* kLoadingScene = R"([
  {"name": "SDKSupervisorDemo"},
  {"name": "LoadingScene", "components": [{"type": "SceneProbe", "lookFor": "SDKSupervisorDemo"}]}
])";
// One probe looks for a child of an earlier root and the other for its own parent, so together
// they check what is already active when an object wakes. Hidden must be built but must not wake.
constexpr const char* kMainScene = R"([
  {"name": "ShowToEarnMoney", "children": [{"name": "AllPlane"}]},
  {"name": "GameController", "components": [{"type": "SceneProbe", "lookFor": "AllPlane"}],
   "children": [{"name": "MapRoot", "components": [{"type": "SceneProbe", "lookFor": "GameController"}]}]},
  {"name": "Hidden", "active": false, "components": [{"type": "SceneProbe"}]}
])";

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type names have to be registered before a scene that uses them is loaded. The Field
        // entry lets the JSON key lookFor fill the member of that name.
        ComponentRegistry::Instance().Register<SceneProbe>("SceneProbe",
                                                           Field<SceneProbe>("lookFor", &SceneProbe::lookFor));
        ComponentRegistry::Instance().Register<BuildProbe>("BuildProbe");
        BuildProbe::Reset();
        // A scene's place in this list is its build index: Loading 0, Main 1, Listed 2, Staged 3.
        // Listed gets no file, which gives the tests a scene that is known but can't be loaded.
        content_.Write("Scenes/BuildSettings.json", R"(["Loading", "Main", "Listed", "Staged"])");
        content_.Write("Scenes/Loading.json", kLoadingScene);
        content_.Write("Scenes/Main.json", kMainScene);
        content_.Write("Scenes/Staged.json", kStagedScene);
    }
    // Steps frames (the worker needs real time too) until `done` holds; false when it never does.
    bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        return RunFramesOfUntil(world_, done, maxFrames);
    }
    // Takes the world as a parameter so that a test can step a second World, not just the
    // fixture's own.
    static bool RunFramesOfUntil(World& world, const std::function<bool()>& done, int maxFrames = 2000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            world.RunFrame();
            // Gives the background worker real time. With 2000 frames the sleeps add up to at
            // least 0.4 seconds before the wait is given up.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Asks once more, since the last frame may have been the one that met the condition.
        return done();
    }

    World world_;
    // Tests may overwrite a file halfway through, and the next load then sees the new text.
    testsupport::ContentFolder content_;
    LogCapture log_;
};

TEST_F(SceneTest, ScenesLoadByBuildIndexOrNameAndTheirObjectsBelongToThem) {
    // A world that has loaded nothing has no valid active scene.
    EXPECT_FALSE(SceneManager::GetActiveScene().IsValid());
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);

    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
    GameObject* loading = GameObject::Find("LoadingScene");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->sceneIndex(), 0);

    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    // The objects of the previous scene are gone as soon as the call returns, because no frame is
    // running.
    EXPECT_EQ(GameObject::Find("LoadingScene"), nullptr);
    GameObject* map = GameObject::Find("MapRoot");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->sceneIndex(), 1);
    EXPECT_EQ(map->transform().parent()->gameObject().name(), "GameController");
    // Objects made in code belong to the scene that is active at that moment.
    EXPECT_EQ(world_.CreateGameObject("made later").sceneIndex(), 1);
}

TEST_F(SceneTest, RootsWakeInFileOrderWithTheirWholeTreeAndTheEarlierRootsInPlace) {
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    auto* controller = GameObject::Find("GameController")->GetComponent<SceneProbe>();
    EXPECT_EQ(controller->awakeCount, 1);
    EXPECT_TRUE(controller->foundInAwake) << "an earlier root is active when a later one wakes";
    EXPECT_TRUE(GameObject::Find("MapRoot")->GetComponent<SceneProbe>()->foundInAwake) << "and so is its own parent";
    // The inactive root exists, but has not woken.
    GameObject* hidden = nullptr;
    // Goes through the roots because GameObject::Find does not see inactive objects. The
    // conditional keeps an earlier match when later roots have other names.
    for (GameObject* root : world_.RootObjects()) hidden = root->name() == "Hidden" ? root : hidden;
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetComponent<SceneProbe>()->awakeCount, 0);
}

TEST_F(SceneTest, ObjectsKeptWithDontDestroyOnLoadSurviveTheChange) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    GameObject& sdk = *GameObject::Find("SDKSupervisorDemo");
    GameObject::DontDestroyOnLoad(sdk);
    GameObject& pool = world_.CreateGameObject("CubePool");
    GameObject& cube = world_.CreateGameObject("Cube", &pool.transform());
    // cube is a child, so the request reaches up to CubePool, which survives along with it.
    GameObject::DontDestroyOnLoad(cube);  // keeps its whole root
    // Weak references, because plain ones could not be checked if the objects had been destroyed.
    const auto sdkAlive = sdk.Weak();
    const auto cubeAlive = cube.Weak();

    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    EXPECT_TRUE(sdkAlive.alive());
    EXPECT_TRUE(cubeAlive.alive());
    // Compared by address: the pool must be the same object, not one built anew.
    EXPECT_EQ(GameObject::Find("CubePool"), &pool);
    EXPECT_EQ(GameObject::Find("LoadingScene"), nullptr);
    EXPECT_NE(GameObject::Find("GameController"), nullptr);
}

TEST_F(SceneTest, ScenesOutsideTheBuildSettingsOrWithoutAFileAreRefused) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    // Each load is stored as a function and called inside the loop, after the log is cleared, so
    // the message found must come from that very call. Index 4 is one past the last scene and -1
    // is below the first. The direct calls refuse with false, the background ones with an empty
    // optional.
    const struct {
        std::function<bool()> load;
        const char* logged;
    } cases[] = {
        {[] { return SceneManager::LoadScene(4); }, "scene 4 is not in Scenes/BuildSettings"},
        {[] { return SceneManager::LoadScene(-1); }, "scene -1 is not in"},
        {[] { return SceneManager::LoadScene("Credits"); }, "scene \"Credits\" is not in"},
        {[] { return SceneManager::LoadScene("Listed"); }, "has no file Scenes/Listed.json"},
        {[] { return SceneManager::LoadSceneAsync(7).has_value(); }, "scene 7 is not in"},
        {[] { return SceneManager::LoadSceneAsync("Listed").has_value(); }, "has no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        log_.Clear();
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(log_.Contains(LogLevel::Error, c.logged));
        // A refused load must leave the running scene whole, so both its name and its objects are
        // checked.
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
        EXPECT_NE(GameObject::Find("LoadingScene"), nullptr);
    }

    // Valid JSON of the wrong shape: a scene file must be a list of objects.
    content_.Write("Scenes/Main.json", R"({"name": "not a list"})");
    EXPECT_FALSE(SceneManager::LoadScene("Main"));
    // The count falls from 4 to 0 with no new world or scene, so the changed list takes effect at
    // the next call.
    content_.Write("Scenes/BuildSettings.json", R"({"scenes": "Main"})");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Scenes/BuildSettings.json is not a JSON list"));
    EXPECT_NE(GameObject::Find("LoadingScene"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    GameObject::DontDestroyOnLoad(*GameObject::Find("SDKSupervisorDemo"));
    auto operation = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(operation.has_value());
    // Has to come before any frame is run, or the scene could switch as soon as it is loaded.
    operation->SetAllowSceneActivation(false);
    bool completed = false;
    operation->OnCompleted([&] { completed = true; });
    EXPECT_EQ(operation->progress(), 0.0f);

    float last = 0.0f;
    ASSERT_TRUE(RunFramesUntil([&] {
        EXPECT_GE(operation->progress(), last) << "progress only climbs";
        last = operation->progress();
        return last >= 0.9f;
    }));
    EXPECT_EQ(operation->progress(), 0.9f);
    // Extra frames show that the operation really holds at 0.9 and doesn't just pass through it.
    world_.RunFrames(30);
    EXPECT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_FALSE(completed);
    EXPECT_NE(GameObject::Find("LoadingScene"), nullptr) << "the old scene stays while activation waits";
    EXPECT_EQ(GameObject::Find("GameController"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    operation->SetAllowSceneActivation(true);
    // A single frame is enough for the switch, the callback and the step of progress from 0.9 to
    // 1.
    world_.RunFrame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("LoadingScene"), nullptr);
    EXPECT_NE(GameObject::Find("GameController"), nullptr);
    EXPECT_NE(GameObject::Find("SDKSupervisorDemo"), nullptr);
}

// A held scene is built while it waits, so that its activation only has to wake
// it; until then nothing of it is in the world, and it wakes as a scene loaded
// at once does.
TEST_F(SceneTest, AHeldSceneIsBuiltAheadOutOfTheWorldAndWakesOnlyWhenLetIn) {
    // Order of waking in a direct load, kept as the pattern that the held load has to match.
    std::vector<std::string> wokenLoadedAtOnce;
    {
        World other;
        // Makes other the current world, so that the direct load goes there and leaves world_
        // untouched.
        World::Use(&other);
        ASSERT_TRUE(SceneManager::LoadScene("Staged"));
        wokenLoadedAtOnce = BuildProbe::woken;
        // Must happen before other is destroyed at the end of this block, so that the current
        // world is never one that has gone.
        World::Use(&world_);
    }
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    // The direct load above already made four probes; without this the wait below would be met by
    // the old count.
    BuildProbe::Reset();
    const std::size_t objectsBefore = world_.objects().size();
    // Makes sure that physics, when it appears later, was brought in by the waiting scene and was
    // not there before.
    ASSERT_FALSE(world_.hasPhysics());

    auto operation = SceneManager::LoadSceneAsync("Staged");
    ASSERT_TRUE(operation.has_value());
    operation->SetAllowSceneActivation(false);
    // Waits for both parts of the preparation: all four probes built, the inactive one included,
    // and physics set up for the collider.
    ASSERT_TRUE(RunFramesUntil([&] { return BuildProbe::made == 4 && world_.hasPhysics(); }))
        << BuildProbe::made << " of 4 probes made while the scene waits";
    // Being built is not being woken: no Awake may run while the scene is held.
    EXPECT_TRUE(BuildProbe::woken.empty());
    EXPECT_EQ(world_.objects().size(), objectsBefore) << "the waiting scene's objects are not the world's yet";
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    EXPECT_NE(GameObject::Find("LoadingScene"), nullptr);

    operation->SetAllowSceneActivation(true);
    world_.RunFrame();
    ASSERT_TRUE(operation->isDone());
    EXPECT_EQ(BuildProbe::made, 4) << "activation builds nothing again";
    EXPECT_EQ(BuildProbe::woken, wokenLoadedAtOnce);
    // Parents wake before their children and roots in file order. Off is missing because it is
    // inactive.
    EXPECT_EQ(BuildProbe::woken, (std::vector<std::string>{"First", "Child", "Block"}));
    EXPECT_EQ(GameObject::Find("LoadingScene"), nullptr);
    GameObject* child = GameObject::Find("Child");
    ASSERT_NE(child, nullptr);
    // Objects built outside the world must belong to it after activation, and carry Staged's build
    // index, 3.
    EXPECT_EQ(&child->world(), &world_);
    EXPECT_EQ(child->sceneIndex(), 3);
    EXPECT_EQ(world_.CreateGameObject("made later").sceneIndex(), 3);
}

TEST_F(SceneTest, AHeldSceneWhoseWorldGoesAwayTakesItsBuiltObjectsAlong) {
    {
        World other;
        World::Use(&other);
        auto operation = SceneManager::LoadSceneAsync("Staged");
        ASSERT_TRUE(operation.has_value());
        operation->SetAllowSceneActivation(false);
        // Steps other, since the load belongs to that world; RunFramesUntil would step world_.
        EXPECT_TRUE(RunFramesOfUntil(other, [] { return BuildProbe::made == 4; }));
        World::Use(&world_);
    }
    // The four probes were built but never became objects of the world, so this shows that
    // destroying the world frees the waiting scene as well.
    EXPECT_EQ(BuildProbe::alive, 0);
    EXPECT_TRUE(BuildProbe::woken.empty());
}

TEST_F(SceneTest, LoadingRoutineDrivesTheBackgroundLoadFrameByFrame) {
    // The loading screen's routine: the bar follows the progress one percent a
    // frame, and activation is allowed once it has walked to 100.
    struct LoadingBar final : ComponentT<LoadingBar> {
        // Records each percentage shown, so that a skipped or repeated one can be seen afterwards.
        std::vector<int> shown;
        Routine Run() {
            // Taking the value without a check relies on index 1 being in the build list and
            // having a file, as SetUp arranges.
            auto operation = *SceneManager::LoadSceneAsync(1);
            operation.SetAllowSceneActivation(false);
            int percent = 0;
            while (operation.progress() < 0.9f) {
                // The fraction is cut off, so a progress of 0.456 lets the bar walk to 45.
                const int target = static_cast<int>(operation.progress() * 100);
                while (percent < target) {
                    shown.push_back(++percent);
                    co_await EndOfFrame{};
                }
                // Hands the frame back even when the bar has caught up. Without it the loop would
                // spin inside one frame, and the progress it waits for could not move.
                co_await NextFrame{};
            }
            // Carries on from the same counter, so the bar goes on without a gap. If the load was
            // quick, this loop may walk nearly the whole way.
            while (percent < 100) {
                shown.push_back(++percent);
                co_await EndOfFrame{};
            }
            // Comes only after 100 has been shown, so the scene can't change while the bar is
            // still walking.
            operation.SetAllowSceneActivation(true);
        }
        void Start() override { StartCoroutine(Run()); }
    };
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    GameObject& screen = *GameObject::Find("LoadingScene");
    GameObject::DontDestroyOnLoad(screen);  // kept only to read the bar afterwards
    auto& bar = screen.AddComponent<LoadingBar>();
    ASSERT_TRUE(RunFramesUntil([] { return SceneManager::GetActiveScene().buildIndex == 1; }));
    ASSERT_EQ(bar.shown.size(), 100u);
    // Expects exactly 1 to 100 in order, however the steps were shared between the two loops.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(bar.shown[static_cast<std::size_t>(i)], i + 1);
}

TEST_F(SceneTest, LoadingDuringAFrameSwitchesAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    // Made while Loading is active, so the button belongs to that scene and has to go with it.
    GameObject& button = world_.CreateGameObject("button");
    button.AddComponent<SceneSwitcher>().scene = "Main";
    world_.RunFrame();  // Start, then the first Update loads; the caller lives on to the end of its Update
    EXPECT_EQ(button.GetComponent<SceneSwitcher>()->scene, "Main (still alive)");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
    EXPECT_NE(GameObject::Find("LoadingScene"), nullptr);
    // This frame makes the switch, and button is destroyed by it, so the reference must not be
    // used below.
    world_.RunFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    EXPECT_EQ(GameObject::Find("button"), nullptr);
    EXPECT_NE(GameObject::Find("GameController"), nullptr);
}

TEST_F(SceneTest, APressBegunBeforeASceneChangeDoesNotLandInTheNewScene) {
    // Input is shared by all tests, so it is cleared before this one and again at the end, when
    // world_ is about to go.
    Input::Reset();
    Input::Attach(world_);
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    InputInjector::PressAt({100, 100});
    world_.RunFrame();
    ASSERT_TRUE(Input::GetMouseButton(0));
    // Called between frames, so the scene changes while the button is still held down.
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    InputInjector::Release();
    bool lifted = false;
    for (int frame = 0; frame < 3; ++frame) {
        world_.RunFrame();
        // Gathers both signs of the old press, still held or just released, over three frames, so
        // a late one is caught too.
        lifted = lifted || Input::GetMouseButtonUp(0) || Input::GetMouseButton(0);
    }
    EXPECT_FALSE(lifted) << "the main scene never sees the loading scene's press";
    Input::Reset();
}

TEST_F(SceneTest, SceneFoundUnreadableInTheBackgroundLeavesTheActiveScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    // The file exists but its JSON breaks off, so the call is accepted and the error shows only
    // once the background load reads it.
    content_.Write("Scenes/Main.json", "[{\"name\": ");
    auto operation = SceneManager::LoadSceneAsync("Main");
    ASSERT_TRUE(operation.has_value());
    // A failed load finishes as well, so code waiting on it doesn't hang. isDone alone therefore
    // does not prove that the scene changed.
    ASSERT_TRUE(RunFramesUntil([&] { return operation->isDone(); }));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Scenes/Main"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
    EXPECT_NE(GameObject::Find("LoadingScene"), nullptr);
}

}  // namespace
}  // namespace engine
