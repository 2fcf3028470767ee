#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/math/Color.h"

namespace engine {

class Texture;

// How a surface is drawn: a colour, textures by property name (the main one is "_MainTex") with
// an offset and scale each, lit or unlit. A JSON asset ("Materials/Wood" -> Materials/Wood.json):
//   {"color": "#FFFFFF", "mainTexture": "Textures/wood", "mainTextureOffset": [0, 0],
//    "mainTextureScale": [1, 1], "lit": true, "transparent": false,
//    "textures": {"_DetailTex": {"texture": "Textures/grain", "offset": [0, 0], "scale": [2, 2]}}}
class Material final : public Asset {
  public:
    static constexpr std::string_view kMainTex = "_MainTex";

    Material();

    Color color = Color::White();
    bool lit = true;
    bool transparent = false;

    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(const glm::vec2& o) { SetTextureOffset(kMainTex, o); }
    glm::vec2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(const glm::vec2& s) { SetTextureScale(kMainTex, s); }

    // Texture properties by name; setting one that does not exist yet adds it. Reading an unknown
    // one gives no texture, offset (0, 0) and scale (1, 1).
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    bool HasProperty(std::string_view name) const;

    struct TextureProperty {
        std::string name;
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0, 0};
        glm::vec2 scale{1, 1};
    };
    const std::vector<TextureProperty>& textureProperties() const { return textures_; }

    static std::shared_ptr<Material> LoadAsset(const AssetSource& source);

  private:
    TextureProperty& Property(std::string_view name);
    const TextureProperty* Find(std::string_view name) const;

    std::vector<TextureProperty> textures_;  // "_MainTex" first
};

}  // namespace engine
