#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/Common/BaseBehavior.h"
#include "engine/core/Ref.h"
#include "framework/Managers/Event/EVENT_TYPE.h"
#include "framework/Managers/Event/IEventListener.h"

namespace Framework::Managers::Event {

// The event bus between gameplay objects that do not know each other. Posting calls every live
// listener of the kind at once, in registration order. Listeners are held through engine handles:
// a destroyed scene component reads as null and is skipped (a plain object is never dead); dead
// entries stay until the clean-up that follows every scene load.
class EventManager : public Common::BaseBehavior {
public:
    // The handles in registration order, beside the bare pointers a post walks: a pointer is
    // cleared once its handle is seen dead, and the pointers are re-checked against the handles
    // only when engine objects were destroyed since the last check.
    class ListenerList {
    public:
        size_t size() const { return handles_.size(); }
        bool empty() const { return handles_.empty(); }
        const engine::Ref<IEventListener>& operator[](size_t i) const { return handles_[i]; }
        void push_back(engine::Ref<IEventListener> handle);
        void EraseDead();

    private:
        friend class EventManager;
        void Check();
        std::vector<engine::Ref<IEventListener>> handles_;
        std::vector<IEventListener*> targets_;
        std::uint64_t checkedAt_ = 0;
        std::uint64_t edits_ = 0;  // appends and erasures, which may move the pointers
    };
    // A list removed while a walk is under way (a listener cleans up or removes the kind) is kept
    // alive until the outermost walk ends.
    std::map<EVENT_TYPE, std::shared_ptr<ListenerList>> Listeners;

    // Appends to the kind's list (made on first use); no duplicate check.
    void AddListener(EVENT_TYPE Event_Type, IEventListener* Listener);
    // Calls OnEvent on every live listener of the kind, by index while the index is below the
    // list's current length: a listener appended during the walk is called in the same walk.
    void PostNotification(EVENT_TYPE Event_Type, engine::Component* Sender = nullptr, engine::Object* Param = nullptr);
    // Removes the kind with all its listeners.
    void RemoveEvent(EVENT_TYPE Event_Type);
    // Drops dead listeners, and kinds left without any.
    void RemoveRedundancies();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Keeps the lists a walk may still be reading.
    void Retire(std::shared_ptr<ListenerList> list);

    int sceneLoadedConnection_ = 0;
    int posting_ = 0;  // walks under way
    std::vector<std::shared_ptr<ListenerList>> retired_;
};

}  // namespace Framework::Managers::Event
