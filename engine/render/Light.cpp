/*
 * Lists a light's type, colour and intensity as named fields, and enters the light in RenderWorld
 * while it is enabled; disabling without a RenderWorld does nothing.
 */
#include "engine/render/Light.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::Fields(FieldList& f) {
    f.Add("type", &Light::type, {{"Directional", LightType::Directional}});
    f.Add("color", &Light::color);
    f.Add("intensity", &Light::intensity);
}

void Light::OnEnable() { Engine::Current().Module<RenderWorld>().Add(*this); }

void Light::OnDisable() {
    if (auto* w = Engine::Current().FindModule<RenderWorld>()) w->Remove(*this);
}

}  // namespace engine
