#include "engine/assets/Cloner.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

std::unique_ptr<SceneObject> Cloner::CloneTree(const SceneObject& src, CopyContext& ctx, std::vector<ClonePair>& pairs) {
    auto o = SceneObject::MakeDetached(src.name());
    o->inert_ = true;
    o->SetTag(src.tag());
    o->layer_ = src.layer();
    Transform& t = o->transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    ctx.Add(&src, o.get());
    ctx.Add(&src.transform(), &t);
    for (const auto& c : src.components()) {
        if (c.get() == &src.transform() || c->destroyRequested()) continue;
        const Component& cc = *c;
        const ComponentInfo* info = ComponentRegistry::Find(typeid(cc));
        if (!info)
            throw Error("cannot clone \"" + src.Path() + "\": its " + c->TypeName() + " is not a registered component type");
        std::unique_ptr<Component> nc = info->create();
        ctx.Add(c.get(), nc.get());
        pairs.push_back({c.get(), nc.get(), info});
        o->AddComponent(std::move(nc));  // inert: no hooks
    }
    for (const auto& ch : src.children()) {
        if (ch->destroyRequested()) continue;
        auto cc = CloneTree(*ch, ctx, pairs);
        cc->parent_ = o.get();
        o->children_.push_back(std::move(cc));
    }
    o->activeSelf_ = src.activeSelf();
    return o;
}

namespace {
Cloner::TreeSize CheckLimits(const SceneObject& source) {
    const Cloner::TreeSize size = Cloner::Measure(source);
    if (size.depth > Cloner::kMaxDepth)
        throw Error("cannot clone \"" + source.Path() + "\": its objects are nested deeper than " +
                    std::to_string(Cloner::kMaxDepth) + " levels");
    if (size.objects > Cloner::kMaxObjects)
        throw Error("cannot clone \"" + source.Path() + "\": it holds more than " + std::to_string(Cloner::kMaxObjects) +
                    " objects");
    return size;
}
}  // namespace

Cloner::TreeSize Cloner::Measure(const SceneObject& root) {
    TreeSize size;
    std::vector<std::pair<const SceneObject*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [o, d] = stack.back();
        stack.pop_back();
        ++size.objects;
        size.depth = std::max(size.depth, d);
        if (size.objects > kMaxObjects || size.depth > kMaxDepth) break;
        for (const auto& ch : o->children())
            if (!ch->destroyRequested()) stack.emplace_back(ch.get(), d + 1);
    }
    return size;
}

std::unique_ptr<SceneObject> Cloner::Clone(const SceneObject& source) {
    const TreeSize size = CheckLimits(source);
    CopyContext ctx;
    ctx.map.reserve(size.objects * 3);
    std::vector<ClonePair> pairs;
    ctx.map.reserve(256);
    pairs.reserve(128);
    auto root = CloneTree(source, ctx, pairs);
    ctx.Seal();
    for (const auto& p : pairs) {
        for (const auto& f : p.info->fields) f.copy(*p.src, *p.dst, ctx);
        if (const Behaviour* sb = AsBehaviour(p.src)) AsBehaviour(p.dst)->SetEnabled(sb->enabled());
    }
    return root;
}

void Cloner::SetInert(SceneObject& root, bool inert) {
    root.inert_ = inert;
    for (auto& c : root.children_) SetInert(*c, inert);
}

void Cloner::AttachInert(std::unique_ptr<SceneObject> tree, Scene& scene) {
    SceneObject* raw = tree.get();
    raw->Attach(std::move(tree), nullptr, &scene);
}

void Cloner::Activate(SceneObject& root) {
    SetInert(root, false);
    root.RefreshHierarchy();
}

std::unique_ptr<SceneObject> Cloner::Clone(const SceneObject& source, Record& record) {
    const TreeSize size = CheckLimits(source);
    record = Record{};
    record.ctx.map.reserve(size.objects * 3);
    record.objects_.reserve(size.objects);
    record.components.reserve(128);
    record.height_ = size.depth;
    auto root = CloneTree(source, record.ctx, record.components);
    record.ctx.Seal();
    for (const auto& p : record.components) {
        for (const auto& f : p.info->fields) f.copy(*p.src, *p.dst, record.ctx);
        if (const Behaviour* sb = AsBehaviour(p.src)) AsBehaviour(p.dst)->SetEnabled(sb->enabled());
    }
    // The objects in the order CloneTree made them, to check and rewind the tree by.
    auto walk = [&](auto& self, const SceneObject& src, SceneObject& dst, long parent) -> void {
        // A UI transform keeps more than the pose: such trees are not rewound.
        if (const Transform& t = dst.transform(); typeid(t) != typeid(Transform)) record.rewindable_ = false;
        const long index = static_cast<long>(record.objects_.size());
        record.objects_.push_back({&src, &dst, dst.components_.size() - 1, parent});
        size_t j = 0;
        for (const auto& ch : src.children()) {
            if (ch->destroyRequested()) continue;
            self(self, *ch, *dst.children_[j++], index);
        }
    };
    walk(walk, source, *root, -1);
    record.dead_.reserve(record.objects_.size());
    record.added_.reserve(4);
    return root;
}

