#include "engine/assets/Cloner.h"

#include <algorithm>
#include <string>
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
    const TreeSize size = Measure(source);
    if (size.depth > kMaxDepth)
        throw Error("cannot clone \"" + source.Path() + "\": its objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (size.objects > kMaxObjects)
        throw Error("cannot clone \"" + source.Path() + "\": it holds more than " + std::to_string(kMaxObjects) + " objects");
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

SceneObject& Cloner::Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    static_assert(kMaxDepth == SceneObject::kMaxDepth);
    SceneObject* raw = tree.get();
    if (parent && parent->DepthInScene() + raw->Height() > kMaxDepth)
        throw Error("cannot place \"" + raw->name() + "\" under \"" + parent->Path() + "\": objects would nest deeper than " +
                    std::to_string(kMaxDepth) + " levels");
    Scene* scene = parent ? parent->scene() : &Engine::Current().activeScene();
    raw->Attach(std::move(tree), parent, scene);
    SetInert(*raw, false);
    raw->RefreshHierarchy();
    return *raw;
}

}  // namespace engine
