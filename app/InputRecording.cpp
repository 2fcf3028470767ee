/*
 * Captures a play session, stores it as checksummed JSON text and plays it back to see whether it
 * ends the same. InputRecorder fills the frames and inputs from the engine's signals, TakeEnd adds
 * the events and final poses, and Save writes what Serialize builds. Load goes the other way
 * through Parse, which checks the two header lines and then reads start, frames, inputs and end in
 * that order, because inputs and events are checked against the frame count. PlayRecording drives
 * a new engine from a recording while a second recorder captures the replay, and FirstDifference
 * compares the two.
 */
#include "app/InputRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ads/DeviceIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Hex.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/crypto/Crypto.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "game/Ads/RevenueOutbox.h"
#include "game/GameComponents.h"

using json = nlohmann::json;
using Fed = engine::InputSystem::Fed;

namespace {

std::string Md5Hex(std::string_view text) { return engine::ToHex(engine::Crypto::Md5(engine::Crypto::AsBytes(text))); }

// These spellings go into replay files and KindFromName compares against them, so changing one
// makes existing files with that kind unreadable.
const char* KindName(Fed::Kind k) {
    switch (k) {
        case Fed::Kind::Down:
            return "down";
        case Fed::Kind::Up:
            return "up";
        case Fed::Kind::Move:
            return "move";
        case Fed::Kind::KeyDown:
            return "key down";
        case Fed::Kind::KeyUp:
            return "key up";
        case Fed::Kind::Type:
            return "type";
        case Fed::Kind::Touches:
            return "touches";
    }
    return "?";
}

// Tries KindName on each listed kind instead of keeping a second table. A kind left out of the
// list could be written but not read back; out stays untouched when nothing matches.
bool KindFromName(const std::string& s, Fed::Kind& out) {
    for (Fed::Kind k : {Fed::Kind::Down, Fed::Kind::Up, Fed::Kind::Move, Fed::Kind::KeyDown, Fed::Kind::KeyUp, Fed::Kind::Type,
                        Fed::Kind::Touches})
        if (s == KindName(k)) {
            out = k;
            return true;
        }
    return false;
}

// Decides the shape of an input item for both writing and reading: these kinds carry x, y and a
// button after the frame and the kind, five items in all.
bool IsPointer(Fed::Kind k) { return k == Fed::Kind::Down || k == Fed::Kind::Up || k == Fed::Kind::Move; }

json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }
json Quat(const glm::quat& q) { return json::array({q.x, q.y, q.z, q.w}); }

// Reading the body: every miss is a damaged file, named by what was expected where.
struct Reader {
    // Held by reference, so the string has to outlive the reader.
    const std::string& shown;
    [[noreturn]] void Fail(const std::string& why) const { throw RecordingError(shown + ": damaged replay file: " + why); }
    // Tests for an object first, so callers may pass a list item whose type they have not checked.
    // The result refers into j and lives only as long as that document.
    const json& At(const json& j, const char* key) const {
        if (!j.is_object() || !j.contains(key)) Fail(std::string("no \"") + key + "\"");
        return j.at(key);
    }
    double Number(const json& j, const std::string& what) const {
        if (!j.is_number()) Fail(what + " is not a number");
        const double v = j.get<double>();
        if (!std::isfinite(v)) Fail(what + " is out of range");
        return v;
    }
    // A number the game keeps as a float: one beyond a float's range would be written back as
    // no number at all.
    float Float(const json& j, const std::string& what) const {
        const double v = Number(j, what);
        // Tested before the cast, because converting a double beyond float's range is undefined in
        // C++. 1e39 is refused, 3e38 passes.
        if (std::fabs(v) > std::numeric_limits<float>::max()) Fail(what + " is out of range");
        return static_cast<float>(v);
    }
    // Both bounds are inclusive. A value written as 1.0 is refused like 1.5, since nlohmann keeps
    // a number with a decimal point as floating point.
    long Whole(const json& j, const std::string& what, long min, long max) const {
        if (!j.is_number_integer()) Fail(what + " is not a whole number");
        const long v = j.get<long>();
        if (v < min || v > max) Fail(what + " is out of range (" + std::to_string(v) + ")");
        return v;
    }
    std::string Text(const json& j, const std::string& what) const {
        if (!j.is_string()) Fail(what + " is not text");
        return j.get<std::string>();
    }
    // A size of 0 accepts a list of any length. Returning j lets the check stand directly in a
    // range-for or an initialiser.
    const json& Array(const json& j, const std::string& what, size_t size = 0) const {
        if (!j.is_array()) Fail(what + " is not a list");
        if (size && j.size() != size) Fail(what + " does not have " + std::to_string(size) + " items");
        return j;
    }
    glm::vec3 Vec3(const json& j, const std::string& what) const {
        // Has to come first: it guarantees that the three indexes below exist.
        Array(j, what, 3);
        return {Float(j[0], what), Float(j[1], what), Float(j[2], what)};
    }
};

