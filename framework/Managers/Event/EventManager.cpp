#include "framework/Managers/Event/EventManager.h"

#include "engine/scene/SceneManager.h"

namespace Framework::Managers::Event {

namespace {

using Target = EventManager::Target;

const Target* WalkInterface(const Target* t, std::uint64_t seen, EventKind kind, engine::Component* sender,
                            engine::Object* param) {
    for (;;) {
        static_cast<IEventListener*>(t->self)->OnEvent(kind, sender, param);
        ++t;
        if ((t->walk != &WalkInterface) | (engine::Object::Destructions() != seen)) return t;
    }
}

// Dead listeners' targets: skipped without a call.
const Target* WalkNobody(const Target* t, std::uint64_t, EventKind, engine::Component*, engine::Object*) {
    while (t->walk == &WalkNobody) ++t;
    return t;
}

// The last target of every list: a walk that reaches it stops.
const Target* WalkEnd(const Target* t, std::uint64_t, EventKind, engine::Component*, engine::Object*) { return t; }

constexpr Target kEnd{&WalkEnd, nullptr};

}  // namespace

EventManager::ListenerList::ListenerList() : targets_{kEnd} {}

void EventManager::ListenerList::Append(engine::Ref<IEventListener> handle, Target target,
                                        std::vector<std::vector<Target>>* retired) {
    // Full, and no walk reads it: the dead go first, so that a list whose listeners come and go (a
    // level started again and again, each time listening anew) grows only with the living.
    if (!retired && targets_.size() == targets_.capacity()) EraseDead();
    if (retired && targets_.size() == targets_.capacity()) {
        std::vector<Target> grown;
        grown.reserve(targets_.size() * 2);
        grown.assign(targets_.begin(), targets_.end());
        retired->push_back(std::move(targets_));
        targets_ = std::move(grown);
    }
    // In place of the end: a walk on this buffer that reaches it calls it in the same walk.
    targets_.back() = handle ? target : Target{&WalkNobody, nullptr};
    targets_.push_back(kEnd);
    handles_.push_back(std::move(handle));
}

void EventManager::ListenerList::Check() {
    checkedAt_ = engine::Object::Destructions();
    for (size_t i = 0; i < handles_.size(); ++i)
        if (targets_[i].walk != &WalkNobody && !handles_[i]) targets_[i] = Target{&WalkNobody, nullptr};
}

void EventManager::ListenerList::EraseDead() {
    size_t kept = 0;
    for (size_t i = 0; i < handles_.size(); ++i) {
        if (!handles_[i]) continue;
        if (kept != i) {
            handles_[kept] = std::move(handles_[i]);
            targets_[kept] = targets_[i];
        }
        ++kept;
    }
    handles_.resize(kept);
    targets_.resize(kept);
    targets_.push_back(kEnd);
}

void EventManager::AddListener(EventKind Event_Type, IEventListener* Listener) {
    Add(Event_Type, engine::Ref<IEventListener>(Listener), Target{&WalkInterface, Listener});
}

void EventManager::Add(EventKind kind, engine::Ref<IEventListener> handle, Target target) {
    auto* retired = posting_ > 0 ? &retiredTargets_ : nullptr;
    auto it = Listeners.find(kind);
    if (it != Listeners.end()) {
        it->second->Append(std::move(handle), target, retired);
        return;
    }
    auto list = std::make_shared<ListenerList>();
    list->Append(std::move(handle), target, nullptr);
    Listeners.emplace(kind, std::move(list));
}

void EventManager::PostNotification(EventKind Event_Type, engine::Component* Sender, engine::Object* Param) {
    auto it = Listeners.find(Event_Type);
    if (it == Listeners.end()) return;
    // The list is read through a plain pointer; one removed during the walk is retired, not freed.
    ListenerList* list = it->second.get();
    ++posting_;
    struct Done {
        EventManager& m;
        ~Done() { m.EndWalk(); }
    } done{*this};
    // Nothing moves the targets under a walk (appends leave the old buffer to the walk, clean-ups
    // wait for it), so it stretches over them until an engine object is destroyed; then the
    // targets are checked again and the walk goes on at the same index. One appended during the
    // walk is called in the same walk.
    size_t i = 0;
    for (;;) {
        const std::uint64_t seen = engine::Object::Destructions();
        if (list->checkedAt_ != seen) list->Check();
        const Target* targets = list->targets_.data();
        if (i >= list->size()) break;
        const Target* t = targets + i;
        do t = t->walk(t, seen, Event_Type, Sender, Param);
        while (t->walk != &WalkEnd && engine::Object::Destructions() == seen);
        i = static_cast<size_t>(t - targets);
    }
}

void EventManager::EndWalk() {
    if (--posting_ > 0) return;
    retired_.clear();
    retiredTargets_.clear();
    if (cleanUpDue_) {
        cleanUpDue_ = false;
        RemoveRedundancies();
    }
}

void EventManager::Retire(std::shared_ptr<ListenerList> list) {
    if (posting_ > 0) retired_.push_back(std::move(list));
}

void EventManager::RemoveEvent(EventKind Event_Type) {
    auto it = Listeners.find(Event_Type);
    if (it == Listeners.end()) return;
    Retire(std::move(it->second));
    Listeners.erase(it);
}

void EventManager::RemoveRedundancies() {
    if (posting_ > 0) {
        cleanUpDue_ = true;
        return;
    }
    std::map<EventKind, std::shared_ptr<ListenerList>> kept;
    for (auto& [kind, list] : Listeners) {
        list->EraseDead();
        if (!list->empty())
            kept.emplace(kind, list);
        else
            Retire(list);
    }
    Listeners = std::move(kept);
}

void EventManager::Awake() {
    sceneLoadedConnection_ =
        engine::SceneManager::Get().sceneLoaded.Connect([this](engine::Scene&, engine::LoadSceneMode) { RemoveRedundancies(); });
}

void EventManager::OnDestroy() {
    if (sceneLoadedConnection_ == 0) return;
    engine::SceneManager::Get().sceneLoaded.Disconnect(sceneLoadedConnection_);
    sceneLoadedConnection_ = 0;
}

}  // namespace Framework::Managers::Event
