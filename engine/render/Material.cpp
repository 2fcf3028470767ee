/*
 * Keeps a material's texture properties in a small list searched by name, and fills a material
 * from its JSON document. Getters go through Find and fall back to defaults, while setters and the
 * loader go through Property, which adds a missing entry. The loader reads into a fresh material,
 * so a failed document yields no asset at all.
 */
#include "engine/render/Material.h"

#include "engine/assets/DocumentReader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/render/Texture.h"

namespace engine {

// The main texture's entry is made here and nothing removes entries, so it stays first in the list
// even when it holds no texture.
Material::Material() { textures_.push_back({std::string(kMainTex), nullptr, {0, 0}, {1, 1}}); }

const Material::TextureProperty* Material::Find(std::string_view name) const {
    for (const auto& t : textures_)
        if (t.name == name) return &t;
    return nullptr;
}

// Finds or adds. The returned reference points into the vector, so a later call that adds a
// property may invalidate it; use it before asking for another.
Material::TextureProperty& Material::Property(std::string_view name) {
    for (auto& t : textures_)
        if (t.name == name) return t;
    textures_.push_back({std::string(name), nullptr, {0, 0}, {1, 1}});
    return textures_.back();
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureProperty* t = Find(name);
    return t ? t->texture : nullptr;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Property(name).texture = std::move(t); }
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureProperty* t = Find(name);
    return t ? t->offset : glm::vec2(0, 0);
}
void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) { Property(name).offset = offset; }
glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureProperty* t = Find(name);
    return t ? t->scale : glm::vec2(1, 1);
}
void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) { Property(name).scale = scale; }

namespace {
// JSON null gives no texture, which lets a document clear one explicitly. A failed load is
// reported again through ctx, so the message names the key in this material that asked for the
// texture.
std::shared_ptr<Texture> ReadTexture(const Json& j, ReadContext& ctx) {
    if (j.is_null()) return nullptr;
    std::string path;
    FieldCodec<std::string>::Read(j, path, ctx);
    try {
        return Resources::Load<Texture>(path);
    } catch (const Error& e) { ctx.Fail(e.what()); }
}
}  // namespace

std::shared_ptr<Material> Material::LoadAsset(const AssetSource& source) {
    const std::string shown = source.Shown(".json");
    const Json doc = DocumentReader::ParseFile(source.File(".json"), shown);
    ReadContext ctx(shown);
    if (!doc.is_object()) ctx.Fail(std::string("expected a material (a JSON object), got ") + JsonKind(doc));
    auto m = std::make_shared<Material>();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        // Set before the value is read, so that an error raised by a codec points at this key.
        ctx.place = k;
        if (k == "color")
            FieldCodec<Color>::Read(v, m->color, ctx);
        else if (k == "lit")
            FieldCodec<bool>::Read(v, m->lit, ctx);
        else if (k == "transparent")
            FieldCodec<bool>::Read(v, m->transparent, ctx);
        else if (k == "mainTexture")
            m->SetMainTexture(ReadTexture(v, ctx));
        else if (k == "mainTextureOffset")
            FieldCodec<glm::vec2>::Read(v, m->Property(kMainTex).offset, ctx);
        else if (k == "mainTextureScale")
            FieldCodec<glm::vec2>::Read(v, m->Property(kMainTex).scale, ctx);
        else if (k == "textures") {
            if (!v.is_object()) ctx.Fail("expected texture properties by name");
            for (auto t = v.begin(); t != v.end(); ++t) {
                ctx.place = "textures." + t.key();
                if (!t.value().is_object()) ctx.Fail("expected {\"texture\", \"offset\", \"scale\"}");
                // "_MainTex" may be named here too; it then shares its entry with the mainTexture
                // keys, and whichever is read later wins. The reference holds through the inner
                // loop because nothing there adds a property.
                TextureProperty& p = m->Property(t.key());
                for (auto f = t.value().begin(); f != t.value().end(); ++f) {
                    ctx.place = "textures." + t.key() + "." + f.key();
                    if (f.key() == "texture")
                        p.texture = ReadTexture(f.value(), ctx);
                    else if (f.key() == "offset")
                        FieldCodec<glm::vec2>::Read(f.value(), p.offset, ctx);
                    else if (f.key() == "scale")
                        FieldCodec<glm::vec2>::Read(f.value(), p.scale, ctx);
                    else
                        ctx.Fail("unknown key (a texture property has texture, offset, scale)");
                }
            }
        } else if (k != "comment") {
            // A "comment" key passes unread; any other unknown key stops the load, so a misspelt
            // one is not silently ignored.
            ctx.Fail(
                "unknown key (a material has color, mainTexture, mainTextureOffset, mainTextureScale, lit, transparent, "
                "textures)");
        }
    }
    return m;
}

}  // namespace engine