// One key a line, and one item a line in lists, so that a file reads and diffs well.
std::string Layout(const json& body) {
    // Lays out the outer levels by hand and leaves deeper values to dump(), which keeps each on
    // one line. The line breaks mean nothing to JSON but are part of the text that the checksum
    // covers.
    std::string out = "{";
    bool firstKey = true;
    auto list = [&](const json& a) {
        if (a.empty()) return std::string("[]");
        std::string s = "[";
        for (size_t i = 0; i < a.size(); ++i) s += (i ? ",\n  " : "\n  ") + a[i].dump();
        return s + "\n ]";
    };
    for (const auto& [key, value] : body.items()) {
        out += (firstKey ? "\n " : ",\n ") + json(key).dump() + ": ";
        firstKey = false;
        // A list of plain numbers, such as the screen's [1080,1920], stays on one line. An empty
        // list also passes this test, and dump() writes it as [] just as list would.
        const bool numbers =
            value.is_array() && std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
        if (value.is_array() && !numbers)
            out += list(value);
        else if (value.is_object()) {
            out += "{";
            bool first = true;
            for (const auto& [k, v] : value.items()) {
                out += (first ? "\n " : ",\n ") + json(k).dump() + ": " + (v.is_array() ? list(v) : v.dump());
                first = false;
            }
            out += "\n }";
        } else
            out += value.dump();
    }
    return out + "\n}\n";
}

// Nine significant digits are enough to tell any two different floats apart, so two values that
// differ do not print alike in a message.
std::string Describe(const glm::vec3& v) {
    char b[128];
    std::snprintf(b, sizeof b, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
    return b;
}
std::string Describe(const glm::quat& q) {
    char b[160];
    std::snprintf(b, sizeof b, "(%.9g, %.9g, %.9g, %.9g)", q.x, q.y, q.z, q.w);
    return b;
}

}  // namespace

