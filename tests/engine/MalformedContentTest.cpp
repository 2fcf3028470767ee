/*
 * Feeds broken or oversized JSON documents to the template and scene loaders and checks that they
 * answer with a ContentError that names the file and the reason. Each test writes its documents
 * into a temporary assets folder, which an engine of its own then reads by relative path. The
 * limits are probed from both sides: documents beyond them must fail without leaving objects
 * behind, and one exactly at the depth limit must load and clone.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Cloner.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Gives the loader an integer, a float and a list to fill, so that number conversion can fail for
// each kind of target.
class Gauge : public Behaviour {
  public:
    int count = 0;
    float speed = 0;
    std::vector<float> weights;
    static void Fields(FieldList& f) {
        f.Add("count", &Gauge::count);
        f.Add("speed", &Gauge::speed);
        f.Add("weights", &Gauge::weights);
    }
};

// An assets folder of its own, so hostile documents never land in the source tree.
class MalformedContent : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>(Engine::Options{.assets = assets_});
        ComponentRegistry::Register<Gauge>("Gauge");
    }
    void TearDown() override { engine_.reset(); }
    // Binary mode keeps bytes and line breaks exactly as given, which the column numbers and the
    // invalid UTF-8 case rely on. The temporary stream closes at the end of the statement, so the
    // file is complete before a load reads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((assets_ / rel).parent_path());
        std::ofstream(assets_ / rel, std::ios::binary) << text;
    }
    Engine& E() { return *engine_; }

    // Declaration order matters: assets_ is initialised from folder_, and members are destroyed in
    // reverse, so the folder outlives the engine that reads from it.
    TempFolder folder_{"ts-malformed"};
    fs::path assets_ = folder_.path();
    std::unique_ptr<Engine> engine_;
};

// Yields depth wrappers around one leaf, so the document has depth + 1 levels: Nested(255) has 256
// and Nested(256) has 257.
std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return R"({"object": )" + open + R"({"name": "leaf"})" + close + "}";
}

// Places the fields in a Gauge on object "A", all on one line. The text before them is 58
// characters long, so for "weights": [1e400] the number begins at column 71.
std::string WithProbe(const std::string& fields) {
    return R"({"object": {"name": "A", "components": [{"type": "Gauge", )" + fields + "}]}}";
}

}  // namespace

TEST_F(MalformedContent, EveryHostileDocumentIsAContentErrorNamingFilePlaceAndReason) {
    // Ten small templates, each holding ten instances of the next: 10^10 objects if expanded.
    auto bomb = [this] {
        Write("Bomb/0.json", R"({"object": {"name": "leaf"}})");
        for (int i = 1; i <= 10; ++i) {
            std::string kids;
            for (int k = 0; k < 10; ++k)
                kids += std::string(k ? ", " : "") + R"({"template": "Bomb/)" + std::to_string(i - 1) + "\"}";
            Write("Bomb/" + std::to_string(i) + ".json", R"({"object": {"name": "b", "children": [)" + kids + "]}}");
        }
    };
    // A template 200 levels deep, placed 100 levels down in another.
    auto deepInstance = [this] {
        Write("Deep/Tall.json", Nested(199));
        std::string doc = Nested(99);
        const std::string leaf = R"({"name": "leaf"})";
        // The text searched for must match the leaf that Nested writes, character by character;
        // otherwise find returns npos and replace throws.
        doc.replace(doc.find(leaf), leaf.size(), R"({"template": "Deep/Tall"})");
        Write("Deep/Host.json", doc);
    };
    // Numbers fail at different stages. 1e400 does not fit a double, so the message gives line and
    // column. 1e300 fits a double but not a float, so it is reported by object and item.
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits.
    const struct {
        const char* path;
        std::function<void()> make;  // writes the files
        std::string says;            // after "<file>: "
    } cases[] = {
        {"Bad/HugePosition",
         [&] { Write("Bad/HugePosition.json", "{\"object\": {\"name\": \"A\",\n \"position\": [1e400, 0, 0]}}"); },
         "line 2, column 15: the number 1e400 is too large"},
        {"Bad/HugeInAList", [&] { Write("Bad/HugeInAList.json", WithProbe(R"("weights": [1e400])")); },
         "line 1, column 71: the number 1e400 is too large"},
        {"Bad/Deep1200", [&] { Write("Bad/Deep1200.json", Nested(1200)); }, "objects are nested deeper than 256 levels"},
        {"Bad/Deep15000", [&] { Write("Bad/Deep15000.json", Nested(15000)); }, "objects are nested deeper than 256 levels"},
        {"Bad/Deep257", [&] { Write("Bad/Deep257.json", Nested(256)); }, "objects are nested deeper than 256 levels"},
        {"Deep/Host", deepInstance, "with the template's own 200 levels, objects are nested deeper than 256 levels"},
        {"Bomb/10", bomb, "expands into more than 100000 objects"},
        {"Bad/WrappingLayer", [&] { Write("Bad/WrappingLayer.json", R"({"object": {"name": "A", "layer": 4294967297}})"); },
         "A: the number 4294967297 is out of range (-2147483648 to 2147483647)"},
        {"Bad/InfinitePosition",
         [&] { Write("Bad/InfinitePosition.json", R"({"object": {"name": "A", "position": [0, 1e300, 0]}})"); },
         "A: item 1: the number 1e+300 is out of range"},
        {"Bad/InfiniteScale", [&] { Write("Bad/InfiniteScale.json", R"({"object": {"name": "A", "scale": [1, 1, -4e38]}})"); },
         "A: item 2: the number -4e+38 is out of range"},
        {"Bad/LongInteger", [&] { Write("Bad/LongInteger.json", WithProbe(R"("count": 1234567890123456789012)")); },
         "A > Gauge.count: the number 1.2345678901234568e+21 is out of range (-2147483648 to 2147483647)"},
        {"Bad/FloatBeyondInt", [&] { Write("Bad/FloatBeyondInt.json", WithProbe(R"("count": 1e22)")); },
         "A > Gauge.count: the number 1e+22 is out of range"},
        {"Bad/FractionForInt", [&] { Write("Bad/FractionForInt.json", WithProbe(R"("count": 2.5)")); },
         "A > Gauge.count: expected an integer, got 2.5"},
        {"Bad/HugeFloat", [&] { Write("Bad/HugeFloat.json", WithProbe(R"("speed": 1e39)")); },
         "A > Gauge.speed: the number 1e+39 is out of range"},
        {"Bad/Folder", [&] { fs::create_directories(assets_ / "Bad/Folder.json"); }, "is a folder, not a document"},
        {"Bad/NotUtf8", [&] { Write("Bad/NotUtf8.json", "{\"object\": {\"name\": \"\xff\xfe\"}}"); }, "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        c.make();
        // Counted after the files are written and before the load, so that a failed load which
        // leaves objects behind shows up as a difference.
        const int before = E().ObjectCount();
        try {
            Resources::Load<Template>(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // The path is given without its extension, while the message names the real file. The
            // reason is matched as a part, because some table entries hold just the beginning of
            // it.
            EXPECT_THAT(e.what(), StartsWith(std::string(c.path) + ".json: "));
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
        EXPECT_EQ(E().ObjectCount(), before);
    }
}

// 256 levels is the last depth accepted. Loading, cloning and destroying all have to work there,
// while one more level is refused when parenting and when instantiating under a parent.
TEST_F(MalformedContent, ATemplateAtTheLimitsStillLoadsAndClones) {
    Write("Ok/Deep256.json", Nested(255));
    const auto t = Resources::Load<Template>("Ok/Deep256");
    EXPECT_EQ(t->prototype().Height(), 256);
    SceneObject& live = Instantiate(*t);
    EXPECT_EQ(live.Height(), 256);
    // Parenting that would pass the limit is refused, the hierarchy as it was.
    SceneObject& extra = SceneObject::Create("extra");
    // Each level has a single child, so following child 0 ends at level 256. Hanging anything
    // below it would make 257.
    SceneObject* deepest = &live;
    while (deepest->childCount() > 0) deepest = &deepest->child(0);
    EXPECT_THROW(extra.transform().SetParent(&deepest->transform(), false), Error);
    EXPECT_EQ(extra.parent(), nullptr);
    // The parent adds one level to the template's 256. The refusal must also leave no partly
    // attached clone under it.
    EXPECT_THROW(Instantiate(*t, &extra.transform()), Error);
    EXPECT_EQ(extra.childCount(), 0);
    Destroy(live);
    // Destruction is carried out at the end of a frame, so this frame takes the full-depth
    // hierarchy apart.
    E().RunFrames(1);
}

// The scene loader reports errors in the same form as the template loader, with the file path
// resolved from the bare scene name.
TEST_F(MalformedContent, ABadSceneFailsWholeWithItsFile) {
    Write("Scenes/Hostile.json", R"({"objects": [{"name": "A", "position": [0, 0, 1e999]}]})");
    try {
        SceneManager::Get().LoadNow("Hostile", LoadSceneMode::Single);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), StartsWith("Scenes/Hostile.json: line 1, column "));
        EXPECT_THAT(e.what(), HasSubstr("the number 1e999 is too large"));
    }
}
