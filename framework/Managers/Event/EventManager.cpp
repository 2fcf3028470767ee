#include "framework/Managers/Event/EventManager.h"

#include "engine/scene/SceneManager.h"

namespace Framework::Managers::Event {

void EventManager::ListenerList::push_back(engine::Ref<IEventListener> handle) {
    ++edits_;
    targets_.push_back(handle.get());
    handles_.push_back(std::move(handle));
}

void EventManager::ListenerList::Check() {
    checkedAt_ = engine::Object::Destructions();
    for (size_t i = 0; i < handles_.size(); ++i)
        if (targets_[i] && !handles_[i]) targets_[i] = nullptr;
}

void EventManager::ListenerList::EraseDead() {
    ++edits_;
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
}

void EventManager::AddListener(EVENT_TYPE Event_Type, IEventListener* Listener) {
    auto it = Listeners.find(Event_Type);
    if (it != Listeners.end()) {
        it->second->push_back(engine::Ref<IEventListener>(Listener));
        return;
    }
    auto list = std::make_shared<ListenerList>();
    list->push_back(engine::Ref<IEventListener>(Listener));
    Listeners.emplace(Event_Type, std::move(list));
}

void EventManager::PostNotification(EVENT_TYPE Event_Type, engine::Component* Sender, engine::Object* Param) {
    auto it = Listeners.find(Event_Type);
    if (it == Listeners.end()) return;
    // The list is read through a plain pointer; one removed during the walk is retired, not freed.
    ListenerList* list = it->second.get();
    ++posting_;
    struct Done {
        EventManager& m;
        ~Done() {
            if (--m.posting_ == 0) m.retired_.clear();
        }
    } done{*this};
    // Stretches over the bare pointers while nothing is destroyed and the list is not edited; after
    // either, the pointers are checked again and the walk goes on at the same index.
    size_t i = 0;
    for (;;) {
        if (list->checkedAt_ != engine::Object::Destructions()) list->Check();
        const size_t n = list->targets_.size();
        if (i >= n) break;
        IEventListener* const* targets = list->targets_.data();
        const std::uint64_t seen = list->checkedAt_;
        const std::uint64_t edits = list->edits_;
        for (; i < n; ++i) {
            if (engine::Object::Destructions() != seen || list->edits_ != edits) break;
            if (IEventListener* l = targets[i]) l->OnEvent(Event_Type, Sender, Param);
        }
    }
}

void EventManager::Retire(std::shared_ptr<ListenerList> list) {
    if (posting_ > 0) retired_.push_back(std::move(list));
}

void EventManager::RemoveEvent(EVENT_TYPE Event_Type) {
    auto it = Listeners.find(Event_Type);
    if (it == Listeners.end()) return;
    Retire(std::move(it->second));
    Listeners.erase(it);
}

void EventManager::RemoveRedundancies() {
    std::map<EVENT_TYPE, std::shared_ptr<ListenerList>> kept;
    for (auto& [kind, list] : Listeners) {
        list->EraseDead();
        if (!list->empty()) kept.emplace(kind, list);
        else Retire(list);
    }
    Listeners = std::move(kept);
}

void EventManager::Awake() {
    sceneLoadedConnection_ = engine::SceneManager::Get().sceneLoaded.Connect(
        [this](engine::Scene&, engine::LoadSceneMode) { RemoveRedundancies(); });
}

void EventManager::OnDestroy() {
    if (sceneLoadedConnection_ == 0) return;
    engine::SceneManager::Get().sceneLoaded.Disconnect(sceneLoadedConnection_);
    sceneLoadedConnection_ = 0;
}

}  // namespace Framework::Managers::Event