std::string InputRecording::Serialize() const {
    // nlohmann's default object sorts its keys, so the file lists them alphabetically whatever the
    // order of the assignments below.
    json body;
    body["seed"] = seed;
    body["screen"] = json::array({screenWidth, screenHeight});
    body["configuration"] = configuration;
    json st = json::array();
    for (const auto& e : store) {
        json item = {{"key", e.key}};
        // The name of the field carries the type. A float that happens to be whole is still stored
        // under "float", so ReadStart restores the same alternative of the variant.
        if (auto* i = std::get_if<int>(&e.value))
            item["int"] = *i;
        else if (auto* f = std::get_if<float>(&e.value))
            item["float"] = *f;
        else
            item["string"] = std::get<std::string>(e.value);
        st.push_back(std::move(item));
    }
    body["store"] = std::move(st);
    // ReadStart takes a missing key as an empty identity but demands a UUID of one that is
    // present, so an empty one is left out.
    if (!identity.empty()) body["identity"] = identity;
    // Runs of equal frames: [dt, time scale, width, height, count].
    json fr = json::array();
    // i is the first frame of a run and j the first one after it. Three equal frames of 1080 by
    // 1920 followed by a different one give j = 3 and an item that ends in 1080, 1920, 3; the next
    // run then starts at index 3.
    for (size_t i = 0; i < frames.size();) {
        // Starting one past i gives each run a count of at least 1, which ReadFrames demands, and
        // makes sure that the outer loop advances.
        size_t j = i + 1;
        while (j < frames.size() && frames[j] == frames[i]) ++j;
        fr.push_back(json::array({frames[i].dt, frames[i].timeScale, frames[i].width, frames[i].height, j - i}));
        i = j;
    }
    body["frames"] = std::move(fr);
    json in = json::array();
    for (const auto& i : inputs) {
        // The first two items are common to all kinds and the rest depends on the kind. ReadInputs
        // chooses by the same three branches, so the two have to change together.
        json item = json::array({i.frame, KindName(i.fed.kind)});
        if (IsPointer(i.fed.kind)) {
            item.push_back(i.fed.position.x);
            item.push_back(i.fed.position.y);
            item.push_back(i.fed.number);
        } else if (i.fed.kind == Fed::Kind::Touches) {
            item.push_back(i.fed.number);
        } else {
            item.push_back(i.fed.text);
        }
        in.push_back(std::move(item));
    }
    body["input"] = std::move(in);
    json ev = json::array();
    for (const auto& e : events) ev.push_back(json::array({e.frame, e.name}));
    json bo = json::array();
    // Floats widen to double without loss and dump() writes digits that read back to the same
    // value, so poses survive the file exactly, as FirstDifference needs.
    for (const auto& b : bodies) bo.push_back(json::array({b.path, Vec(b.position), Quat(b.rotation)}));
    body["end"] = {{"events", std::move(ev)}, {"bodies", std::move(bo)}};
    return WithChecksum(Layout(body));
}

// The digest covers text alone, from the byte after the second line break to the end, so even one
// added newline there changes it.
std::string InputRecording::WithChecksum(std::string_view text) {
    return std::string(kMagic) + " " + std::to_string(kVersion) + "\nmd5 " + Md5Hex(text) + "\n" + std::string(text);
}

