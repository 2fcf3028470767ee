#include "framework/Managers/Event/EventManager.h"

#include "engine/scene/SceneManager.h"

namespace Framework::Managers::Event {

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
    for (size_t i = 0; i < list->size(); ++i)
        if (IEventListener* l = (*list)[i].get()) l->OnEvent(Event_Type, Sender, Param);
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
        for (size_t i = list->size(); i-- > 0;)
            if (!(*list)[i]) list->erase(list->begin() + static_cast<long>(i));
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
