#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/Interfaces/ITick.h"
#include "framework/Interfaces/ITickFixed.h"
#include "framework/Interfaces/ITickLate.h"
#include "framework/Interfaces/ITickSec.h"

namespace Framework::Managers {

// Gives plain objects (controllers) the engine's frame, physics and late frame steps, and a step
// about once a second of game time. Lists hold references in registration order, duplicates
// included, and are walked by index with the length read before every call, so registering or
// leaving from inside a step takes effect in the pass under way.
class UpdateManager : public engine::Behaviour {
  public:
    std::vector<Interfaces::ITick*> ticks;
    std::vector<Interfaces::ITickFixed*> ticksFixes;
    std::vector<Interfaces::ITickLate*> ticksLate;
    std::vector<Interfaces::ITickSec*> tickSecs;
    // Set once the active scene changes; from then on nothing is relayed.
    bool OnSceneChanged = false;
    // Seconds of game time left until the next TickSec.
    float sec = 1.0f;

    // Appends the object to the list of every interface it implements, tested in the order
    // ITick, ITickFixed, ITickLate, ITickSec. No duplicate check; an object of none is ignored.
    template <class T>
    void AddTo(T* updateble) {
        Add(dynamic_cast<Interfaces::ITick*>(updateble), dynamic_cast<Interfaces::ITickFixed*>(updateble),
            dynamic_cast<Interfaces::ITickLate*>(updateble), dynamic_cast<Interfaces::ITickSec*>(updateble));
    }
    // Removes the first occurrence from each list of an interface the object implements.
    template <class T>
    void RemoveFrom(T* updateble) {
        Remove(dynamic_cast<Interfaces::ITick*>(updateble), dynamic_cast<Interfaces::ITickFixed*>(updateble),
               dynamic_cast<Interfaces::ITickLate*>(updateble), dynamic_cast<Interfaces::ITickSec*>(updateble));
    }

    void Tick();
    void TickFixed();
    void TickLate();
    void TickSec();

  protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Add(Interfaces::ITick* t, Interfaces::ITickFixed* f, Interfaces::ITickLate* l, Interfaces::ITickSec* s);
    void Remove(Interfaces::ITick* t, Interfaces::ITickFixed* f, Interfaces::ITickLate* l, Interfaces::ITickSec* s);
    void SceneManager_activeSceneChanged();

    int sceneChangedConnection_ = 0;
};

}  // namespace Framework::Managers