bool Cloner::SameStructure(const SceneObject& clone, const Record& record,
                           const std::vector<std::unique_ptr<SceneObject>>& parts) {
    if (record.objects_.empty() || record.objects_.front().dst != &clone) return false;
    auto isPart = [&](const SceneObject* o) {
        for (const auto& p : parts)
            if (p.get() == o) return true;
        return false;
    };
    size_t ci = 0;
    for (const Record::ObjectPair& e : record.objects_) {
        const SceneObject& o = *e.dst;
        if (e.parent >= 0 && o.parent_ != record.objects_[static_cast<size_t>(e.parent)].dst && !isPart(&o)) return false;
        if (o.components_.size() != e.components + 1) return false;
        for (size_t k = 1; k < o.components_.size(); ++k, ++ci)
            if (o.components_[k].get() != record.components[ci].dst) return false;
    }
    return ci == record.components.size();
}

void Cloner::RestoreChildren(const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts,
                             std::vector<std::unique_ptr<SceneObject>>& added) {
    // Children come after their parent in the record, before the parent's next sibling.
    for (size_t k = 0; k < record.objects_.size(); ++k) {
        SceneObject& o = *record.objects_[k].dst;
        const long self = static_cast<long>(k);
        size_t n = 0;
        bool same = true;
        for (size_t c = k + 1; c < record.objects_.size() && record.objects_[c].parent >= self; ++c) {
            if (record.objects_[c].parent != self) continue;
            same = same && n < o.children_.size() && o.children_[n].get() == record.objects_[c].dst;
            ++n;
        }
        if (same && n == o.children_.size()) continue;
        std::vector<std::unique_ptr<SceneObject>> had = std::move(o.children_);
        o.children_.clear();
        for (size_t c = k + 1; c < record.objects_.size() && record.objects_[c].parent >= self; ++c) {
            if (record.objects_[c].parent != self) continue;
            SceneObject* want = record.objects_[c].dst;
            for (auto* list : {&had, &parts})
                for (auto& p : *list)
                    if (p.get() == want) o.children_.push_back(std::move(p));
            want->parent_ = &o;
        }
        for (auto& p : had)
            if (p) added.push_back(std::move(p));
    }
    parts.clear();
}

// A component of a clone put back as a new one is, before its fields are copied again.
void Cloner::RewindComponent(Component& c, const ComponentInfo& info, const Component& src) {
    SceneObject* owner = c.object_;
    info.rewind(c);
    c.object_ = owner;
    c.awoken_ = c.effective_ = c.destroyRequested_ = false;
    if (Behaviour* b = AsBehaviour(&c)) {
        b->hooks_ = Behaviour::kUpdateHook | Behaviour::kFixedHook | Behaviour::kLateHook;
        b->enabled_ = AsBehaviour(&src)->enabled_;
        b->started_ = b->startQueued_ = false;
        for (int& slot : b->slots_) slot = -1;
        // The methods registered for delayed calls stay: a class registers them when made.
    }
}

// An object of a clone back at its source's place, names and own activity.
void Cloner::RestoreObject(SceneObject& o, const SceneObject& s) {
    // Most are unchanged: compared, not copied again.
    if (o.name_ != s.name_) o.name_ = s.name_;
    if (o.tag_ != s.tag_) o.tag_ = s.tag_;
    o.layer_ = s.layer_;
    o.activeSelf_ = s.activeSelf_;
    Transform& t = o.transform();
    const Transform& st = s.transform();
    if (t.localPosition() != st.localPosition()) t.SetLocalPosition(st.localPosition());
    if (t.localRotation() != st.localRotation()) t.SetLocalRotation(st.localRotation());
    if (t.localScale() != st.localScale()) t.SetLocalScale(st.localScale());
}

