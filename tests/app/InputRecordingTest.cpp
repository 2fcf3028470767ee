/*
 * Exercises the text form of a recorded game session: a two-line head with format version and MD5,
 * then a JSON body. One sample recording feeds all the tests. It is serialized and parsed back,
 * damaged in one place at a time to see which reason the parser gives, and copied and altered to
 * see how the first difference between two recordings is worded. Damage inside the JSON has to be
 * re-signed with a fresh checksum, since otherwise the checksum refusal would come first and hide
 * the check being tested.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/InputRecording.h"
#include "engine/crypto/Crypto.h"

using ::testing::HasSubstr;
using Fed = engine::InputSystem::Fed;

namespace {

// Values here are ones a careless round trip would change: the seed is above the signed 64-bit
// range and is not exact as a double, 0.1f has no exact decimal form, and the strings hold quotes,
// newlines and non-ASCII letters. Input and event frames count from 1, so frame 4 is the last of
// the four frames.
InputRecording Sample() {
    InputRecording r;
    r.seed = 18446744073709551557ull;
    r.screenWidth = 720;
    r.screenHeight = 1280;
    r.configuration = "log_level = \"info\"\n[window]\nvsync = true\n";
    r.store = {{"currentLevel", 3}, {"ratio", 0.1f}, {"name", std::string("a \"quoted\" ünïcode\nline")}};
    r.identity = "7d444840-9dc0-41b2-9ed9-6d3b2e1c1f3a";
    r.frames = {{1.0 / 60.0, 1, 720, 1280}, {1.0 / 60.0, 1, 720, 1280}, {0.0173, 0, 720, 1280}, {1.0 / 60.0, 1, 1280, 720}};
    r.inputs = {{1, {Fed::Kind::Down, {100.25f, 200.125f}, 0, {}}},
                {2, {Fed::Kind::Up, {100.25f, 200.125f}, 0, {}}},
                {2, {Fed::Kind::KeyDown, {}, 0, "escape"}},
                {3, {Fed::Kind::Type, {}, 0, "12"}},
                {4, {Fed::Kind::Touches, {}, 2, {}}}};
    r.events = {{2, "STAR_REACHED"}, {4, "GAME_WIN"}};
    // glm's quaternion constructor takes w first, so 0.99 is w and the z changed in the difference
    // test is 0.1.
    r.bodies = {{"[LEVELS]/Level1/Hero", {0.1f, -2.3333333f, 1e-7f}, glm::quat(0.99f, 0.01f, -0.02f, 0.1f)}};
    return r;
}

std::string Md5Hex(const std::string& s) {
    std::string out;
    // Two hex digits and the terminating null that snprintf writes.
    char b[3];
    for (auto x : engine::Crypto::Md5(engine::Crypto::AsBytes(s))) {
        std::snprintf(b, sizeof b, "%02x", x);
        out += b;
    }
    return out;
}

// The file with its body rewritten and its checksum made to match again.
std::string Rewritten(const std::string& file, void (*change)(nlohmann::json&)) {
    // The body starts after the second newline, so the input must already have both head lines.
    // The change is a plain function pointer, which means the lambdas passed in cannot capture
    // anything.
    const size_t body = file.find('\n', file.find('\n') + 1) + 1;
    nlohmann::json j = nlohmann::json::parse(file.substr(body));
    change(j);
    const std::string text = j.dump() + "\n";
    // The new sum covers the dumped text with its final newline, the same bytes that follow the
    // md5 line.
    return file.substr(0, file.find('\n') + 1) + "md5 " + Md5Hex(text) + "\n" + text;
}

// Gives the parser's message, or "(read)" if the text was accepted, which matches none of the
// expected messages. Only RecordingError is caught; another exception type escapes and fails the
// test.
std::string Refusal(const std::string& text) {
    try {
        InputRecording::Parse(text, "r.replay");
    } catch (const RecordingError& e) { return e.what(); }
    return "(read)";
}

}  // namespace

TEST(InputRecording, AFileReadsBackExactly) {
    const InputRecording a = Sample();
    const std::string file = a.Serialize();
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(file.rfind("TUMBLESTAR-REPLAY 1\nmd5 ", 0), 0u);
    const InputRecording b = InputRecording::Parse(file, "r.replay");
    EXPECT_EQ(b.seed, a.seed);
    EXPECT_EQ(b.screenWidth, 720);
    EXPECT_EQ(b.screenHeight, 1280);
    EXPECT_EQ(b.configuration, a.configuration);
    ASSERT_EQ(b.store.size(), 3u);
    // std::get throws if the stored type changed on the way, so an int read back as a float fails
    // here even with an equal value.
    EXPECT_EQ(std::get<int>(b.store[0].value), 3);
    EXPECT_EQ(std::get<float>(b.store[1].value), 0.1f);
    EXPECT_EQ(std::get<std::string>(b.store[2].value), std::get<std::string>(a.store[2].value));
    EXPECT_EQ(b.identity, a.identity);
    EXPECT_EQ(b.frames, a.frames);
    ASSERT_EQ(b.inputs.size(), a.inputs.size());
    for (size_t i = 0; i < a.inputs.size(); ++i) {
        EXPECT_EQ(b.inputs[i].frame, a.inputs[i].frame);
        EXPECT_EQ(b.inputs[i].fed.kind, a.inputs[i].fed.kind);
        EXPECT_EQ(b.inputs[i].fed.position, a.inputs[i].fed.position);
        EXPECT_EQ(b.inputs[i].fed.number, a.inputs[i].fed.number);
        EXPECT_EQ(b.inputs[i].fed.text, a.inputs[i].fed.text);
    }
    EXPECT_EQ(InputRecording::FirstDifference(a, b), "");
    // Written again, the same bytes.
    EXPECT_EQ(b.Serialize(), file);
    // A recording made before the identity was kept reads, without one.
    const std::string older = Rewritten(file, [](nlohmann::json& j) { j.erase("identity"); });
    EXPECT_EQ(InputRecording::Parse(older, "old.replay").identity, "");
}

TEST(InputRecording, AnotherVersionOrADamagedFileIsRefusedWithTheReason) {
    const std::string good = Sample().Serialize();
    std::string flipped = good;
    // One flipped bit in the middle lands in the JSON body, well past the short head.
    flipped[flipped.size() / 2] ^= 0x20;
    std::string newer = good;
    // The first 19 characters are the whole first line. The body and its sum stay valid, so only
    // the version can be the reason for refusal.
    newer.replace(0, 19, "TUMBLESTAR-REPLAY 2");
    const struct {
        std::string text, message;
    } cases[] = {
        {"", "r.replay: not a replay file"},
        {"{\"seed\": 1}", "r.replay: not a replay file"},
        {newer, "r.replay: replay format version 2 is not supported; this build reads version 1 only"},
        {"TUMBLESTAR-REPLAY 1", "r.replay: damaged replay file: it ends after its first line"},
        {"TUMBLESTAR-REPLAY 1\nsum 12\n{}", "damaged replay file: the second line is not \"md5 <checksum>\""},
        {flipped, "r.replay: damaged replay file: its checksum does not match its contents (changed or cut short)"},
        {good.substr(0, good.size() - 40), "its checksum does not match"},
        {Rewritten(good, [](nlohmann::json& j) { j.erase("frames"); }), "damaged replay file: no \"frames\""},
        {Rewritten(good, [](nlohmann::json& j) { j["input"][0][1] = "jump"; }),
         "damaged replay file: an input of an unknown kind"},
        {Rewritten(good, [](nlohmann::json& j) { j["input"][0][0] = 99; }),
         "damaged replay file: an input's frame is out of range (99)"},
        {Rewritten(good,
                   [](nlohmann::json& j) {
                       j["screen"] = {0, 10};
                   }),
         "damaged replay file: the screen width is out of range (0)"},
        {Rewritten(good, [](nlohmann::json& j) { j["identity"] = 12; }), "damaged replay file: \"identity\" is not text"},
        {Rewritten(good, [](nlohmann::json& j) { j["identity"] = "player@example.org"; }),
         "damaged replay file: \"identity\" is not a UUID"},
        {Rewritten(good, [](nlohmann::json& j) { j["end"]["bodies"][0][1] = "here"; }),
         "damaged replay file: a body's position is not a list"},
        // Read into a float it would be infinite, and written back as no number at all.
        {Rewritten(good, [](nlohmann::json& j) { j["end"]["bodies"][0][1][0] = 1e300; }),
         "damaged replay file: a body's position is out of range"},
    };
    // Messages are matched as substrings, so a case may leave out the file name prefix or the end
    // of the text.
    for (const auto& c : cases) EXPECT_THAT(Refusal(c.text), HasSubstr(c.message)) << c.text.substr(0, 60);
}

TEST(InputRecording, TheFirstDifferenceOfTwoEndsIsNamed) {
    const InputRecording a = Sample();
    InputRecording b = a;
    // Moves y by the smallest float step towards zero, which must still count as a difference. The
    // expected message prints nine significant digits, enough to tell neighbouring floats apart.
    b.bodies[0].position.y = std::nextafter(b.bodies[0].position.y, 0.0f);
    EXPECT_THAT(InputRecording::FirstDifference(a, b),
                HasSubstr("body \"[LEVELS]/Level1/Hero\": recorded position (0.100000001, -2.33333325"));
    b = a;
    b.bodies[0].rotation.z = std::nextafter(b.bodies[0].rotation.z, 1.0f);
    EXPECT_THAT(InputRecording::FirstDifference(a, b), HasSubstr("body \"[LEVELS]/Level1/Hero\": recorded rotation"));
    b = a;
    // Index 1 is reported as "event 2", and the same name in another frame is a difference too.
    b.events[1] = {5, "GAME_WIN"};
    EXPECT_EQ(InputRecording::FirstDifference(a, b), "event 2: recorded GAME_WIN in frame 4, replay gave GAME_WIN in frame 5");
    b = a;
    b.events.pop_back();
    EXPECT_EQ(InputRecording::FirstDifference(a, b), "event 2: recorded GAME_WIN in frame 4, replay gave nothing");
    b = a;
    b.frames.pop_back();
    EXPECT_EQ(InputRecording::FirstDifference(a, b), "recorded 4 frames, replayed 3");
}
