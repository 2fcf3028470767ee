/*
 * Relays the engine's steps to registered objects until the active scene changes. Update also
 * counts down to the once-a-second step and runs it before that frame's Tick. After a scene change
 * the lists stay filled but the engine callbacks no longer walk them; OnDestroy empties them.
 */
#include "framework/Managers/UpdateManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace Framework::Managers {

namespace {
template <class I>
void RemoveFirst(std::vector<I*>& list, I* item) {
    // An object registered twice needs two removals. Erasing moves later entries down one place:
    // if entry 2 leaves during its own step, the old entry 3 becomes 2 and is next called in the
    // following pass.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void UpdateManager::Add(Interfaces::ITick* t, Interfaces::ITickFixed* f, Interfaces::ITickLate* l, Interfaces::ITickSec* s) {
    // A pointer is null where the object lacks that interface. The lists own nothing, so an object
    // must be removed before it is destroyed.
    if (t) ticks.push_back(t);
    if (f) ticksFixes.push_back(f);
    if (l) ticksLate.push_back(l);
    if (s) tickSecs.push_back(s);
}

void UpdateManager::Remove(Interfaces::ITick* t, Interfaces::ITickFixed* f, Interfaces::ITickLate* l, Interfaces::ITickSec* s) {
    if (t) RemoveFirst(ticks, t);
    if (f) RemoveFirst(ticksFixes, f);
    if (l) RemoveFirst(ticksLate, l);
    if (s) RemoveFirst(tickSecs, s);
}

void UpdateManager::Tick() {
    for (size_t i = 0; i < ticks.size(); ++i) ticks[i]->Tick();
}

void UpdateManager::TickFixed() {
    for (size_t i = 0; i < ticksFixes.size(); ++i) ticksFixes[i]->TickFixed();
}

void UpdateManager::TickLate() {
    for (size_t i = 0; i < ticksLate.size(); ++i) ticksLate[i]->TickLate();
}

void UpdateManager::TickSec() {
    for (size_t i = 0; i < tickSecs.size(); ++i) tickSecs[i]->TickSec();
}

void UpdateManager::Start() {
    sceneChangedConnection_ = engine::SceneManager::Get().activeSceneChanged.Connect(
        [this](engine::Scene*, engine::Scene&) { SceneManager_activeSceneChanged(); });
}

void UpdateManager::SceneManager_activeSceneChanged() {
    OnSceneChanged = true;
    engine::SceneManager::Get().activeSceneChanged.Disconnect(sceneChangedConnection_);
    // Tells OnDestroy that there is nothing left to disconnect.
    sceneChangedConnection_ = 0;
}

void UpdateManager::Update() {
    if (OnSceneChanged) return;
    // The frame that runs TickSec does not count down, and the overshoot below 0 is dropped.
    if (sec > 0) {
        // With sec at 0.01 and a frame of 0.03 it falls to -0.02; the next frame resets it to 1
        // and calls TickSec.
        sec -= static_cast<float>(engine::Time::deltaTime());
    } else {
        sec = 1.0f;
        TickSec();
    }
    Tick();
}

void UpdateManager::FixedUpdate() {
    if (!OnSceneChanged) TickFixed();
}

void UpdateManager::LateUpdate() {
    if (!OnSceneChanged) TickLate();
}

void UpdateManager::OnDestroy() {
    if (sceneChangedConnection_ != 0) {
        engine::SceneManager::Get().activeSceneChanged.Disconnect(sceneChangedConnection_);
        sceneChangedConnection_ = 0;
    }
    ticks.clear();
    ticksLate.clear();
    ticksFixes.clear();
    tickSecs.clear();
}

}  // namespace Framework::Managers