bool Cloner::Rewind(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts) {
    if (!record.rewindable_ || !SameStructure(clone, record, parts)) return false;
    std::vector<std::unique_ptr<SceneObject>>& added = record.added_;
    added.clear();
    RestoreChildren(record, parts, added);
    added.clear();  // freed: their hooks ended with the clone's

    // The components first, as new, so that references among the clone's own objects are gone
    // before those objects start their new lives (which then need no new life token).
    for (const ClonePair& p : record.components) RewindComponent(*p.dst, *p.info, *p.src);
    for (const Record::ObjectPair& e : record.objects_) {
        SceneObject& o = *e.dst;
        RestoreObject(o, *e.src);
        o.activeInHierarchy_ = false;
        o.destroyRequested_ = false;
        o.inert_ = true;
        o.scene_ = nullptr;
        Transform& t = o.transform();
        t.awoken_ = t.effective_ = t.destroyRequested_ = false;
        o.RenewLife();
        t.RenewLife();
    }
    clone.parent_ = nullptr;
    for (const ClonePair& p : record.components) {
        for (const auto& f : p.info->fields) f.copy(*p.src, *p.dst, record.ctx);
        p.dst->RenewLife();
    }
    return true;
}

// Calls f(k, p) for each component p of the record with the index k of its object, in the clone's order.
template <class F>
void Cloner::EachComponent(const Record& record, F&& f) {
    size_t ci = 0;
    for (size_t k = 0; k < record.objects_.size(); ++k)
        for (size_t j = 0; j < record.objects_[k].components; ++j, ++ci) f(k, record.components[ci]);
}

bool Cloner::MarkDead(const Record& record, const std::vector<std::unique_ptr<SceneObject>>& parts) {
    std::vector<char>& dead = record.dead_;
    dead.assign(record.objects_.size(), 0);
    for (size_t k = 0; k < record.objects_.size(); ++k) {
        const Record::ObjectPair& e = record.objects_[k];
        if (e.parent >= 0 && dead[static_cast<size_t>(e.parent)]) dead[k] = 1;
        for (const auto& p : parts)
            if (p.get() == e.dst) dead[k] = 1;
        // One asked to go and not gone yet: the clone is not what the record says it is.
        if (!dead[k] && e.dst->destroyRequested_) return false;
    }
    return true;
}

bool Cloner::RestartInPlace(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts) {
    if (!record.rewindable_ || clone.destroyRequested_ || !clone.scene_) return false;
    if (!SameStructure(clone, record, parts)) return false;
    // Dead: destroyed on their own while the clone lived (a part, or under one). They come back as
    // new objects; the others keep their lives.
    if (!MarkDead(record, parts)) return false;
    Engine* engine = Engine::TryCurrent();
    // The physics parts leave their world in the clone's order, as the clone's destruction would
    // take them out; routines and delayed calls end as they would with it.
    EachComponent(record, [&](size_t k, const ClonePair& p) {
        if (record.dead_[k]) return;
        Component& c = *p.dst;
        if (p.info->reenters && c.effective_) Engine::CallQuietly(c, "OnDisable", [&] { c.OnDisable(); });
        if (Behaviour* b = AsBehaviour(&c); b && engine) {
            engine->StopRoutinesOf(*b);
            engine->CancelInvokes(*b, -1);
        }
    });
    {
        struct Hold {
            Hold() { ++SceneObject::activityHeld_; }
            ~Hold() { --SceneObject::activityHeld_; }
        } hold;
        RenewInPlace(clone, record, parts);
    }
    SettleAfterRestart(record);
    RejoinInOrder(record, engine);
    return true;
}

void Cloner::RenewInPlace(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts) {
    const std::vector<char>& dead = record.dead_;
    std::vector<std::unique_ptr<SceneObject>>& added = record.added_;
    added.clear();
    RestoreChildren(record, parts, added);
    // What was added while the clone lived goes as any destroyed object, hooks and all.
    std::vector<SceneObject*>& gone = record.gone_;
    gone.clear();
    for (auto& a : added) {
        SceneObject* parent = a->parent_;
        parent->children_.push_back(std::move(a));
        gone.push_back(parent->children_.back().get());
        engine::Destroy(*gone.back());
    }
    added.clear();
    // The dead components as new first; then every object and component starts a new life, so
    // that handles to the former one go dead as they would with a new clone (a handle held outside
    // the level, a listener's registration); then every field from the source, its references
    // made to the new lives.
    EachComponent(record, [&](size_t k, const ClonePair& p) {
        if (dead[k]) RewindComponent(*p.dst, *p.info, *p.src);
    });
    for (size_t k = 0; k < record.objects_.size(); ++k) {
        const Record::ObjectPair& e = record.objects_[k];
        SceneObject& o = *e.dst;
        if (dead[k]) {
            o.activeInHierarchy_ = o.destroyRequested_ = o.inert_ = false;
            o.scene_ = clone.scene_;
            Transform& t = o.transform();
            t.awoken_ = t.effective_ = t.destroyRequested_ = false;
        }
        o.RenewLife();
        o.transform().RenewLife();
        RestoreObject(o, *e.src);
    }
    for (const ClonePair& p : record.components) p.dst->RenewLife();
    EachComponent(record, [&](size_t k, const ClonePair& p) {
        for (const auto& f : p.info->fields) f.copy(*p.src, *p.dst, record.ctx);
        if (!dead[k])
            if (Behaviour* b = AsBehaviour(p.dst)) b->enabled_ = AsBehaviour(p.src)->enabled_;
    });
    Transform::Tick();  // parts came back under their parents
    // Each class puts back what its start set up, in the clone's order, with every field and pose
    // already as at the start.
    EachComponent(record, [&](size_t k, const ClonePair& p) {
        if (!dead[k]) Engine::CallQuietly(*p.dst, "RestartInPlace", [&] { p.dst->RestartInPlace(); });
    });
}

