/*
 * Holds a renderer's material slots and its place in RenderWorld, which it joins when enabled and
 * leaves when disabled. ownsFirst_ records whether the first slot may be changed freely;
 * material() copies the shared material when it is false.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::Fields(FieldList& f) {
    f.Add("materials", &Renderer::sharedMaterials);
    f.Add("sortingOrder", &Renderer::sortingOrder);
    // The single-material form of documents made for one material.
    FieldInfo one;
    one.name = "material";
    // Goes through SetSharedMaterial, so it replaces the first slot and leaves later ones alone.
    one.read = [](Component& c, const Json& j, ReadContext& ctx) {
        auto& r = static_cast<Renderer&>(c);
        std::shared_ptr<Material> m;
        FieldCodec<std::shared_ptr<Material>>::Read(j, m, ctx);
        r.SetSharedMaterial(std::move(m));
    };
    one.write = [](const Component& c, WriteContext& w) {
        return FieldCodec<std::shared_ptr<Material>>::Write(static_cast<const Renderer&>(c).sharedMaterial(), w);
    };
    one.copy = [](const Component&, Component&, const CopyContext&) {};  // "materials" carries it
    f.Add(std::move(one));
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    // The slot now holds a shared asset, so the next material() must copy it again.
    ownsFirst_ = false;
}

Material& Renderer::material() {
    if (!ownsFirst_) {
        // An empty list or a null first slot gets a default material.
        auto own = sharedMaterial() ? std::make_shared<Material>(*sharedMaterial()) : std::make_shared<Material>();
        if (sharedMaterials.empty())
            sharedMaterials.push_back(own);
        else
            sharedMaterials.front() = own;
        ownsFirst_ = true;
    }
    return *sharedMaterials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // Set after SetSharedMaterial, which clears it. From here material() returns `m` itself
    // without a copy, so `m` must not be null.
    ownsFirst_ = true;
}

void Renderer::OnEnable() { Engine::Current().Module<RenderWorld>().Add(*this); }

void Renderer::OnDisable() {
    if (auto* w = Engine::Current().FindModule<RenderWorld>()) w->Remove(*this);
}

}  // namespace engine
