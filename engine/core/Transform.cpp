/*
 * Derives world poses from local position, rotation and scale through the parent chain, and turns
 * world-space writes back into local values. Those writes end in the SetLocal setters, which
 * advance a process-wide change count. The matrix and rotation caches are valid for one reading of
 * that count, so a change to any transform makes them all stale. Reparenting and sibling moves
 * take the object from its owner and attach it again.
 */
#include "engine/core/Transform.h"

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"

namespace engine {

glm::quat Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Extracts the angles in the order Euler() applies them, then lifts negative ones by 360, so -90
// comes back as 270. The angles may differ from the ones once set while describing the same
// rotation.
glm::vec3 ToEuler(const glm::quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (e[i] < 0) e[i] += 360.0f;
    return e;
}

Transform* Transform::parent() const {
    SceneObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// Scaling the columns of the rotation matrix gives translation * rotation * scale: scale acts
// first, along the object's own axes, and the position is added last.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1);
    return m;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

const glm::mat4& Transform::WorldMatrix() const {
    // Read before the parents are walked: if another thread advances the count meanwhile, the
    // entry carries the older reading and is worked out again next time.
    const std::uint64_t now = Changes();
    if (matrixCache_.at == now) return matrixCache_.value;
    const Transform* p = parent();
    // The recursion refreshes the ancestors' caches too, so siblings asked at the same count reuse
    // the parent's matrix.
    matrixCache_.value = p ? p->WorldMatrix() * localMatrix() : localMatrix();
    matrixCache_.at = now;
    return matrixCache_.value;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// The parent's inverse matrix gives the local value: under an unrotated, unscaled parent at
// (10,0,0), world (12,0,0) is stored as (2,0,0).
void Transform::SetPosition(const glm::vec3& pos) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

// Multiplies quaternions up the chain instead of reading the world matrix, so scale never mixes
// into the result.
glm::quat Transform::rotation() const {
    const Transform* p = parent();
    if (!p) return localRotation_;
    const std::uint64_t now = Changes();
    if (rotationCache_.at == now) return rotationCache_.value;
    rotationCache_.value = p->rotation() * localRotation_;
    rotationCache_.at = now;
    return rotationCache_.value;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse has to stand on the left.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(WorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1)); }
// Directions are rotated only; position and scale are left out, so their length stays the same.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

// A Self delta is turned by the world rotation but not scaled: after a 90 degree turn about y,
// (0,0,1) moves the object one world unit along +x.
void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

// Turns the offset from the point, then the object itself by the same rotation. Around the origin,
// 90 degrees about y takes (1,0,0) to (0,0,-1).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 f = target - position();
    // A target at the object's own position gives no direction to normalise, so the rotation stays
    // as it is.
    if (glm::length(f) < 1e-6f) return;
    // quatLookAtLH: +z looks at the target, as the world axes expect.
    SetRotation(glm::quatLookAtLH(glm::normalize(f), worldUp));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    SceneObject& self = gameObject();
    SceneObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == self.parent() && (np || self.scene())) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    // Both checks come before the detach, so their errors leave the hierarchy untouched.
    for (SceneObject* a = np; a; a = a->parent())
        if (a == &self) throw Error("cannot parent \"" + self.name() + "\" under its own descendant \"" + np->name() + "\"");
    if (np && np->DepthInScene() + self.Height() > SceneObject::kMaxDepth)
        throw Error("cannot parent \"" + self.name() + "\" under \"" + np->name() + "\": objects would nest deeper than " +
                    std::to_string(SceneObject::kMaxDepth) + " levels");
    // The world pose has to be read while the old parent chain is still in place.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    Scene* scene = self.scene();
    auto owned = self.DetachSelf();
    // release() gives up ownership before the new unique_ptr takes the same object, so it has one
    // owner at a time. A new root goes to the scene noted before the detach.
    owned.release()->Attach(std::unique_ptr<SceneObject>(&self), np, np ? np->scene() : scene);
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = np ? np->transform().lossyScale() : glm::vec3(1);
        // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's
        // scale is 0 takes the world value instead of dividing by zero.
        SetLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // Without keepWorld the local values are unchanged, yet the world pose may have moved, so the
    // change is stamped here as well.
    Touch();
    self.RefreshHierarchy();
}

int Transform::childCount() const { return gameObject().childCount(); }
Transform& Transform::GetChild(int index) const { return gameObject().child(index).transform(); }

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = gameObject().FindChild(path);
    return o ? &o->transform() : nullptr;
}

// Without a parent the position is looked up among the scene's roots, so such an object must be in
// a scene. The result is -1 if the list does not hold it.
int Transform::GetSiblingIndex() const {
    const SceneObject& self = gameObject();
    const auto& list = self.parent() ? self.parent()->children() : self.scene()->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return -1;
}

// The object is taken out before Attach receives the index, which therefore refers to the list
// without it. Parent and scene are noted before the detach.
void Transform::SetSiblingIndex(int index) {
    SceneObject& self = gameObject();
    SceneObject* p = self.parent();
    Scene* s = self.scene();
    auto owned = self.DetachSelf();
    owned.release()->Attach(std::unique_ptr<SceneObject>(&self), p, s, index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(-1); }

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

}  // namespace engine
