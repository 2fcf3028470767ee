/*
 * Draws a texture in Start, not on enabling, and sets it through the renderer's material. The
 * object must carry a MeshRenderer, because the lookup result is used untested.
 */
#include "framework/Common/RandomTextureChooser.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/Utility/Extensions.h"

namespace Framework::Common {

void RandomTextureChooser::Fields(engine::FieldList& f) { f.Add("textures", &RandomTextureChooser::textures); }

void RandomTextureChooser::Start() {
    GetComponent<engine::MeshRenderer>()->material().SetMainTexture(Utility::Extensions::Random(textures));
}

}  // namespace Framework::Common