namespace {

// The first two lines: what the file is, its version, and the checksum of the rest; returns the rest.
std::string_view CheckedContents(std::string_view text, const std::string& shown, const Reader& r) {
    // The first line: what this is and which version.
    const size_t l1 = text.find('\n');
    // Without a line break l1 is npos and substr takes the whole text. A one-line file thus still
    // gets the magic and version checks before it is refused for ending early.
    const std::string_view head = text.substr(0, l1);
    const std::string magic = std::string(InputRecording::kMagic) + " ";
    if (head.substr(0, magic.size()) != magic)
        throw RecordingError(shown + ": not a replay file (it does not begin with \"" + InputRecording::kMagic + "\")");
    // Compared as text, not as a number: "01" or a trailing carriage return counts as another
    // version.
    const std::string_view version = head.substr(magic.size());
    if (version != std::to_string(InputRecording::kVersion))
        throw RecordingError(shown + ": replay format version " + std::string(version) +
                             " is not supported; this build reads version " + std::to_string(InputRecording::kVersion) + " only");
    if (l1 == std::string_view::npos) r.Fail("it ends after its first line");
    const size_t l2 = text.find('\n', l1 + 1);
    const std::string_view sum = text.substr(l1 + 1, l2 == std::string_view::npos ? std::string_view::npos : l2 - l1 - 1);
    // The length of 36 is the four characters of "md5 " plus the 32 hex digits of an MD5. The last
    // test refuses a checksum line with no line break after it, so l2 + 1 below is a valid start.
    if (sum.substr(0, 4) != "md5 " || sum.size() != 36 || l2 == std::string_view::npos)
        r.Fail("the second line is not \"md5 <checksum>\"");
    const std::string_view rest = text.substr(l2 + 1);
    if (Md5Hex(rest) != sum.substr(4)) r.Fail("its checksum does not match its contents (changed or cut short)");
    // A view into the caller's text, not a copy, so it is usable only while that text lives.
    return rest;
}

// What the run started from: the seed, the screen, the configuration, the store and the identity.
void ReadStart(const Reader& r, const json& body, InputRecording& rec) {
    const json& seed = r.At(body, "seed");
    // Whole returns a long and could not hold the upper half of the unsigned 64-bit range, so the
    // seed has its own test.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
        r.Fail("\"seed\" is not a whole number");
    rec.seed = seed.get<std::uint64_t>();
    const json& screen = r.Array(r.At(body, "screen"), "\"screen\"", 2);
    rec.screenWidth = static_cast<int>(r.Whole(screen[0], "the screen width", 1, 16384));
    rec.screenHeight = static_cast<int>(r.Whole(screen[1], "the screen height", 1, 16384));
    rec.configuration = r.Text(r.At(body, "configuration"), "\"configuration\"");
    for (const json& e : r.Array(r.At(body, "store"), "\"store\"")) {
        // The 0 only fills the value until one of the branches below replaces it.
        engine::SettingsStore::Entry entry{r.Text(r.At(e, "key"), "a store key"), 0};
        // At has already refused an e that is no object. Should an entry carry several of the
        // three fields, the first one tested here wins.
        if (e.contains("int"))
            entry.value = static_cast<int>(r.Whole(e["int"], "store entry " + entry.key, INT32_MIN, INT32_MAX));
        else if (e.contains("float"))
            entry.value = r.Float(e["float"], "store entry " + entry.key);
        else if (e.contains("string"))
            entry.value = r.Text(e["string"], "store entry " + entry.key);
        else
            r.Fail("store entry " + entry.key + " has no value");
        rec.store.push_back(std::move(entry));
    }
    if (body.contains("identity")) {
        rec.identity = r.Text(body["identity"], "\"identity\"");
        if (!engine::ads::DeviceIdentity::IsUuid(rec.identity)) r.Fail("\"identity\" is not a UUID");
    }
}

void ReadFrames(const Reader& r, const json& body, InputRecording& rec) {
    for (const json& f : r.Array(r.At(body, "frames"), "\"frames\"")) {
        r.Array(f, "a run of frames", 5);
        InputRecording::Frame fr;
        fr.dt = r.Number(f[0], "a frame time");
        fr.timeScale = r.Number(f[1], "a time scale");
        // Lower bounds are inclusive and upper ones are not: a frame time of 0 passes and 3600
        // does not.
        if (!(fr.dt >= 0 && fr.dt < 3600) || !(fr.timeScale >= 0 && fr.timeScale < 1e6))
            r.Fail("a frame time or time scale is out of range");
        fr.width = static_cast<int>(r.Whole(f[2], "a frame's screen width", 1, 16384));
        fr.height = static_cast<int>(r.Whole(f[3], "a frame's screen height", 1, 16384));
        const long count = r.Whole(f[4], "a run's frame count", 1, InputRecording::kMaxFrames);
        // Tested before the insert, because a run of a few bytes can state a huge count. With
        // 999,999 frames read, a run of 2 would make 1,000,001 and is refused.
        if (rec.frames.size() + static_cast<size_t>(count) > static_cast<size_t>(InputRecording::kMaxFrames))
            r.Fail("more than " + std::to_string(InputRecording::kMaxFrames) + " frames, longer than a replay may be");
        rec.frames.insert(rec.frames.end(), static_cast<size_t>(count), fr);
    }
}

void ReadInputs(const Reader& r, const json& body, InputRecording& rec) {
    const long frameCount = static_cast<long>(rec.frames.size());
    const json& inputs = r.Array(r.At(body, "input"), "\"input\"");
    if (inputs.size() > static_cast<size_t>(InputRecording::kMaxInputs))
        r.Fail("more than " + std::to_string(InputRecording::kMaxInputs) + " inputs");
    rec.inputs.reserve(inputs.size());
    for (const json& i : inputs) {
        r.Array(i, "an input");
        // Frame, kind and one value are the least an input has; past this test the indexes 0 to 2
        // exist for each kind.
        if (i.size() < 3) r.Fail("an input is too short");
        InputRecording::Input in;
        // One past the last frame is allowed, because the recorder stamps an input with the coming
        // frame: one that arrives after the last of 100 frames carries 101.
        in.frame = r.Whole(i[0], "an input's frame", 1, frameCount + 1);
        if (!i[1].is_string() || !KindFromName(i[1].get<std::string>(), in.fed.kind)) r.Fail("an input of an unknown kind");
        if (IsPointer(in.fed.kind)) {
            if (i.size() != 5) r.Fail("a pointer input does not have 5 items");
            in.fed.position = {r.Float(i[2], "a pointer x"), r.Float(i[3], "a pointer y")};
            in.fed.number = static_cast<int>(r.Whole(i[4], "a pointer button", 0, 15));
        } else if (in.fed.kind == Fed::Kind::Touches) {
            in.fed.number = static_cast<int>(r.Whole(i[2], "a touch count", 0, 100));
        } else {
            in.fed.text = r.Text(i[2], "a key or typed text");
        }
        // Equal frames are fine and keep their order in the file. PlayRecording walks the list
        // once and only forward, so an input stamped earlier than the one before it would be fed
        // too late.
        if (!rec.inputs.empty() && rec.inputs.back().frame > in.frame) r.Fail("the inputs are not in frame order");
        rec.inputs.push_back(std::move(in));
    }
}

// How the run ended: its events and where its bodies lay.
void ReadEnd(const Reader& r, const json& end, InputRecording& rec) {
    const long frameCount = static_cast<long>(rec.frames.size());
    for (const json& e : r.Array(r.At(end, "events"), "the end's events")) {
        r.Array(e, "an event", 2);
        // Frame 0 is accepted here, unlike for inputs: EventLog stamps the current frame count,
        // not the coming frame.
        rec.events.push_back({r.Whole(e[0], "an event's frame", 0, frameCount), r.Text(e[1], "an event's name")});
    }
    for (const json& b : r.Array(r.At(end, "bodies"), "the end's bodies")) {
        r.Array(b, "a body", 3);
        InputRecording::Body body;
        body.path = r.Text(b[0], "a body's path");
        body.position = r.Vec3(b[1], "a body's position");
        const json& q = r.Array(b[2], "a body's rotation", 4);
        // The file keeps x, y, z, w while this constructor takes w first, hence index 3 ahead of
        // 0. No rotation is [0, 0, 0, 1] in the file and (1, 0, 0, 0) here.
        body.rotation = glm::quat(r.Float(q[3], "a rotation"), r.Float(q[0], "a rotation"), r.Float(q[1], "a rotation"),
                                  r.Float(q[2], "a rotation"));
        rec.bodies.push_back(std::move(body));
    }
}

}  // namespace

