/*
 * Works out the sheet cell from game time on every frame instead of counting frames, so a slow
 * frame skips cells and the speed holds. Start caches the renderer whose material Update writes
 * to.
 */
#include "framework/Common/UVAnimation.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Framework::Common {

void UVAnimation::Fields(engine::FieldList& f) {
    f.Add("uvTileY", &UVAnimation::uvTileY);
    f.Add("uvTileX", &UVAnimation::uvTileX);
    f.Add("fps", &UVAnimation::fps);
}

void UVAnimation::Start() { renderer = GetComponent<engine::Renderer>(); }

void UVAnimation::Update() {
    const long long frame = static_cast<long long>(std::trunc(engine::Time::time() * fps));
    // Both tile counts must be above zero, as their product is the divisor.
    index = static_cast<int>(frame % (static_cast<long long>(uvTileX) * uvTileY));
    size = glm::vec2(1.0f / static_cast<float>(uvTileX), 1.0f / static_cast<float>(uvTileY));
    const int column = index % uvTileX;
    const int row = index / uvTileX;
    // Texture v grows upwards, hence the subtraction from 1: on a 4 × 4 sheet index 6 is column 2,
    // row 1, with offset (0.5, 0.5).
    offset = glm::vec2(static_cast<float>(column) * size.x, 1.0f - size.y - static_cast<float>(row) * size.y);
    if (!renderer) return;
    engine::Material& m = renderer->material();
    m.SetTextureOffset(engine::Material::kMainTex, offset);
    m.SetTextureScale(engine::Material::kMainTex, size);
}

}  // namespace Framework::Common
