#pragma once
#include <atomic>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

// Euler angles in degrees, applied z, then x, then y (rotation = Ry * Rx * Rz).
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& q);

// Position, rotation and scale of a scene object relative to its parent. World values are
// derived through the parent chain. Axes: x right, y up, z away from the viewer.
class Transform final : public Component {
  public:
    Transform() = default;

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }
    glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(Euler(e)); }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(Euler(e)); }
    // Product of the scales up the chain (exact without rotated, non-uniform parents).
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const;
    // Moves this object under `parent` (nullptr: a root of its scene). keepWorld keeps the world
    // pose; otherwise the local values stay and the world pose follows the new parent.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    // Changes whenever the local pose changes (the reading of Changes() at that moment); lets
    // systems notice moves made by code.
    std::uint64_t changeStamp() const { return changeStamp_; }
    // A process-wide count of transform changes and of objects entering or leaving a parent (or a
    // scene's roots): while it reads the same, no world pose has moved and no chain of parents
    // has changed.
    static std::uint64_t Changes() { return changes_.load(std::memory_order_relaxed); }

  private:
    friend class SceneObject;
    friend class Cloner;
    // Engines on other threads share the count: it only ever grows, so none of them can see an
    // old reading come back.
    static std::uint64_t Tick() { return changes_.fetch_add(1, std::memory_order_relaxed) + 1; }
    void Touch() { changeStamp_ = Tick(); }
    static inline std::atomic<std::uint64_t> changes_{0};

    // World values as last worked out, valid while Changes() reads as it did then: the same
    // arithmetic on the same inputs, so a cached value is the value a fresh one would be.
    struct WorldCache {
        std::uint64_t at = ~0ull;
        glm::mat4 value;
    };
    struct RotationCache {
        std::uint64_t at = ~0ull;
        glm::quat value;
    };
    mutable WorldCache matrixCache_;
    // The cached world matrix itself, brought up to date first (no copy for a point's transform).
    const glm::mat4& WorldMatrix() const;
    mutable RotationCache rotationCache_;

    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    std::uint64_t changeStamp_ = 0;
};

}  // namespace engine