InputRecording InputRecording::Parse(std::string_view text, const std::string& shown) {
    const Reader r{shown};
    const std::string_view rest = CheckedContents(text, shown, r);
    json body;
    // Only the parsing needs the catch; the readers below test each value themselves and report a
    // miss through Fail, so both ways end in a RecordingError.
    try {
        body = json::parse(rest);
    } catch (const json::exception& e) { r.Fail(std::string("its contents do not read as JSON: ") + e.what()); }
    InputRecording rec;
    ReadStart(r, body, rec);
    ReadFrames(r, body, rec);
    ReadInputs(r, body, rec);
    ReadEnd(r, r.At(body, "end"), rec);
    return rec;
}

void InputRecording::Save(const std::filesystem::path& file) const {
    // Reading enforces the same limits, so an overlong session is turned down here, before any
    // file is written that Load would refuse.
    if (frames.size() > static_cast<size_t>(kMaxFrames) || inputs.size() > static_cast<size_t>(kMaxInputs))
        throw engine::FileWriteError(file.string() + ": the session ran " + std::to_string(frames.size()) + " frames with " +
                                     std::to_string(inputs.size()) + " inputs, longer than a replay holds (" +
                                     std::to_string(kMaxFrames) + " frames)");
    // Written beside and renamed into place: a session stopped mid-write leaves no half file.
    engine::WriteFileReplacing(file, Serialize(), "recording");
}

