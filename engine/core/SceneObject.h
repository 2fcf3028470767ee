#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;
class Recycler;

// Built-in layers (0–31); raycasts skip "Ignore Raycast" by default.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int kDefaultRaycastMask = ~(1 << IgnoreRaycast);
}  // namespace Layers

// A node of a scene: name, tag, layer, active flag, a Transform, components and ordered children.
// A scene owns its root objects; an object owns its children and its components.
class SceneObject final : public Object {
  public:
    // The deepest a hierarchy may nest: its passes (activation, destruction, paths) recurse, and
    // no hierarchy joined by parenting, cloning or reading content gets deeper than this.
    static constexpr int kMaxDepth = 256;

    // A new active root object in the active scene (or the given one).
    static SceneObject& Create(std::string name = "GameObject");
    static SceneObject& Create(std::string name, Scene& scene);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool destroyRequested() const { return destroyRequested_; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject& child(int i) const { return *children_.at(static_cast<size_t>(i)); }
    // A descendant by path of names: "a/b/c".
    SceneObject* FindChild(std::string_view path) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds a component (and first the components its class requires, when missing: a class lists them
    // as `using Requires = std::tuple<Rigidbody*, ...>;`). On an active object its creation and
    // when-enabled hooks run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> c);

    // First / all components of a type, matched by class or by any base class or interface.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInParent() const;

    // By name / tag among the active objects of the loaded scenes.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);

    // Levels from this object's scene root down to it (a root: 1) and from it down to its deepest
    // descendant (a leaf: 1); the latter stops counting past `limit`.
    int DepthInScene() const;
    int Height(int limit = kMaxDepth + 1) const;

    // Path of names from the scene root, "a/b/c"; used in messages.
    std::string Path() const;

    // Where this root goes when it is destroyed (a pooled clone), or none: then it is freed.
    Recycler* recycler() const { return recycler_; }
    void SetRecycler(Recycler* r) { recycler_ = r; }

    // Walks this object and its descendants, depth first, parents before children.
    template <class F>
    void ForEachInHierarchy(F&& f);

  private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Cloner;
    friend class DocumentReader;
    friend class Component;

    explicit SceneObject(std::string name);
    static std::unique_ptr<SceneObject> MakeDetached(std::string name);

    void RefreshHierarchy();
    // While a clone restarts in place, SetActive only records the wish; the restart settles its
    // objects' activity once at the end, so that an object switched off and on again on the way
    // runs no hooks.
    static inline int activityHeld_ = 0;
    // Objects whose wish was recorded while held, to settle those outside the clone too.
    static inline std::vector<SceneObject*> heldWishes_;
    void SetSceneRecursive(Scene* s);
    void Attach(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene, int index = -1);
    std::unique_ptr<SceneObject> DetachSelf();
    void MarkDestroyRequested();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool inert_ = false;  // a template prototype or a clone under construction: no hooks
    Transform* transform_ = nullptr;
    Recycler* recycler_ = nullptr;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (requires { typename T::Requires; }) {
        std::apply(
            [this](auto*... req) {
                (
                    [&](auto* r) {
                        using R = std::remove_pointer_t<decltype(r)>;
                        if (!GetComponent<R>()) AddComponent<R>();
                    }(req),
                    ...);
            },
            typename T::Requires{});
    }
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponent(std::unique_ptr<Component>(std::move(c)));
    return ref;
}

namespace detail {
// What a dynamic_cast from Component to a class gives for one class of component: the same for
// every component of that class, so it is worked out once per class (and thread) and then looked
// up. Component queries run many times a frame (the UI's rectangles ask for their parents', a
// level's framing for its renderers and movers), and a failed dynamic_cast walks the component's
// whole class tree comparing names.
struct CastMemo {
    const std::type_info* to = nullptr;
    const std::type_info* from = nullptr;
    std::int32_t offset = 0;
    bool ok = false;
};
// One table for every pair of classes (open addressing, so that two pairs never push each other
// out, as a level's tens of classes did in a table of one slot per hash); when it is full, the
// pairs beyond are cast each time.
inline constexpr std::size_t kCastSlots = 1024;
inline thread_local CastMemo castMemo[kCastSlots];

// A component as T, or null. Its own class is matched by one compare of addresses; any other
// through the memo (comparing type information by name, as == does for classes apart, would
// cost a string compare per component passed over).
template <class T>
T* ComponentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    const std::type_info& from = typeid(*c);
    if constexpr (std::is_base_of_v<Component, U>)
        if (&from == &typeid(U)) return static_cast<T*>(c);
    const std::type_info& to = typeid(U);
    const auto key = reinterpret_cast<std::uintptr_t>(&from) * 31 + reinterpret_cast<std::uintptr_t>(&to);
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 54);
    static_assert(kCastSlots == 1024, "the hash above keeps 10 bits");
    for (std::size_t probe = 0; probe < 16; ++probe, i = (i + 1) % kCastSlots) {
        CastMemo& m = castMemo[i];
        if (m.from == &from && m.to == &to) return m.ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + m.offset) : nullptr;
        if (m.from) continue;
        T* t = dynamic_cast<T*>(c);
        m = {&to, &from,
             static_cast<std::int32_t>(t ? reinterpret_cast<char*>(const_cast<U*>(t)) - reinterpret_cast<char*>(c) : 0),
             t != nullptr};
        return t;
    }
    return dynamic_cast<T*>(c);
}
}  // namespace detail

// A component as T, or null: dynamic_cast's answer, remembered per pair of classes.
template <class T>
T* ComponentCast(Component* c) {
    return c ? detail::ComponentAs<T>(c) : nullptr;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyRequested_) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->destroyRequested_) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !inert_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_) {
        if (!includeInactive && !ch->activeSelf_) continue;
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const SceneObject& o) -> void {
        if (!includeInactive && !o.activeSelf_) return;
        o.GetComponents(out);
        for (const auto& ch : o.children_) self(self, *ch);
    };
    if (includeInactive || activeInHierarchy_ || inert_) {
        GetComponents(out);
        for (const auto& ch : children_) walk(walk, *ch);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent() const {
    std::vector<T*> out;
    for (const SceneObject* o = this; o; o = o->parent_) o->GetComponents(out);
    return out;
}

template <class F>
void SceneObject::ForEachInHierarchy(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(f);
}

// Component queries forwarded to the owning object.
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

// Destruction requested now, carried out at the end of the frame. Children go with their parent;
// a second request is harmless.
void Destroy(SceneObject& object);
void Destroy(Component& component);
inline void Destroy(SceneObject* object) {
    if (object) Destroy(*object);
}
inline void Destroy(Component* component) {
    if (component) Destroy(*component);
}
// The object (a root) survives the next single scene load.
void DontDestroyOnLoad(SceneObject& object);

}  // namespace engine
