/*
 * Turns fed input calls into per-frame pointer, key and text state. Public calls become records
 * that pass through Feed, which announces each one, then applies it at once or queues it while a
 * frame runs. PointerPhase hands the frame's events to listeners and a primary press to the scene;
 * EndFrame must come after it, since it clears what that phase reads and then applies the queue.
 * When nothing waits, the system and its followers go idle until the next feed.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/HookDispatch.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Key names are stored in lower case, which lets Has fold only the name asked for. The unsigned
// char cast matters because tolower is undefined for negative char values.
std::string KeyName(std::string_view name) {
    std::string k(name);
    for (char& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return k;
}
}  // namespace

bool InputSystem::Has(const std::vector<std::string>& list, std::string_view name) {
    // Sizes are compared first because std::equal takes its length from k alone and would read
    // past a shorter name.
    for (const auto& k : list)
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    return false;
}

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    keysHeld_.reserve(16);
    keysDown_.reserve(16);
    keysUp_.reserve(16);
    typed_.reserve(64);
    frameEvents_.reserve(32);
    queued_.reserve(32);
    SetIdle(kPointerPhase | kEndFramePhase, true);  // nothing fed yet
}

void InputSystem::SetQuiet(bool quiet) {
    quiet_ = quiet;
    SetIdle(kPointerPhase | kEndFramePhase, quiet);
    for (const Follower& f : followers_) SetIdleOf(*f.module, f.phases, quiet);
}

// The newcomer takes the current idle state at once, as SetQuiet otherwise runs only when the
// state changes.
void InputSystem::Follow(EngineModule& m, unsigned char phases) {
    followers_.push_back({&m, phases});
    SetIdleOf(m, phases, quiet_);
}

// Followers are held as raw pointers, so an entry left behind would be dereferenced by the next
// SetQuiet.
void InputSystem::Unfollow(EngineModule& m) {
    std::erase_if(followers_, [&](const Follower& f) { return f.module == &m; });
}

void InputSystem::Feed(Queued q) {
    // Every change of the state comes through here: the frame phases that hand it out and clear
    // it are needed again.
    if (quiet_) SetQuiet(false);
    // Listeners get the record before the move below empties its text.
    if (fed.size() > 0) fed.Raise(q);
    if (engine_.inFrame())
        queued_.push_back(std::move(q));
    else
        Apply(q);
}

void InputSystem::PointerDown(const glm::vec2& p, int button) { Feed({Queued::Kind::Down, p, button, {}}); }
void InputSystem::PointerUp(const glm::vec2& p, int button) { Feed({Queued::Kind::Up, p, button, {}}); }
void InputSystem::PointerMove(const glm::vec2& p) { Feed({Queued::Kind::Move, p, 0, {}}); }
void InputSystem::KeyDown(std::string_view name) { Feed({Queued::Kind::KeyDown, {}, 0, KeyName(name)}); }
void InputSystem::KeyUp(std::string_view name) { Feed({Queued::Kind::KeyUp, {}, 0, KeyName(name)}); }
void InputSystem::Type(std::string_view text) { Feed({Queued::Kind::Type, {}, 0, std::string(text)}); }
void InputSystem::SetTouchCount(int n) { Feed({Queued::Kind::Touches, {}, std::max(0, n), {}}); }

void InputSystem::Apply(const Queued& q) {
    // A button outside 0 to 2 still moves the pointer but touches no array and makes no event.
    const bool inRange = q.number >= 0 && q.number < kButtons;
    switch (q.kind) {
        case Queued::Kind::Down:
            pointer_ = q.position;
            // A repeated press of a held button adds no event. A press and release in one frame
            // leave down_ and up_ both true and held_ false.
            if (inRange && !held_[q.number]) {
                down_[q.number] = true;
                held_[q.number] = true;
                frameEvents_.push_back({PointerEvent::Kind::Down, q.position, q.number});
            }
            break;
        case Queued::Kind::Up:
            pointer_ = q.position;
            if (inRange && held_[q.number]) {
                up_[q.number] = true;
                held_[q.number] = false;
                frameEvents_.push_back({PointerEvent::Kind::Up, q.position, q.number});
            }
            break;
        case Queued::Kind::Move:
            pointer_ = q.position;
            frameEvents_.push_back({PointerEvent::Kind::Move, q.position, 0});
            break;
        case Queued::Kind::KeyDown:
            // Auto-repeat ends here: a second KeyDown without a KeyUp adds neither a press nor
            // another editing character.
            if (!Has(keysHeld_, q.text)) {
                keysHeld_.push_back(q.text);
                keysDown_.push_back(q.text);
                // The editing keys type too, whoever pressed them (a window, a script, a replay);
                // only a focused field takes typing.
                if (q.text == "backspace")
                    typed_ += '\b';
                else if (q.text == "return" || q.text == "keypad enter")
                    typed_ += '\n';
            }
            break;
        case Queued::Kind::KeyUp:
            if (Has(keysHeld_, q.text)) {
                std::erase(keysHeld_, q.text);
                keysUp_.push_back(q.text);
            }
            break;
        case Queued::Kind::Type:
            typed_ += q.text;
            break;
        case Queued::Kind::Touches:
            touchCount_ = q.number;
            break;
    }
}

void InputSystem::PointerPhase() {
    // By index: a handler may feed input, which waits for the next frame.
    for (size_t i = 0; i < frameEvents_.size(); ++i) {
        const PointerEvent e = frameEvents_[i];
        pointerEvents.Raise(e);
    }
    if (down_[0]) DeliverPointerDown();
}

void InputSystem::DeliverPointerDown() {
    Camera* cam = Camera::main();
    auto* world = engine_.FindModule<PhysicsWorld>();
    if (!cam || !world) return;
    // An empty std::function throws when called, so it is tested first.
    if (takenByOverlay && takenByOverlay(pointer_)) return;
    const Ray ray = cam->ScreenPointToRay(glm::vec3(pointer_, 0));
    RaycastHit hit;
    if (!world->Raycast(ray.origin, ray.direction, hit, cam->farClipPlane, Layers::kDefaultRaycastMask, QueryTriggers::UseGlobal))
        return;
    SceneObject& o = hit.collider->gameObject();
    // The size is read again each turn, so components added by a hook are reached too. Colliders
    // are Behaviours as well and are skipped.
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        if (b && !dynamic_cast<Collider*>(b)) HookDispatch::PointerDown(*b);
    }
}

void InputSystem::EndFrame() {
    // Only the edges clear; held buttons and keys, the pointer position and the touch count carry
    // over.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keysDown_.clear();
    keysUp_.clear();
    typed_.clear();
    frameEvents_.clear();
    if (queued_.empty()) {
        // All clear and nothing waiting: until something is fed, the pointer phase would find no
        // event and no press, and this would clear what is clear.
        SetQuiet(true);
        return;
    }
    std::vector<Queued> next;
    next.swap(queued_);
    // These run after the clearing, so their presses and text survive into the next frame. Apply
    // never queues, so queued_ is still empty at the swap back.
    for (const Queued& q : next) Apply(q);
    next.clear();
    next.swap(queued_);  // keep the capacity
}

}  // namespace engine