InputRecording InputRecording::Load(const std::filesystem::path& file) {
    return Parse(engine::ReadFileAs<RecordingError>(file, engine::FileKinds::kReplay), file.string());
}

// Replaces any end taken before. Bodies keep the order in which FindObjectsOfType returns them,
// and FirstDifference pairs them by index, so session and replay have to list them in the same
// order.
void InputRecording::TakeEnd(const EventLog& log) {
    events.clear();
    for (const auto& e : log.entries) events.push_back({e.frame, EventLog::Name(e.type)});
    bodies.clear();
    for (engine::Rigidbody* b : engine::FindObjectsOfType<engine::Rigidbody>()) {
        const engine::Transform& t = b->transform();
        bodies.push_back({b->gameObject().Path(), t.position(), t.rotation()});
    }
}

// Goes from coarse to fine and returns at the first mismatch: frame count, events, number of
// bodies, then each body's path, position and rotation. Frames are compared by number only, not by
// their times or sizes.
std::string InputRecording::FirstDifference(const InputRecording& a, const InputRecording& b) {
    if (a.frames.size() != b.frames.size())
        return "recorded " + std::to_string(a.frames.size()) + " frames, replayed " + std::to_string(b.frames.size());
    // Runs to the end of the longer list so that a missing or extra event is found too. With 3
    // recorded and 4 replayed, i = 3 reports event 4 as recorded "nothing".
    for (size_t i = 0; i < std::max(a.events.size(), b.events.size()); ++i) {
        auto say = [](const std::vector<Event>& l, size_t i) {
            return i < l.size() ? l[i].name + " in frame " + std::to_string(l[i].frame) : std::string("nothing");
        };
        // The size tests come first so that neither list is indexed past its end.
        if (i >= a.events.size() || i >= b.events.size() || !(a.events[i] == b.events[i]))
            return "event " + std::to_string(i + 1) + ": recorded " + say(a.events, i) + ", replay gave " + say(b.events, i);
    }
    if (a.bodies.size() != b.bodies.size())
        return "recorded " + std::to_string(a.bodies.size()) + " bodies at the end, replay has " +
               std::to_string(b.bodies.size());
    for (size_t i = 0; i < a.bodies.size(); ++i) {
        const Body &x = a.bodies[i], &y = b.bodies[i];
        if (x.path != y.path)
            return "body " + std::to_string(i + 1) + ": recorded \"" + x.path + "\", replay has \"" + y.path + "\"";
        // There is no tolerance: a change in the last bit of one component already counts as a
        // different end.
        if (x.position != y.position)
            return "body \"" + x.path + "\": recorded position " + Describe(x.position) + ", replay " + Describe(y.position);
        if (x.rotation != y.rotation)
            return "body \"" + x.path + "\": recorded rotation " + Describe(x.rotation) + ", replay " + Describe(y.rotation);
    }
    return {};
}

bool IsAdvertisingState(const std::string& key) {
    // Searching backwards from position 0 can match only at the start of the key, so this is a
    // prefix test.
    return key == engine::ads::DeviceIdentity::kAdvertisingIdKey || key.rfind(RevenueOutbox::kPrefix, 0) == 0;
}

// Appends to the caller's recording through a reference, so that recording has to outlive this
// object. So does the engine, because the destructor disconnects through it.
InputRecorder::InputRecorder(engine::Engine& engine, InputRecording& into) : engine_(engine), rec_(into) {
    // Room for about 68 seconds at 60 frames a second before the list has to grow.
    rec_.frames.reserve(4096);
    frameConnection_ = engine_.frameStarting.Connect([this](double dt) {
        // The scale the frame runs at: a pause the window held (focus lost) is no input.
        rec_.frames.push_back({dt, engine_.time().Scale(), engine_.screenWidth(), engine_.screenHeight()});
    });
    // Input fed between two frames belongs to the one that comes next, hence the + 1: fed while
    // the count is 10, it is stored under 11, and PlayRecording feeds it just before frame 11.
    feedConnection_ = engine_.Module<engine::InputSystem>().fed.Connect([this](const Fed& f) {
        rec_.inputs.push_back({engine_.time().frameCount + 1, f});
    });
}

