#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// An RGBA image, 8 bits a channel, rows from the top. Loaded from a PNG of the assets folder
// ("Textures/wood" -> Textures/wood.png), once, when first asked for.
class Texture final : public Asset {
  public:
    Texture() = default;
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    static std::shared_ptr<Texture> LoadAsset(const AssetSource& source);
    const char* reloadExtension() const override { return ".png"; }
    // The image of the changed file, same filter and wrap.
    void Reload(const AssetSource& source) override;
    // Decodes a PNG file; a missing or bad file is a ContentError naming it.
    static std::shared_ptr<Texture> FromPng(const std::filesystem::path& file, const std::string& shown);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
