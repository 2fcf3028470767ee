/*
 * Spawns indicators from one pool of the PoolManager. Start makes that pool and must come before
 * the first spawn, as GetObject gives null for a key without one. Components with the same
 * indicatorId share the pool made first.
 */
#include "framework/Common/PoolObjectManager.h"

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "framework/Common/PoolManager.h"

namespace Framework::Common {

namespace {
PoolManager& Manager(const engine::Component& who) {
    PoolManager* pm = PoolManager::instance();
    if (!pm)
        throw engine::Error("PoolObjectManager on \"" + who.gameObject().Path() +
                            "\": there is no PoolManager in the loaded scenes");
    return *pm;
}
}  // namespace

void PoolObjectManager::Start() { Manager(*this).CreatePool(indicatorId, indiTemplate, indicatorPoolSize); }

void PoolObjectManager::CreateIndiOnPos(const glm::vec3& _pos) {
    indiObject = engine::Ref<engine::SceneObject>(Manager(*this).GetObject(indicatorId, _pos, glm::identity<glm::quat>()));
}

void PoolObjectManager::CreateIndiOnRandomPosInRadius(const glm::vec3& _pos, float _radius) {
    engine::Random& r = engine::Random::Global();
    // Two statements fix the order of the draws. With u = 0.5, v = 0.25 and _radius = 4, (2, 3)
    // becomes (4, 4).
    const float u = r.Value();
    const float v = r.Value();
    CreateIndiOnPos(glm::vec3(_pos.x + u * _radius, _pos.y + v * _radius, 0));
}

}  // namespace Framework::Common
