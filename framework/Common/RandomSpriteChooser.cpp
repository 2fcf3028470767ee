/*
 * Draws an entry through the shared Random helper and stores it in the object's SpriteRenderer,
 * which must be present because the lookup result is used untested.
 */
#include "framework/Common/RandomSpriteChooser.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Utility/Extensions.h"

namespace Framework::Common {

void RandomSpriteChooser::Fields(engine::FieldList& f) { f.Add("sprites", &RandomSpriteChooser::sprites); }

void RandomSpriteChooser::LoadRandomSprite() {
    GetComponent<engine::SpriteRenderer>()->sprite = Utility::Extensions::Random(sprites);
}

}  // namespace Framework::Common
