/*
 * Builds, links, activates and searches trees of objects that own their children and components.
 * Create makes a detached object, Attach puts it into a parent's or scene's list, and
 * RefreshHierarchy then works out whether it is active and runs the component hooks on a change.
 * SetActive leads to the same pass unless activity is held. Destroy only passes a request to the
 * engine; MarkDestroyRequested flags a whole tree so that component queries and active searches
 * skip it while it still exists.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Recycler.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // Linked by hand, because AddComponent refuses a Transform.
    t->object_ = this;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Runs while the tree is still whole. Components then go from the back of the list, so the
    // Transform the constructor put in first goes last.
    if (recycler_) recycler_->Forget(*this);
    // Children first, then components, so a component outlives nothing that points down at it.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<SceneObject> SceneObject::MakeDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject& SceneObject::Create(std::string name) { return Create(std::move(name), Engine::Current().activeScene()); }

SceneObject& SceneObject::Create(std::string name, Scene& scene) {
    auto o = MakeDetached(std::move(name));
    SceneObject& ref = *o;
    // Attach sets the scene but not the activity. RefreshHierarchy must follow it, since a root
    // without a scene counts as inactive.
    ref.Attach(std::move(o), nullptr, &scene);
    ref.RefreshHierarchy();
    return ref;
}

void SceneObject::SetLayer(int layer) {
    // A layer is a bit position in a 32-bit mask, as in kDefaultRaycastMask.
    if (layer < 0 || layer > 31) throw Error("layer " + std::to_string(layer) + " of \"" + name_ + "\" is outside 0-31");
    layer_ = layer;
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (activityHeld_) {
        // Each change adds an entry, so an object switched off and on again is listed twice.
        heldWishes_.push_back(this);
        return;
    }
    RefreshHierarchy();
}

void SceneObject::RefreshHierarchy() {
    const bool want = !inert_ && activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
    if (want == activeInHierarchy_) return;
    activeInHierarchy_ = want;
    Engine* e = Engine::TryCurrent();
    // Indexes rather than iterators: a hook may add a component and make the vector reallocate.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (want && !c->awoken_) {
            // Set before the call, so a nested pass does not run Awake again; it also stays set
            // when Awake throws, so a failed one is not retried.
            c->awoken_ = true;
            try {
                c->Awake();
            } catch (const std::exception& ex) { Engine::HookFailed(*c, "Awake", ex.what()); }
            if (!activeInHierarchy_) return;  // Awake deactivated us; that call already cascaded.
        }
        c->RefreshActivity();
        if (!want && e)
            if (auto* b = AsBehaviour(c)) e->StopRoutinesOf(*b);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchy();
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> c) {
    // Transform is final: an exact type check, without a dynamic_cast on every added component.
    if (const Component& cc = *c; typeid(cc) == typeid(Transform)) throw Error("\"" + name_ + "\" already has a Transform");
    Component& ref = *c;
    c->object_ = this;
    // The component is in the list before Awake runs, so its hooks can already find it through
    // GetComponent. On an inactive object Awake waits for the RefreshHierarchy that activates it.
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        ref.awoken_ = true;
        try {
            ref.Awake();
        } catch (const std::exception& ex) { Engine::HookFailed(ref, "Awake", ex.what()); }
        ref.RefreshActivity();
    }
    return ref;
}

void SceneObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void SceneObject::Attach(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene, int index) {
    auto& list = parent ? parent->children_ : scene->roots_;
    // A negative or too large index appends: in a list of 3, index 1 inserts before the second
    // entry, while -1 and 5 both go to the end.
    const auto pos = index < 0 || index > static_cast<int>(list.size()) ? list.end() : list.begin() + index;
    list.insert(pos, std::move(self));
    parent_ = parent;
    SetSceneRecursive(parent ? parent->scene_ : scene);
    Transform::Tick();
}

// The object must be attached. The caller receives ownership, and dropping the result destroys the
// object. scene_ keeps its former value until the next Attach.
std::unique_ptr<SceneObject> SceneObject::DetachSelf() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    Transform::Tick();
    return self;
}

void SceneObject::MarkDestroyRequested() {
    destroyRequested_ = true;
    for (auto& c : components_) c->destroyRequested_ = true;
    for (auto& ch : children_) ch->MarkDestroyRequested();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        // Among children of the same name the first is taken, with no return to try the others.
        // Inactive ones match too.
        for (const auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // For "a/b" the rest is "b"; for "a/" it is empty, which ends the loop at a. An empty path
        // gives the object itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

namespace {
template <class Pred>
SceneObject* FindActive(const std::vector<std::unique_ptr<SceneObject>>& list, Pred&& pred) {
    for (const auto& o : list) {
        // Skipping the whole subtree loses nothing: descendants of an inactive object are inactive
        // too, and a destroy request marks them all.
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        if (pred(*o)) return o.get();
        if (SceneObject* f = FindActive(o->children(), pred)) return f;
    }
    return nullptr;
}

template <class Pred>
SceneObject* FindInScenes(Pred&& pred) {
    Engine& e = Engine::Current();
    for (const auto& s : e.scenes())
        if (SceneObject* f = FindActive(s->roots(), pred)) return f;
    // Searched last, so a match in a loaded scene wins over a persistent object of the same name.
    return FindActive(e.persistentScene().roots(), pred);
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
    return FindInScenes([&](const SceneObject& o) { return o.name() == name; });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return FindInScenes([&](const SceneObject& o) { return o.tag() == tag; });
}

int SceneObject::DepthInScene() const {
    int d = 1;
    for (const SceneObject* o = parent_; o; o = o->parent_) ++d;
    return d;
}

int SceneObject::Height(int limit) const {
    int h = 1;
    if (limit <= 1) return h;
    // Each level passes on one less, which bounds the recursion as well: a chain of five with
    // limit 3 gives 3.
    for (const auto& ch : children_) h = std::max(h, 1 + ch->Height(limit - 1));
    return h;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Destroy(SceneObject& object) { Engine::Current().RequestDestroy(object); }
void Destroy(Component& component) { Engine::Current().RequestDestroy(component); }

void DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves, not just the object given, so its root is looked up first.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    Engine& e = Engine::Current();
    if (root->scene() == &e.persistentScene()) return;
    root->transform().SetParent(nullptr, true);
    e.MoveToPersistent(*root);
}

}  // namespace engine
