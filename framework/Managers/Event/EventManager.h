#pragma once
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/Common/BaseBehavior.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/Managers/Event/EventKind.h"
#include "framework/Managers/Event/IEventListener.h"

namespace Framework::Managers::Event {

// An event bus for objects that do not know each other, keyed by the kinds a game names in its
// own enumeration (EventKind): the framework knows none of them. Posting calls every live
// listener of the kind at once, in registration order. Listeners are held through engine handles:
// a destroyed scene component reads as null and is skipped (a plain object is never dead); dead
// entries stay until the clean-up that follows every scene load.
class EventManager : public Common::BaseBehavior {
  public:
    // How a walk calls a listener: a function bound at registration, given the object it calls.
    // It goes on through the listeners after it that share it (listeners of one class in a row
    // are called in one loop) and returns where it stopped: at a listener bound otherwise (the
    // list ends in a target bound to nothing) or right after a call that destroyed an engine
    // object. A listener of a final class is called straight, its class being known to be the
    // object's own; any other through the interface.
    struct Target {
        using Walk = const Target* (*)(const Target* from, std::uint64_t seen, EventKind, engine::Component*, engine::Object*);
        Walk walk;
        void* self;
    };

    // The handles in registration order, beside the targets a post walks: the target of a handle
    // seen dead calls nothing, and the targets are checked against the handles only when engine
    // objects were destroyed since the last check.
    class ListenerList {
      public:
        ListenerList();
        size_t size() const { return handles_.size(); }
        bool empty() const { return handles_.empty(); }
        const engine::Ref<IEventListener>& operator[](size_t i) const { return handles_[i]; }

      private:
        friend class EventManager;
        // Appends; a walk under way keeps reading the targets it started on, so a full buffer is
        // handed to `retired` instead of being freed by the growth. Outside a walk a full list
        // drops its dead listeners before it grows.
        void Append(engine::Ref<IEventListener> handle, Target target, std::vector<std::vector<Target>>* retired);
        void EraseDead();
        void Check();
        std::vector<engine::Ref<IEventListener>> handles_;
        std::vector<Target> targets_;  // one a handle, and the end
        std::uint64_t checkedAt_ = 0;
    };
    // A list removed while a walk is under way (a listener cleans up or removes the kind) is kept
    // alive until the outermost walk ends.
    std::map<EventKind, std::shared_ptr<ListenerList>> Listeners;

    // Appends to the kind's list (made on first use); no duplicate check.
    void AddListener(EventKind Event_Type, IEventListener* Listener);
    template <std::derived_from<IEventListener> T>
    requires std::is_final_v<T>
    void AddListener(EventKind Event_Type, T* Listener) {
        // The handle straight from the class: no search of the hierarchy for the engine object.
        engine::Ref<IEventListener> handle;
        if constexpr (std::is_base_of_v<engine::Object, T>)
            handle = engine::Ref<T>(Listener);
        else
            handle = engine::Ref<IEventListener>(Listener);
        Add(Event_Type, std::move(handle), Target{&WalkFinal<T>, Listener});
    }
    // Calls OnEvent on every live listener of the kind, by index while the index is below the
    // list's current length: a listener appended during the walk is called in the same walk.
    void PostNotification(EventKind Event_Type, engine::Component* Sender = nullptr, engine::Object* Param = nullptr);
    // Removes the kind with all its listeners.
    void RemoveEvent(EventKind Event_Type);
    // Drops dead listeners, and kinds left without any; asked during a walk, it runs when the
    // outermost walk ends (the walks skip the dead ones meanwhile).
    void RemoveRedundancies();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    template <class T>
    static const Target* WalkFinal(const Target* t, std::uint64_t seen, EventKind kind, engine::Component* sender,
                                   engine::Object* param) {
        for (;;) {
            static_cast<T*>(t->self)->T::OnEvent(kind, sender, param);
            ++t;
            // One test, so that the run goes on at one taken branch a listener.
            if ((t->walk != &WalkFinal<T>) | (engine::Object::Destructions() != seen)) return t;
        }
    }
    void Add(EventKind kind, engine::Ref<IEventListener> handle, Target target);
    // Keeps the lists a walk may still be reading.
    void Retire(std::shared_ptr<ListenerList> list);
    void EndWalk();

    int sceneLoadedConnection_ = 0;
    int posting_ = 0;  // walks under way
    bool cleanUpDue_ = false;
    std::vector<std::shared_ptr<ListenerList>> retired_;
    std::vector<std::vector<Target>> retiredTargets_;
};

}  // namespace Framework::Managers::Event
