/*
 * Builds one-object physics scenes and records the contact callbacks an object receives. The
 * builders create a named object, place it and add its collider, with a body for those that should
 * move; they return a reference so a test can adjust it before running frames. A Recorder added to
 * such an object turns each callback into an Event, which tests then count or look up by kind.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Static because it has no body. The size goes to the collider and the object's scale stays as it
// was, so a test that scales the object later multiplies the two.
inline SceneObject& StaticBox(const std::string& name, glm::vec3 pos, glm::vec3 size) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(pos);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

// The collider keeps its default size of one unit, so a box placed at y = 0.5 rests exactly on a
// floor whose top is at 0.
inline SceneObject& DynamicBox(const std::string& name, glm::vec3 pos, float mass = 1) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(pos);
    o.AddComponent<Rigidbody>().mass = mass;
    o.AddComponent<BoxCollider>();
    return o;
}

inline SceneObject& Ball(const std::string& name, glm::vec3 pos, float radius = 0.5f, bool gravity = true) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(pos);
    o.AddComponent<Rigidbody>().useGravity = gravity;
    o.AddComponent<SphereCollider>().radius = radius;
    return o;
}

// Writes down every contact hook it gets.
class Recorder final : public Behaviour {
  public:
    struct Event {
        std::string kind;  // "enter", "exit", "trigger enter", "trigger exit"
        std::string other;
        Collider* collider = nullptr;
        Rigidbody* rigidbody = nullptr;
        SceneObject* gameObject = nullptr;
        Transform* transform = nullptr;
        std::vector<ContactPoint> contacts;
        long frame = 0;
        double fixedTime = 0;
    };
    // Kept in order of arrival. Appending may move the elements, so a reference or pointer to an
    // event must not be held while more frames run.
    std::vector<Event> events;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
    // Searches from the newest event back and returns null if there is none of this kind. The
    // pointer is valid until the next event is recorded.
    const Event* Last(const std::string& kind) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }

  protected:
    void OnCollisionEnter(const Collision& c) override { Record("enter", c); }
    void OnCollisionExit(const Collision& c) override { Record("exit", c); }
    void OnTriggerEnter(Collider& c) override { RecordTrigger("trigger enter", c); }
    void OnTriggerExit(Collider& c) override { RecordTrigger("trigger exit", c); }

  private:
    void Record(const char* kind, const Collision& c) {
        // The values follow the field order of Event. Name and contacts are copied and outlive the
        // callback, while the pointers are usable only as long as the other object lives.
        events.push_back({kind, c.gameObject->name(), c.collider, c.rigidbody, c.gameObject, c.transform, c.contacts,
                          Time::frameCount(), Time::fixedTime()});
    }
    void RecordTrigger(const char* kind, Collider& c) {
        // A trigger callback brings only a collider, so body and object are taken from it;
        // transform stays null and contacts stay empty.
        events.push_back({kind,
                          c.gameObject().name(),
                          &c,
                          c.attachedRigidbody(),
                          &c.gameObject(),
                          nullptr,
                          {},
                          Time::frameCount(),
                          Time::fixedTime()});
    }
};

}  // namespace physics_test
