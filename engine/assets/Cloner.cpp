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
        const ComponentInfo* info = ComponentRegistry::Find(typeid(*c));
        if (!info) throw Error("cannot clone \"" + src.Path() + "\": its " + c->TypeName() + " is not a registered component type");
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
        throw Error("cannot clone \"" + source.Path() + "\": its objects are nested deeper than " + std::to_string(Cloner::kMaxDepth) + " levels");
    if (size.objects > Cloner::kMaxObjects)
        throw Error("cannot clone \"" + source.Path() + "\": it holds more than " + std::to_string(Cloner::kMaxObjects) + " objects");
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
        if (typeid(dst.transform()) != typeid(Transform)) record.rewindable_ = false;
        const long index = static_cast<long>(record.objects_.size());
        record.objects_.push_back({&src, &dst, dst.components_.size() - 1, parent});
        size_t j = 0;
        for (const auto& ch : src.children()) {
            if (ch->destroyRequested()) continue;
            self(self, *ch, *dst.children_[j++], index);
        }
    };
    walk(walk, source, *root, -1);
    return root;
}

bool Cloner::Rewind(SceneObject& clone, const Record& record, std::vector<std::unique_ptr<SceneObject>>& parts) {
    if (!record.rewindable_ || record.objects_.empty() || record.objects_.front().dst != &clone) return false;
    auto isPart = [&](const SceneObject* o) {
        for (const auto& p : parts)
            if (p.get() == o) return true;
        return false;
    };
    // First check, changing nothing: every object still under its parent (or kept as a part),
    // each with the components it was made with.
    size_t ci = 0;
    for (const Record::ObjectPair& e : record.objects_) {
        const SceneObject& o = *e.dst;
        if (e.parent >= 0 && o.parent_ != record.objects_[static_cast<size_t>(e.parent)].dst && !isPart(&o)) return false;
        if (o.components_.size() != e.components + 1) return false;
        for (size_t k = 1; k < o.components_.size(); ++k, ++ci)
            if (o.components_[k].get() != record.components[ci].dst) return false;
    }
    if (ci != record.components.size()) return false;

    // The children as they were made: parts back in place, objects added since freed. Children
    // come after their parent in the record, before the parent's next sibling.
    std::vector<std::unique_ptr<SceneObject>> added;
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
    added.clear();

    // The components first, as new, so that references among the clone's own objects are gone
    // before those objects start their new lives (which then need no new life token).
    for (const ClonePair& p : record.components) {
        Component& c = *p.dst;
        SceneObject* owner = c.object_;
        p.info->rewind(c);
        c.object_ = owner;
        c.awoken_ = c.effective_ = c.destroyRequested_ = false;
        if (Behaviour* b = AsBehaviour(&c)) {
            b->hooks_ = Behaviour::kUpdateHook | Behaviour::kFixedHook | Behaviour::kLateHook;
            b->enabled_ = AsBehaviour(p.src)->enabled_;
            b->started_ = b->startQueued_ = false;
            for (int& slot : b->slots_) slot = -1;
            // The methods registered for delayed calls stay: a class registers them when made.
        }
    }
    for (const Record::ObjectPair& e : record.objects_) {
        SceneObject& o = *e.dst;
        const SceneObject& s = *e.src;
        // Most are unchanged: compared, not copied again.
        if (o.name_ != s.name_) o.name_ = s.name_;
        if (o.tag_ != s.tag_) o.tag_ = s.tag_;
        o.layer_ = s.layer_;
        o.activeSelf_ = s.activeSelf_;
        o.activeInHierarchy_ = false;
        o.destroyRequested_ = false;
        o.inert_ = true;
        o.scene_ = nullptr;
        Transform& t = o.transform();
        t.awoken_ = t.effective_ = t.destroyRequested_ = false;
        t.SetLocalPosition(s.transform().localPosition());
        t.SetLocalRotation(s.transform().localRotation());
        t.SetLocalScale(s.transform().localScale());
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