InputRecorder::~InputRecorder() {
    engine_.frameStarting.Disconnect(frameConnection_);
    // PlayRecording quits the engine while its recorder still exists, so the input module is
    // looked up with a null test here instead of being taken for granted.
    if (auto* in = engine_.FindModule<engine::InputSystem>()) in->fed.Disconnect(feedConnection_);
}

int PlayRecording(const InputRecording& rec, const std::filesystem::path& assets, std::ostream& out,
                  const std::function<void(engine::Engine&)>& prepare) {
    // Locals are destroyed in reverse order, so the store, its scope and the identity outlast the
    // engine and the recorder declared after them.
    engine::MemorySettingsStore settings;
    for (const auto& e : rec.store) {
        if (IsAdvertisingState(e.key)) continue;  // none since they are left out; older files may hold them
        if (auto* i = std::get_if<int>(&e.value))
            settings.SetInt(e.key, *i);
        else if (auto* f = std::get_if<float>(&e.value))
            settings.SetFloat(e.key, *f);
        else
            settings.SetString(e.key, std::get<std::string>(e.value));
    }
    engine::SettingsStore::Scope scope(settings);
    // The recording's pseudonym; a recording from before it was kept gets a fresh one, in memory.
    const engine::ads::DeviceIdentity::Assumed identity(rec.identity.empty() ? engine::ads::DeviceIdentity::NewUuidV4()
                                                                             : rec.identity);
    engine::Engine::Options eo;
    eo.assets = assets;
    eo.seed = rec.seed;
    eo.screenWidth = rec.screenWidth;
    eo.screenHeight = rec.screenHeight;
    engine::Engine engine(eo);
    if (prepare) prepare(engine);
    RegisterGameComponents();
    InputRecording replay;
    // Attached before the first frame runs, so that the replay's frame list begins where the
    // recording's does.
    InputRecorder recorder(engine, replay);
    engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
    EventLog log;
    // Needs the scene loaded above, because Listen throws when it finds no level session, and has
    // to precede the loop, whose events it logs.
    log.Listen();
    auto& input = engine.Module<engine::InputSystem>();
    // Index of the first input not yet fed. With inputs in frames 1, 1 and 3, frame 1 feeds two,
    // frame 2 none and frame 3 one. An input stamped past the last frame is not fed at all.
    size_t next = 0;
    for (size_t i = 0; i < rec.frames.size(); ++i) {
        const InputRecording::Frame& f = rec.frames[i];
        const long frame = static_cast<long>(i) + 1;
        // Size, time scale and input are put in place before Frame is called, because the
        // recording holds what was in effect when the frame began.
        if (engine.screenWidth() != f.width || engine.screenHeight() != f.height) engine.SetScreenSize(f.width, f.height);
        // A pause the frontend made (focus lost) is not input; the recording has it as the scale.
        if (engine.time().timeScale != f.timeScale) engine.time().timeScale = f.timeScale;
        while (next < rec.inputs.size() && rec.inputs[next].frame <= frame) input.Feed(rec.inputs[next++].fed);
        engine.Frame(f.dt);
    }
    // Taken before Quit, since the poses are read from the live bodies of the scene.
    replay.TakeEnd(log);
    engine.Quit();
    const std::string diff = InputRecording::FirstDifference(rec, replay);
    if (!diff.empty()) {
        out << "replay: a different end: " << diff << "\n";
        return 1;
    }
    out << "replay: the same end after " << rec.frames.size() << " frames: " << rec.events.size()
        << " events in the same frames, " << rec.bodies.size() << (rec.bodies.size() == 1 ? " body" : " bodies")
        << " at the same poses\n";
    return 0;
}
