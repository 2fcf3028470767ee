/*
 * Loads, unloads and switches scenes. LoadNow works at once, LoadScene waits for the end of the
 * frame when called inside one, and the async calls queue entries in pending_ that Step moves on
 * by one stage per call. All loads end in Activate, which swaps scenes, wakes the new objects and
 * raises the events. The loading phase is idle exactly while the queue is empty, so whatever adds
 * an entry must also clear the idle state.
 */
#include "engine/scene/SceneManager.h"

#include "engine/assets/Cloner.h"
#include "engine/assets/DocumentReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Idle in its phase while no load or unload is asked for.
SceneManager::SceneManager(Engine& e) : engine_(e) { SetIdle(kSceneLoadingPhase, true); }
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Engine::Current().Module<SceneManager>(); }

Json SceneManager::ReadDocument(const std::string& name) const {
    const std::string rel = Resources::Normalise("Scenes/" + name + ".json");
    return DocumentReader::ParseFile(engine_.assetsDir() / rel, rel);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    SceneManager& sm = Get();
    if (!sm.engine_.inFrame()) {
        sm.LoadNow(name, mode);
        return;
    }
    // Build now so bad content fails at the call; swap the scenes in once the frame is over.
    auto roots = std::make_shared<std::vector<std::unique_ptr<SceneObject>>>(
        DocumentReader::ReadScene(sm.ReadDocument(name), "Scenes/" + name + ".json"));
    // The shared_ptr keeps the lambda copyable, which a captured vector of unique_ptr would not.
    // The roots are moved out when it runs, so it can do its work only once.
    sm.engine_.AtEndOfFrame([&sm, name, mode, roots] { sm.Activate(name, mode, std::move(*roots)); });
}

Scene& SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    auto roots = DocumentReader::ReadScene(ReadDocument(name), "Scenes/" + name + ".json");
    return Activate(name, mode, std::move(roots));
}

Scene& SceneManager::Activate(const std::string& name, LoadSceneMode mode, std::vector<std::unique_ptr<SceneObject>> roots) {
    if (mode == LoadSceneMode::Single) {
        while (!engine_.scenes().empty()) {
            // The name is copied because the scene no longer exists when the event is raised. The
            // front is fetched anew each round, as DestroyScene changes the list.
            const std::string gone = engine_.scenes().front()->name();
            engine_.DestroyScene(*engine_.scenes().front());
            sceneUnloaded.Raise(gone);
        }
    }
    Scene& scene = engine_.CreateScene(name);
    // Done before the objects are attached, so their creation hooks already find the new scene
    // active. An additive load leaves the active scene alone.
    if (mode == LoadSceneMode::Single) ChangeActive(scene);
    // Plain pointers are kept because the unique_ptrs are moved into the scene before the second
    // loop needs the objects.
    std::vector<SceneObject*> raw;
    raw.reserve(roots.size());
    for (auto& r : roots) {
        raw.push_back(r.get());
        Cloner::AttachInert(std::move(r), scene);
    }
    // Every object exists before the first creation hook runs.
    for (SceneObject* r : raw) Cloner::Activate(*r);
    sceneLoaded.Raise(scene, mode);
    return scene;
}

void SceneManager::ChangeActive(Scene& scene) {
    // Not activeScene(): that makes an "Untitled" scene when none is active, inside this walk.
    Scene* old = engine_.activeSceneOrNull();
    if (old == &scene) return;
    // Set before the event is raised, so listeners that ask for the active scene get the new one.
    // The old scene they receive is null if none was active, as after a single load has destroyed
    // them all.
    engine_.SetActiveScene(scene);
    activeSceneChanged.Raise(old, scene);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    SceneManager& m = Get();
    // The document is not read yet, so bad content doesn't throw here; it shows up later in the
    // operation's error.
    m.pending_.push_back({name, mode, op, false, 0, {}});
    m.SetIdle(kSceneLoadingPhase, false);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    // An unknown name fails at the call. Step looks the scene up again, since it may have gone by
    // then, and in that case still completes the operation.
    if (!GetSceneByName(name)) throw Error("cannot unload \"" + name + "\": no loaded scene has that name");
    auto op = std::make_shared<AsyncOperation>();
    SceneManager& m = Get();
    m.pending_.push_back({name, LoadSceneMode::Additive, op, true, 0, {}});
    m.SetIdle(kSceneLoadingPhase, false);
    return op;
}

void SceneManager::Step() {
    // The count is fixed up front, so requests queued by hooks during this pass wait for the next
    // Step. Finished entries are erased only after the loop, which keeps the indices valid.
    const size_t n = pending_.size();
    for (size_t i = 0; i < n; ++i) {
        Pending& p = pending_[i];
        try {
            if (p.unload) {
                // An unload takes two Steps: the first only reports 0.5, the second destroys the
                // scene.
                if (p.stage++ == 0) {
                    p.op->progress = 0.5f;
                    continue;
                }
                if (Scene* s = engine_.FindScene(p.name)) {
                    engine_.DestroyScene(*s);
                    sceneUnloaded.Raise(p.name);
                }
                p.op->progress = 1;
                p.op->isDone = true;
                continue;
            }
            // A load takes at least three Steps: read the document (0.45), report 0.9, activate
            // (1). While allowSceneActivation is false it stays at 0.9 and is tried again on each
            // Step.
            switch (p.stage) {
                case 0: {
                    p.roots = DocumentReader::ReadScene(ReadDocument(p.name), "Scenes/" + p.name + ".json");
                    p.op->progress = 0.45f;
                    ++p.stage;
                    break;
                }
                case 1:
                    p.op->progress = 0.9f;
                    ++p.stage;
                    break;
                default:
                    if (!p.op->allowSceneActivation) break;
                    Activate(p.name, p.mode, std::move(p.roots));
                    // pending_ may have grown inside the hooks: re-take the slot.
                    pending_[i].op->progress = 1;
                    pending_[i].op->isDone = true;
                    break;
            }
        } catch (const Error& e) {
            // A failed load is marked done with its error, so it leaves the queue and the other
            // entries carry on.
            Log::Errorf("loading scene \"{}\" failed: {}", pending_[i].name, e.what());
            pending_[i].op->error = e.what();
            pending_[i].op->isDone = true;
        }
    }
    std::erase_if(pending_, [](const Pending& p) { return p.op->isDone; });
    // Requests made by hooks during the pass are still queued here and keep the phase running.
    if (pending_.empty()) SetIdle(kSceneLoadingPhase, true);
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().scenes().size()); }
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
bool SceneManager::SetActiveScene(Scene& scene) {
    Get().ChangeActive(scene);
    return true;
}
Scene* SceneManager::GetSceneByName(const std::string& name) { return Engine::Current().FindScene(name); }
// An index outside the list throws through at(); a negative one turns into a huge size_t and is
// caught the same way.
Scene& SceneManager::GetSceneAt(int index) { return *Engine::Current().scenes().at(static_cast<size_t>(index)); }

}  // namespace engine
