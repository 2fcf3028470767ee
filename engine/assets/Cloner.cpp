#include "engine/assets/Cloner.h"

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

std::unique_ptr<SceneObject> Cloner::Clone(const SceneObject& source) {
    CopyContext ctx;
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
    SceneObject* raw = tree.get();
    Scene* scene = parent ? parent->scene() : &Engine::Current().activeScene();
    raw->Attach(std::move(tree), parent, scene);
    SetInert(*raw, false);
    raw->RefreshHierarchy();
    return *raw;
}

}  // namespace engine
