/*
 * Puts one sprite of a list on the Image of the same object, once the number has been checked
 * against the list.
 */
#include "framework/Common/SpriteChooser.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprite.h"

namespace Framework::Common {

void SpriteChooser::Fields(engine::FieldList& f) { f.Add("sprites", &SpriteChooser::sprites); }

void SpriteChooser::LoadSprite(int _spriteNumber) {
    // With 3 sprites, 0 to 2 pass while -1 and 3 throw; an empty list refuses every number.
    if (_spriteNumber < 0 || static_cast<size_t>(_spriteNumber) >= sprites.size())
        throw engine::Error("sprite " + std::to_string(_spriteNumber) + " asked of \"" + gameObject().Path() +
                            "\", whose list holds " + std::to_string(sprites.size()));
    GetComponent<engine::Image>()->sprite = sprites[static_cast<size_t>(_spriteNumber)];
}

}  // namespace Framework::Common
