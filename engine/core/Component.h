#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;

// A part of a scene object. Creation, when-enabled, disabled and destroy hooks reach every
// component; the per-frame hooks live in Behaviour.
class Component : public Object {
  public:
    ~Component() override;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Effective activity: the object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const { return effective_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Component queries forwarded to the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The registered type name, or the demangled C++ name for unregistered types.
    std::string TypeName() const;
    // Whether it is a Behaviour (AsBehaviour in Behaviour.h casts without a dynamic_cast).
    bool isBehaviour() const { return isBehaviour_; }

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A level started again in place (ClonePool::Restart) keeps its objects: the registry has put
    // every registered field back from the template and the engine the pose, activity and enabled
    // flag; this puts back what the start set up beyond the fields (a listener registered again, a
    // scratch list emptied). The start hooks do not run again. Nothing to do by default: a class
    // whose state is all in its fields restarts right without code. An override calls its base's.
    virtual void RestartInPlace() {}

    // Behaviour overrides this with its enabled flag.
    virtual bool EnabledFlag() const { return true; }
    // Re-evaluates effective activity after the enabled flag or the hierarchy changed.
    void RefreshActivity();

  private:
    friend class SceneObject;
    friend class Engine;
    friend class Behaviour;
    friend class DocumentReader;
    friend class Cloner;

    SceneObject* object_ = nullptr;
    bool awoken_ = false;
    bool effective_ = false;
    bool destroyRequested_ = false;
    bool isBehaviour_ = false;
};

}  // namespace engine

#include "engine/core/SceneObject.h"
