/*
 * Decodes PNG files into RGBA pixels held in memory. LoadAsset and Reload both go through FromPng,
 * and the constructor it calls checks that the pixel count matches the size.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Error.h"
#include "engine/core/FileRead.h"

namespace engine {

// The check reads pixels_ because `rgba` has been moved from. The casts make the product size_t,
// so large sizes do not overflow int; a 2 x 2 image needs 16 bytes.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    if (width <= 0 || height <= 0 || pixels_.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw Error("a texture needs width * height * 4 bytes of RGBA");
}

std::shared_ptr<Texture> Texture::FromPng(const std::filesystem::path& file, const std::string& shown) {
    const std::string bytes = ReadFileAs<ContentError>(file, FileKinds::kImage, shown);
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image expand the pixels to RGBA whatever the file holds, which the
    // size of the copy below relies on.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                                          &channels, 4);
    if (!data) throw ContentError(shown + ": not a readable PNG image (" + stbi_failure_reason() + ")");
    std::vector<std::uint8_t> px(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(px));
}

std::shared_ptr<Texture> Texture::LoadAsset(const AssetSource& source) {
    // "Textures/wood" and "Textures/wood.png" are one image, decoded once.
    if (std::filesystem::path(source.resourcePath).extension().empty())
        return Resources::Load<Texture>(source.resourcePath + ".png");
    return FromPng(source.File(".png"), source.Shown(".png"));
}

void Texture::Reload(const AssetSource& source) {
    // Decoded in full before a member changes, so a bad file throws and leaves the old image in
    // place.
    auto fresh = FromPng(source.File(".png"), source.Shown(".png"));
    width_ = fresh->width_;
    height_ = fresh->height_;
    pixels_ = std::move(fresh->pixels_);
}

}  // namespace engine
