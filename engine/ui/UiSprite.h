#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

namespace engine {

// A sprite for UI images: a PNG file of the assets folder, known by its path and pixel size. The
// window frontend loads the pixels when it draws; headless nothing more is read.
class UiSprite final : public Asset {
  public:
    UiSprite(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

    // "Sprites/lock" or "Sprites/lock.png"; a file that is not a PNG image is a ContentError naming it.
    static std::shared_ptr<UiSprite> LoadAsset(const AssetSource& source);

  private:
    int width_;
    int height_;
};

}  // namespace engine
