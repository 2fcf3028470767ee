#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Rigidbody;
class Rigidbody2D;
class Collider;
}  // namespace engine

namespace Framework::Common {

// Base of the framework's and the game's scene components that need injection: it injects the
// component before its first frame step (a derived class that overrides Start injects itself
// there too) and caches lookups of sibling parts. A cached lookup runs once, even when it found
// nothing: a part added later is not seen. The caches are engine handles, so a part removed
// later reads as none instead of dangling.
class BaseBehavior : public engine::Behaviour {
  public:
    engine::Transform* CachedTransform() { return Cached(_transform, _transformCached); }
    engine::SceneObject* CachedSceneObject() {
        if (!_goCached) {
            _goCached = true;
            _sceneobject = engine::Ref<engine::SceneObject>(&gameObject());
        }
        return _sceneobject.get();
    }
    engine::RectTransform* CachedRectTransform() { return Cached(_recttransform, _recttransformCached); }
    engine::AudioSource* CachedAudioSource() { return Cached(_audioSource, _audioSourceCached); }
    // The physics parts are only declared until the physics layer defines them; these accessors
    // compile where the class is complete.
    template <class R = engine::Rigidbody2D>
    R* CachedRigidBody2D() {
        return Cached<R>(_rigidbody2D, _rb2dCached);
    }
    template <class R = engine::Rigidbody>
    R* CachedRigidBody() {
        return Cached<R>(_rigidbody, _rbCached);
    }
    template <class C = engine::Collider>
    C* CachedCollider() {
        return Cached<C>(_collider, _colliderCached);
    }

  protected:
    BaseBehavior() = default;

    void Start() override;
    // Restarted in place, every part has a new life: the cached lookups are forgotten.
    void RestartInPlace() override { RewindBaseBehavior(); }
    // For the Rewind of a pooled clone's component that keeps its memory: the cached lookups
    // forgotten, as in a new component.
    void RewindBaseBehavior() {
        Forget(_transform, _transformCached);
        Forget(_sceneobject, _goCached);
        Forget(_rigidbody2D, _rb2dCached);
        Forget(_rigidbody, _rbCached);
        Forget(_collider, _colliderCached);
        Forget(_recttransform, _recttransformCached);
        Forget(_audioSource, _audioSourceCached);
    }

  private:
    template <class T>
    static void Forget(engine::Ref<T>& slot, bool& flag) {
        slot.reset();
        flag = false;
    }
    template <class T>
    T* Cached(engine::Ref<T>& slot, bool& flag) {
        if (!flag) {
            flag = true;
            slot = engine::Ref<T>(gameObject().GetComponent<T>());
        }
        return slot.get();
    }

    engine::Ref<engine::Transform> _transform;
    bool _transformCached = false;
    engine::Ref<engine::SceneObject> _sceneobject;
    bool _goCached = false;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    bool _rb2dCached = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _rbCached = false;
    engine::Ref<engine::Collider> _collider;
    bool _colliderCached = false;
    engine::Ref<engine::RectTransform> _recttransform;
    bool _recttransformCached = false;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _audioSourceCached = false;
};

}  // namespace Framework::Common
