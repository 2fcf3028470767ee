/*
 * Answers taps with effect clones taken from pools and, for a strong block, a wobble of its first
 * child. Awake fills the pools and creates the shared modules that the other methods use later. A
 * missing break or strong template just skips that effect, while a missing touch template is an
 * error.
 */
#include "game/Touch/AnimationEffectCreator.h"

#include "engine/assets/ClonePool.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Effects/Wobble.h"

void AnimationEffectCreator::Fields(engine::FieldList& f) {
    f.Add("touchEffect", &AnimationEffectCreator::touchEffect);
    f.Add("breakEffect", &AnimationEffectCreator::breakEffect);
    f.Add("strongEffect", &AnimationEffectCreator::strongEffect);
    f.Add("wobbleDegrees", &AnimationEffectCreator::wobbleDegrees);
}

void AnimationEffectCreator::Awake() {
    if (touchEffect) engine::ClonePool::For(touchEffect).Reserve(kEffectsReady);
    if (breakEffect) engine::ClonePool::For(breakEffect).Reserve(4);
    if (strongEffect) engine::ClonePool::For(strongEffect).Reserve(4);
    // Made now rather than inside the frame of the first tap that needs them.
    engine::Engine::Current().Module<Wobbles>();
    engine::Engine::Current().Module<engine::EffectWorld>();
}

void AnimationEffectCreator::CreateAnimEffect(const glm::vec3& position) {
    if (!touchEffect) throw engine::Error("AnimationEffectCreator on \"" + gameObject().Path() + "\" has no touchEffect");
    // The quaternion constructor takes w first, so this is the identity rotation.
    engine::ClonePool::For(touchEffect).Take(position, glm::quat(1, 0, 0, 0));
}

namespace {

// The block's own look: the first renderer under it that is on show.
const engine::MeshRenderer* BlockLookOf(const engine::SceneObject& o) {
    // An object's own renderer wins over those below it, and children are searched depth first in
    // their order.
    if (o.activeInHierarchy())
        if (const auto* r = o.GetComponent<engine::MeshRenderer>(); r && r->isActiveAndEnabled()) return r;
    for (int i = 0; i < o.childCount(); ++i)
        if (const auto* r = BlockLookOf(o.child(i))) return r;
    return nullptr;
}

}  // namespace

void AnimationEffectCreator::BlockBroken(const engine::SceneObject& block) {
    if (!breakEffect) return;
    const engine::Transform& t = block.transform();
    engine::SceneObject& fx = engine::ClonePool::For(breakEffect).Take(t.position(), t.rotation());
    const engine::MeshRenderer* look = BlockLookOf(block);
    // A block with no renderer on show, or one without a material, breaks into white pieces.
    const engine::Color c = look && look->sharedMaterial() ? look->sharedMaterial()->color : engine::Color::White();
    // The effect's pieces are the block's own: its colour, over its box.
    for (engine::ParticleEmitter* e : engine::Engine::Current().Module<engine::EffectWorld>().emitters())
        if (&e->gameObject() == &fx && e->sprite == engine::ParticleEmitter::Sprite::Shard) {
            // A pooled clone may have served another block before, so old pieces are cleared and
            // colours and box are set before it plays. Only shard emitters on the clone's own
            // object are changed, not those on its children.
            e->Clear();
            e->startColor = {c.r, c.g, c.b, 1};
            // The same colour at zero alpha, so the pieces fade out without changing hue.
            e->endColor = {c.r, c.g, c.b, 0};
            e->boxSize = t.lossyScale();
            e->Play();
        }
}

void AnimationEffectCreator::StrongTapped(engine::SceneObject& block) {
    if (strongEffect) {
        const glm::vec3 p = block.transform().position();
        engine::ClonePool::For(strongEffect).Take(glm::vec3(p.x, p.y, p.z - 0.6f), glm::quat(1, 0, 0, 0));
    }
    // The look turns, not the block: its collider stays where the physics has it.
    engine::Transform* look = block.childCount() > 0 ? &block.child(0).transform() : nullptr;
    // A block without children has no separate look to turn; it gets the dust but no wobble.
    if (!look) return;
    // Reduced motion keeps a smaller wobble rather than none: 6 degrees become 2.4.
    const bool calm = engine::Engine::Current().Module<engine::EffectWorld>().reducedMotion();
    engine::Engine::Current().Module<Wobbles>().Start(*look, calm ? wobbleDegrees * 0.4f : wobbleDegrees);
}