void Cloner::SettleAfterRestart(const Record& record) {
    // Activity settles once, parents first: what ends up otherwise than before runs its hooks, and
    // the parts that came back wake and wait for their start.
    for (const Record::ObjectPair& e : record.objects_) {
        SceneObject& o = *e.dst;
        o.RefreshHierarchy();
        for (size_t c = 1; c < o.components_.size(); ++c) o.components_[c]->RefreshActivity();
    }
    // Objects outside the clone switched by its classes' restarts settle after it (all still live:
    // what was destroyed on the way goes at the frame's end).
    std::vector<SceneObject*>& wishes = SceneObject::heldWishes_;
    for (size_t i = 0; i < wishes.size(); ++i) wishes[i]->RefreshHierarchy();
    wishes.clear();
    // What was added goes at the frame's end, or the next one's when this runs between frames:
    // switched off now, its bodies leave their world before the restarted level takes a step.
    for (SceneObject* o : record.gone_) o->SetActive(false);
    record.gone_.clear();
}

void Cloner::RejoinInOrder(const Record& record, Engine* engine) {
    // The started behaviours run their frame hooks in the clone's order, as a new clone's do once
    // started (hooks acting on the same things, blasts pushing one body say, act in that order).
    // One that was switched off in play and came back in the settling went to the end of the
    // lists; then they all join them again, in the clone's order.
    bool ordered = true;
    int last[4] = {-1, -1, -1, -1};
    for (const ClonePair& p : record.components) {
        const Behaviour* b = AsBehaviour(p.dst);
        if (!b || !b->effective_ || !b->started_) continue;
        for (int l = 0; l < 4; ++l) {
            if (b->slots_[l] < 0) continue;
            ordered = ordered && b->slots_[l] > last[l];
            last[l] = b->slots_[l];
        }
    }
    // The physics parts enter their world again in the clone's order (one that entered in the
    // settling leaves first, so that the order holds; the others left at the beginning).
    for (const ClonePair& p : record.components) {
        Component& c = *p.dst;
        if (!c.effective_) continue;
        if (Behaviour* b = AsBehaviour(&c); !ordered && b && b->started_ && engine) {
            engine->OnBehaviourEffective(*b, false);
            engine->OnBehaviourEffective(*b, true);
        }
        if (!p.info->reenters) continue;
        Engine::CallQuietly(c, "OnDisable", [&] { c.OnDisable(); });
        Engine::CallQuietly(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

SceneObject& Cloner::Place(std::unique_ptr<SceneObject> tree, Transform* parent, const glm::vec3* pos, const glm::quat* rot,
                           int height) {
    if (pos) {
        // Place the inert clone first so its creation hooks already see the final pose.
        SceneObject* p = parent ? &parent->gameObject() : nullptr;
        const glm::mat4 inv = p ? p->transform().worldToLocalMatrix() : glm::mat4(1);
        tree->transform().SetLocalPosition(glm::vec3(inv * glm::vec4(*pos, 1)));
        tree->transform().SetLocalRotation(p ? glm::inverse(p->transform().rotation()) * *rot : *rot);
    }
    return Attach(std::move(tree), parent ? &parent->gameObject() : nullptr, height);
}

SceneObject& Cloner::Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent, int height) {
    static_assert(kMaxDepth == SceneObject::kMaxDepth);
    SceneObject* raw = tree.get();
    if (parent && parent->DepthInScene() + (height > 0 ? height : raw->Height()) > kMaxDepth)
        throw Error("cannot place \"" + raw->name() + "\" under \"" + parent->Path() + "\": objects would nest deeper than " +
                    std::to_string(kMaxDepth) + " levels");
    Scene* scene = parent ? parent->scene() : &Engine::Current().activeScene();
    raw->Attach(std::move(tree), parent, scene);
    SetInert(*raw, false);
    raw->RefreshHierarchy();
    return *raw;
}

}  // namespace engine
