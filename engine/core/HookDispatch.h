#pragma once

namespace engine {

class Behaviour;
class Collider;
class Collider2D;
struct Collision;

// Lets engine systems deliver hooks to behaviours; skips objects that are inactive or being
// destroyed, and logs an exception thrown by a hook instead of letting it out.
class HookDispatch {
  public:
    static void CollisionEnter(Behaviour& b, const Collision& c);
    static void CollisionExit(Behaviour& b, const Collision& c);
    static void TriggerEnter(Behaviour& b, Collider& other);
    static void TriggerExit(Behaviour& b, Collider& other);
    static void TriggerEnter2D(Behaviour& b, Collider2D& other);
    static void TriggerExit2D(Behaviour& b, Collider2D& other);
    // Only to active, enabled behaviours.
    static void PointerDown(Behaviour& b);
};

}  // namespace engine
