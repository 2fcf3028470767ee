/*
 * Checks how JSON templates and scenes become live objects: field values, references between
 * objects, error messages and the ways of loading a scene. The tests read content from the test
 * assets folder, and the bad-content test writes its own files there and removes them. Gadget is
 * the component that the content names; it must be registered before a document that uses it is
 * loaded, which the fixture does. A global count of its Awake calls shows whether objects came to
 * life or stayed inert.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DocumentReader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

enum class Mode { Slow = 0, Fast = 1 };

// Counts Awake over all Gadgets. It is global because the instances are made by the loader, out of
// the test's reach; the fixture sets it back to 0 before each test.
int g_awakes = 0;

// Carries one field for each kind of value under test, from plain numbers to references and a
// template asset. The defaults differ from most values in the template, so a field that was
// skipped shows up.
class Gadget : public Behaviour {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mode mode = Mode::Slow;
    glm::vec2 size2{0};
    glm::vec3 size3{0};
    glm::vec4 size4{0};
    glm::quat turn{1, 0, 0, 0};
    Color colour;
    std::vector<int> list;
    // References come in three forms: to an object, to a component and to a transform. In a
    // document each is written as the id of an object, and the field's type decides what is looked
    // up on it.
    Ref<SceneObject> target;
    Ref<Gadget> peer;
    Ref<Transform> arm;
    std::shared_ptr<Template> spawn;

    // The names given here are the keys a document may use; a key outside this list is refused, as
    // the UnknownField case shows.
    static void Fields(FieldList& f) {
        f.Add("flag", &Gadget::flag);
        f.Add("count", &Gadget::count);
        f.Add("speed", &Gadget::speed);
        f.Add("label", &Gadget::label);
        // An enum is written by name in JSON, so it needs its list of names. The error for an
        // unknown name recites them in this order.
        f.Add("mode", &Gadget::mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
        f.Add("size2", &Gadget::size2);
        f.Add("size3", &Gadget::size3);
        f.Add("size4", &Gadget::size4);
        f.Add("turn", &Gadget::turn);
        f.Add("colour", &Gadget::colour);
        f.Add("list", &Gadget::list);
        f.Add("target", &Gadget::target);
        f.Add("peer", &Gadget::peer);
        f.Add("arm", &Gadget::arm);
        f.Add("spawn", &Gadget::spawn);
    }

  protected:
    void Awake() override { ++g_awakes; }
};

class DocumentTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::Register<Gadget>("Gadget");
        g_awakes = 0;
    }
};

// Compares by component with a tolerance, since rotations and chained transforms do not give exact
// floats.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST_F(DocumentTest, TemplateFieldsAndReferencesSurviveCloning) {
    auto t = Resources::Load<Template>("Templates/Gadget");
    EXPECT_EQ(t.get(), Resources::Load<Template>("Templates/Gadget").get());  // parsed once, kept
    EXPECT_EQ(g_awakes, 0);                                                   // the prototype is inert

    // Two clones of one template, so that the loop can show that each is complete and that their
    // references do not mix.
    SceneObject& a = Instantiate(*t);
    SceneObject& b = Instantiate(*t);
    EXPECT_EQ(g_awakes, 2);  // the roots only: the arm (and the tip under it) are inactive
    for (SceneObject* o : {&a, &b}) {
        auto* g = o->GetComponent<Gadget>();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->flag);
        EXPECT_EQ(g->count, 7);
        EXPECT_FLOAT_EQ(g->speed, 2.5f);
        EXPECT_EQ(g->label, "hello");
        EXPECT_EQ(g->mode, Mode::Fast);
        EXPECT_EQ(g->size4, glm::vec4(1, 2, 3, 4));
        // The rotation takes the x axis to the y axis, a quarter turn about z. Testing its effect
        // avoids comparing quaternions, where q and -q are the same turn.
        ExpectNear(g->turn * glm::vec3(1, 0, 0), {0, 1, 0});
        // Colour channels are stored from 0 to 1, so a byte of 128 becomes 128 / 255, about 0.502.
        EXPECT_NEAR(g->colour.g, 128 / 255.0f, 1e-6);
        EXPECT_NEAR(g->colour.a, 64 / 255.0f, 1e-6);
        EXPECT_EQ(g->list, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(o->tag(), "Player");
        EXPECT_EQ(o->layer(), 8);
        ExpectNear(o->transform().position(), {1, 2, 3});

        // References point into this clone, not into the prototype or the other clone.
        SceneObject* armObj = o->FindChild("Arm");
        // Fatal, because the arm is dereferenced below.
        ASSERT_NE(armObj, nullptr);
        EXPECT_EQ(g->target.get(), armObj);
        EXPECT_EQ(g->peer.get(), armObj->GetComponent<Gadget>());
        EXPECT_EQ(g->arm.get(), &armObj->transform());
        // An asset field is shared and not cloned: it holds the same template object that a fresh
        // Load returns.
        EXPECT_EQ(g->spawn.get(), Resources::Load<Template>("Templates/Leaf").get());
        EXPECT_FALSE(armObj->activeSelf());
        EXPECT_FALSE(armObj->GetComponent<Gadget>()->enabled());

        // The nested template instance took its overrides.
        SceneObject* tip = o->FindChild("Arm/Tip");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->GetComponent<Gadget>()->label, "tip");
        EXPECT_EQ(tip->GetComponent<Gadget>()->count, 1);
        // The root stands at y 2 and the tip 1.5 above it in the root's space, so the scale of 2
        // puts it at 2 + 2 * 1.5 = 5.
        ExpectNear(tip->transform().position(), {1, 2 + 2 * 1.5f, 3});  // scale 2 of the root applies
    }
    EXPECT_NE(a.GetComponent<Gadget>()->target.get(), b.GetComponent<Gadget>()->target.get());

    // A clone of a live clone remaps too; a reference outside the cloned tree is kept.
    SceneObject& outside = SceneObject::Create("Outside");
    // Points peer out of the tree that is about to be cloned, while target still points inside it,
    // so one clone shows both rules.
    a.GetComponent<Gadget>()->peer = Ref<Gadget>(&outside.AddComponent<Gadget>());
    // The pose given here replaces that of the source; the quaternion takes w first, so this one
    // is no rotation.
    SceneObject& c = Instantiate(a, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(c.GetComponent<Gadget>()->target.get(), c.FindChild("Arm"));
    EXPECT_EQ(c.GetComponent<Gadget>()->peer.get(), outside.GetComponent<Gadget>());
    ExpectNear(c.transform().position(), {5, 0, 0});
}

TEST_F(DocumentTest, InstantiateUnderParentKeepsLocalTransform) {
    auto t = Resources::Load<Template>("Templates/Gadget");
    SceneObject& parent = SceneObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    SceneObject& clone = Instantiate(*t, &parent.transform());
    EXPECT_EQ(clone.parent(), &parent);
    // The template's own position is read as local to the parent: (1, 2, 3) under a parent at x 10
    // ends up at x 11 in the world.
    ExpectNear(clone.transform().localPosition(), {1, 2, 3});
    ExpectNear(clone.transform().position(), {11, 2, 3});
}

TEST_F(DocumentTest, BadContentNamesFilePlaceAndReason) {
    struct Case {
        const char* file;
        const char* content;  // nullptr: the file does not exist
        // The expected start of the message: the file, the place inside it and the reason.
        std::string message;
    };
    // Places are written as a path of object names, then the component and field: "A/B >
    // components[0]" is the first component of child B. Where JSON itself is malformed there is
    // only a line and column; column 28 is the closing brace right after the trailing comma.
    const std::vector<Case> cases = {
        {"Missing", nullptr, "Bad/Missing.json: file not found"},
        {"Malformed", "{ \"object\": { \"name\": \"A\", } }",
         "Bad/Malformed.json: malformed JSON: parse error at line 1, column 28"},
        {"UnknownType", R"({"object": {"name": "A", "children": [{"name": "B", "components": [{"type": "Wobble"}]}]}})",
         "Bad/UnknownType.json: A/B > components[0]: unknown component type \"Wobble\""},
        {"UnknownField", R"({"object": {"name": "A", "components": [{"type": "Gadget", "colour": [1, 1, 1], "sped": 1}]}})",
         "Bad/UnknownField.json: A > Gadget.sped: Gadget has no field \"sped\""},
        {"WrongType", R"({"object": {"name": "A", "components": [{"type": "Gadget", "count": "seven"}]}})",
         "Bad/WrongType.json: A > Gadget.count: expected an integer, got a string"},
        {"WrongVector", R"({"object": {"name": "A", "position": [1, 2]}})",
         "Bad/WrongVector.json: A: expected a list of 3 numbers, got a list of 2"},
        {"BadEnum", R"({"object": {"name": "A", "components": [{"type": "Gadget", "mode": "Warp"}]}})",
         "Bad/BadEnum.json: A > Gadget.mode: unknown value \"Warp\" (one of: Slow, Fast)"},
        {"Dangling", R"({"object": {"name": "A", "components": [{"type": "Gadget", "target": {"ref": "ghost"}}]}})",
         "Bad/Dangling.json: A > Gadget.target: dangling reference: no object has the id \"ghost\""},
        {"WrongComponent",
         R"({"object": {"name": "A", "id": "a", "components": [{"type": "Gadget", "peer": {"ref": "b"}}], "children": [{"name": "B", "id": "b"}]}})",
         "Bad/WrongComponent.json: A > Gadget.peer: reference to \"b\": \"B\" has no component that fits the field"},
        {"MissingAsset", R"({"object": {"name": "A", "components": [{"type": "Gadget", "spawn": "Templates/Nowhere"}]}})",
         "Bad/MissingAsset.json: A > Gadget.spawn: in the asset it references: Templates/Nowhere.json: file not found"},
        {"BadLayer", R"({"object": {"name": "A", "layer": 40}})", "Bad/BadLayer.json: A: layer 40 is outside 0-31"},
        {"UnknownKey", R"({"object": {"name": "A", "colour": 1}})",
         "Bad/UnknownKey.json: A: unknown key \"colour\" on an object"},
        {"SelfInstance", nullptr,
         "Templates/Self.json: Loop/GameObject: template \"Templates/Self\": Templates/Self.json: the template contains an "
         "instance of itself"},
    };
    const auto dir = E().assetsDir() / "Bad";
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The self-containing template is not written here: it is loaded from Templates, and its
        // null content only means that nothing is to be written.
        const bool self = std::string(c.file) == "SelfInstance";
        if (c.content) std::ofstream(dir / (std::string(c.file) + ".json")) << c.content;
        // Taken before each load, so objects that leak from one case are not blamed on the next.
        const int before = E().ObjectCount();
        try {
            Resources::Load<Template>(self ? "Templates/Self" : std::string("Bad/") + c.file);
            FAIL() << "loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // Only the start is compared, because the JSON parser adds its own details after the
            // position. The whole text is printed on failure.
            EXPECT_EQ(what.substr(0, c.message.size()), c.message) << what;
        }
        EXPECT_EQ(E().ObjectCount(), before);  // nothing half-built in the scene
    }
    // No failed load may have woken a Gadget, even where the fault lies behind a component that
    // was already read.
    EXPECT_EQ(g_awakes, 0);
    std::filesystem::remove_all(dir);
}

TEST_F(DocumentTest, ResourcePathsStayInsideTheAssetsFolder) {
    EXPECT_THROW(Resources::Load<Template>("../engine/Templates/Leaf"), Error);
    // The path has to be judged as a whole and not by its first part: Templates/../../x starts
    // inside the folder but comes out as ../x, one level above it.
    EXPECT_THROW(Resources::Load<Template>("Templates/../../x"), Error);
}

TEST_F(DocumentTest, SingleAndAdditiveLoads) {
    std::vector<std::string> loaded;
    // Records name and mode together, so the one comparison below checks the order of the loads as
    // well as how each was made.
    SceneManager::Get().sceneLoaded.Connect(
        [&](Scene& s, LoadSceneMode m) { loaded.push_back(s.name() + (m == LoadSceneMode::Single ? ":single" : ":additive")); });
    int changes = 0;
    SceneManager::Get().activeSceneChanged.Connect([&](Scene*, Scene&) { ++changes; });

    SceneManager::LoadScene("First");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    auto* holder = SceneObject::Find("Holder");
    ASSERT_NE(holder, nullptr);
    // References in a scene are resolved between separate root-level finds too: the holder's
    // target is the very object that Find gives for Cube.
    EXPECT_EQ(holder->GetComponent<Gadget>()->target.get(), SceneObject::Find("Cube"));
    EXPECT_EQ(g_awakes, 1);

    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load adds its scene but leaves the active one as it was.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_NE(SceneObject::Find("Other"), nullptr);

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneObject::Find("Holder"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First:single", "Second:additive", "Second:single"}));
    // The two single loads each changed the active scene; the additive one in between did not,
    // though it did raise sceneLoaded.
    EXPECT_EQ(changes, 2);

    // Broken content fails at the call and leaves the loaded scenes alone.
    EXPECT_THROW(SceneManager::LoadScene("Broken"), ContentError);
    // A scene that does not exist fails in the same way as one with bad content, and neither may
    // unload what is there.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), ContentError);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(SceneObject::Find("Other"), nullptr);
}

TEST_F(DocumentTest, LoadInsideAFrameCompletesBeforeTheNextFrame) {
    // Lives in the scene that the load will replace, so its absence at the end proves that the old
    // scene went away.
    auto& o = SceneObject::Create("Caller");
    auto& g = o.AddComponent<Gadget>();
    (void)g;
    Frames(1);
    // Asked from inside the frame loop (end-of-frame work stands in for a hook here).
    bool seenBefore = true;
    E().AtEndOfFrame([] {});
    // Calls LoadScene from its Update and looks for the new scene's object at once, while the
    // frame is still running.
    struct Loader : Behaviour {
        bool* seen;
        bool done = false;
        void Update() override {
            // Without this guard, each further Update of this object would ask for the load again.
            if (done) return;
            done = true;
            SceneManager::LoadScene("First");
            *seen = SceneObject::Find("Holder") != nullptr;
        }
    };
    auto& l = SceneObject::Create("L").AddComponent<Loader>();
    // Starts as true, so the check below can pass only if Update ran and wrote false.
    l.seen = &seenBefore;
    Frames(1);
    EXPECT_FALSE(seenBefore);                         // not swapped in while the frame runs
    EXPECT_NE(SceneObject::Find("Holder"), nullptr);  // but before the next
    EXPECT_EQ(SceneObject::Find("Caller"), nullptr);
}

TEST_F(DocumentTest, StepwiseLoadReportsProgress) {
    SceneManager::LoadScene("Second");
    auto op = SceneManager::LoadSceneAsync("First", LoadSceneMode::Additive);
    // Begins with the value before any frame, so the list holds 0 and then one entry per frame.
    std::vector<float> progress{op->progress};
    // The limit of ten entries ends the loop if the load never finishes; the comparison then fails
    // instead of the test hanging.
    while (!op->isDone && progress.size() < 10) {
        Frames(1);
        progress.push_back(op->progress);
    }
    // Three frames are needed: two for loading, to 0.45 and 0.9, and one for activation, which
    // takes it to 1. Exact equality also fixes the number of steps.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f, 1.0f}));
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    // Held at 0.9 until activation is allowed.
    auto held = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
    held->allowSceneActivation = false;
    // More frames than a free load needs, so staying at 0.9 is due to the hold and not to
    // unfinished work.
    Frames(5);
    EXPECT_FLOAT_EQ(held->progress, 0.9f);
    EXPECT_FALSE(held->isDone);
    held->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(held->isDone);
    // The same scene can be loaded a second time beside itself: two copies of Second and one First
    // make 3.
    EXPECT_EQ(SceneManager::sceneCount(), 3);

    auto un = SceneManager::UnloadSceneAsync("First");
    Frames(2);
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneObject::Find("Holder"), nullptr);

    auto bad = SceneManager::LoadSceneAsync("Broken");
    // Bad content in a stepwise load does not throw here. The operation ends as done and carries
    // the reason in error, so code waiting on isDone must look at error as well.
    Frames(3);
    EXPECT_TRUE(bad->isDone);
    EXPECT_NE(bad->error.find("unknown component type \"Nope\""), std::string::npos);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}
