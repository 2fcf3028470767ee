#include "engine/di/ContainerRoot.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ContainerRoots.h"

namespace engine::di {

ContainerRoot::~ContainerRoot() {
    // A root freed without its destroy hook (never awoken, or freed with its engine) still lets go.
    TearDown();
}

Container& ContainerRoot::AddContainer() {
    containers_.push_back(std::make_unique<Container>());
    containers_.back()->root_ = this;
    return *containers_.back();
}

void ContainerRoot::Awake() {
    ContainerRoots& roots = Engine::Current().Module<ContainerRoots>();
    roots.Add(*this);
    registered_ = true;
    try {
        SetupContainers();
        for (size_t i = 0; i < containers_.size(); ++i) containers_[i]->Initialize();
    } catch (const std::exception& e) {
        // Half-made bindings must not serve injections: the root leaves, and the start that loaded
        // it learns why.
        roots.AddFailure("\"" + gameObject().Path() + "\": " + e.what());
        TearDown();
        throw;
    }
}

void ContainerRoot::Start() { Init(); }

void ContainerRoot::OnDestroy() { TearDown(); }

void ContainerRoot::TearDown() {
    Engine* e = Engine::TryCurrent();
    ContainerRoots* roots = e ? e->FindModule<ContainerRoots>() : nullptr;
    if (registered_ && roots) roots->Remove(*this);
    registered_ = false;
    for (size_t i = containers_.size(); i-- > 0;) containers_[i]->Dispose();
    for (auto& c : containers_) c->root_ = nullptr;  // retired ones may outlive this root
    // Other components of a scene that is going away may still hold what the containers made;
    // the memory goes at the end of the frame.
    if (roots) { roots->Retire(std::move(containers_)); }
    containers_.clear();
}

void ContainerRoot::InjectIntoAll(Component& component, const TypeRecipe* fallback) {
    ContainerRoots* roots = Engine::Current().FindModule<ContainerRoots>();
    if (!roots || roots->roots().empty()) {
        const TypeRecipe* r = TypeRecipe::Find(typeid(component));
        if (!r && fallback && fallback->type == std::type_index(typeid(component))) r = fallback;
        if (r && !r->hasNeeds) return;
        throw Error(component.TypeName() + " on \"" + component.gameObject().Path() +
                    "\" asks for injection, but no container root is loaded");
    }
    // Copy: an injected Init may create or destroy roots. A game has one or two: on the stack, as
    // every component of a level started is injected through here.
    const std::vector<ContainerRoot*>& live = roots->roots();
    ContainerRoot* few[4];
    std::vector<ContainerRoot*> many;
    ContainerRoot* const* list = few;
    const size_t n = live.size();
    if (n <= std::size(few)) {
        std::copy(live.begin(), live.end(), few);
    } else {
        many = live;
        list = many.data();
    }
    for (size_t r = 0; r < n; ++r)
        for (size_t i = 0; i < list[r]->containers_.size(); ++i) list[r]->containers_[i]->InjectComponent(component, fallback);
}

}  // namespace engine::di
