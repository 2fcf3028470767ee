/*
 * Moves cloned trees between two lists: free_ holds trees ready to be taken, out_ books each live
 * rewindable tree with its record and the parts it lost. Take pops or makes an entry and places it
 * in the scene; Keep, Recycle and Forget later find its booking by the tree's address. The order
 * of out_ has no meaning, so a booking is removed by moving the last one into its slot. Restart
 * only marks the booking, and FinishRestart acts on it.
 */
#include "engine/assets/ClonePool.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"

namespace engine {

ClonePool::ClonePool(std::shared_ptr<Template> t) : template_(std::move(t)) {
    if (!template_) throw Error("a clone pool needs a template");
    free_.reserve(16);
    out_.reserve(16);
}

// Defined here, where SceneObject is complete, as the unique_ptr members need to free it.
ClonePool::~ClonePool() = default;

ClonePool& ClonePool::For(const std::shared_ptr<Template>& t) { return Engine::Current().Module<ClonePools>().For(t); }

ClonePool& ClonePools::For(const std::shared_ptr<Template>& t) {
    if (!t) throw Error("a clone pool needs a template");
    for (auto& p : pools_)
        if (p->source() == t) return *p;
    // Held by pointer because live trees keep their pool's address as recycler, which must survive
    // growth of pools_.
    pools_.push_back(std::make_unique<ClonePool>(t));
    return *pools_.back();
}

ClonePool::Entry ClonePool::Make() {
    Entry e{nullptr, std::make_unique<Cloner::Record>()};
    e.tree = Cloner::Clone(template_->prototype(), *e.record);
    return e;
}

void ClonePool::Reserve(std::size_t count) {
    keep_ = true;
    // The count is a total: with 3 waiting, Reserve(5) makes 2.
    if (free_.capacity() < count) free_.reserve(count);
    // Room to book every clone out and back without growing in a frame.
    if (out_.capacity() < free_.size() + out_.size() + count) out_.reserve(free_.size() + out_.size() + count);
    while (free_.size() < count) free_.push_back(Make());
}

SceneObject& ClonePool::Take(Transform* parent) { return TakeLive(parent, nullptr, nullptr); }

SceneObject& ClonePool::Take(const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    return TakeLive(parent, &position, &rotation);
}

SceneObject& ClonePool::TakeLive(Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    keep_ = true;
    Entry e;
    if (free_.empty()) {
        e = Make();
    } else {
        e = std::move(free_.back());
        free_.pop_back();
    }
    SceneObject* tree = e.tree.get();
    // Read before the record moves into out_; it spares Attach a walk of the tree for its depth
    // check.
    const int height = e.record->height();
    // Only a tree that can be rewound comes back; the others are freed as any destroyed object.
    if (e.record->rewindable()) {
        tree->SetRecycler(this);
        out_.push_back({tree, std::move(e.record), {}});
        // Room for the parts a level loses while it is played (its blocks), made now.
        if (out_.back().record->objects() > 1)
            out_.back().parts.reserve(std::min<std::size_t>(out_.back().record->objects() - 1, 16));
    }
    // A tree that cannot be placed is freed, and forgotten by this pool as it goes.
    return Cloner::Place(std::move(e.tree), parent, position, rotation, height);
}

bool ClonePool::Restart(SceneObject& clone) {
    for (Out& o : out_) {
        if (o.tree != &clone) continue;
        // Twice in a frame is once.
        if (!o.restartDue) {
            // Set before queueing, since outside a frame FinishRestart runs at once and skips
            // unmarked bookings.
            o.restartDue = true;
            Engine::Current().AtEndOfFrame([this, tree = o.tree] { FinishRestart(tree); });
        }
        return true;
    }
    return false;
}

void ClonePool::FinishRestart(const SceneObject* tree) {
    for (Out& o : out_) {
        // Looked up anew, as the clone may have gone back and been taken again since; its new
        // booking is unmarked.
        if (o.tree != tree || !o.restartDue) continue;
        o.restartDue = false;
        auto& clone = const_cast<SceneObject&>(*tree);
        // One destroyed since the press goes as asked.
        if (clone.destroyRequested()) return;
        if (Cloner::RestartInPlace(clone, *o.record, o.parts)) return;
        // Read before Destroy; the replacement gets the template's local transform, not the old
        // clone's pose.
        Transform* parent = clone.parent() ? &clone.parent()->transform() : nullptr;
        Destroy(clone);
        Take(parent);
        return;
    }
}

void ClonePool::Recycle(std::unique_ptr<SceneObject> tree) {
    for (size_t i = 0; i < out_.size(); ++i) {
        if (out_[i].tree != tree.get()) continue;
        Out back = std::move(out_[i]);
        if (i + 1 < out_.size()) out_[i] = std::move(out_.back());
        out_.pop_back();
        // When not kept or not rewindable, the tree is freed on return.
        if (keep_ && Cloner::Rewind(*tree, *back.record, back.parts)) free_.push_back({std::move(tree), std::move(back.record)});
        return;
    }
}

void ClonePool::Forget(const SceneObject& tree) {
    for (size_t i = 0; i < out_.size(); ++i) {
        if (out_[i].tree != &tree) continue;
        // Moved to a local so the parts are freed only once out_ is consistent again.
        Out gone = std::move(out_[i]);
        if (i + 1 < out_.size()) out_[i] = std::move(out_.back());
        out_.pop_back();
        return;
    }
}

void ClonePool::Keep(std::unique_ptr<SceneObject> part, const SceneObject& root) {
    for (Out& o : out_)
        if (o.tree == &root) {
            o.parts.push_back(std::move(part));
            return;
        }
}

void ClonePool::Clear() {
    free_.clear();
    keep_ = false;
}

}  // namespace engine
