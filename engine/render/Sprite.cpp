/*
 * Builds sprites from code or from assets and works out their box. LoadAsset takes three routes: a
 * .png path becomes a sprite of the whole image, a path with a .json document is read key by key,
 * and a path without one is loaded again with .png added. Errors in a document are reported
 * through a ReadContext, whose `place` names the key at fault.
 */
#include "engine/render/Sprite.h"

#include <filesystem>

#include "engine/assets/DocumentReader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/render/Texture.h"

namespace engine {

Bounds Sprite::localBounds() const {
    const glm::vec2 s = size();
    // The offset from the pivot, which sits at the object's origin, to the middle of the
    // rectangle. A 2 x 1 sprite with pivot (0, 0) has its middle at (1, 0.5).
    const glm::vec2 c = (glm::vec2(0.5f) - pivot) * s;
    return Bounds(glm::vec3(c, 0), glm::vec3(s, 0));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const glm::vec4& rect, const glm::vec2& pivot,
                                       float pixelsPerUnit) {
    if (!texture) throw Error("a sprite needs a texture");
    // Written as a negated test so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) throw Error("a sprite's pixels per unit must be above 0");
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const AssetSource& source) {
    const std::filesystem::path given(source.resourcePath);
    const bool isImage = given.extension() == ".png";
    if (isImage) {
        auto tex = Resources::Load<Texture>(source.resourcePath);
        return Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
    }
    // Without a sprite document, "Sprites/star" is the sprite of "Sprites/star.png".
    if (!std::filesystem::exists(source.File(".json"))) return Resources::Load<Sprite>(source.resourcePath + ".png");
    const std::string shown = source.Shown(".json");
    const Json doc = DocumentReader::ParseFile(source.File(".json"), shown);
    ReadContext ctx(shown);
    if (!doc.is_object()) ctx.Fail(std::string("expected a sprite (a JSON object), got ") + JsonKind(doc));
    // Checked up front because the size test after the loop dereferences the texture.
    if (!doc.contains("texture")) ctx.Fail("a sprite needs a \"texture\"");
    auto s = std::make_shared<Sprite>();
    bool hasRect = false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        ctx.place = k;
        if (k == "texture") {
            std::string path;
            FieldCodec<std::string>::Read(it.value(), path, ctx);
            // A failed load is reported again through the context, so the message also places it
            // in this document.
            try {
                s->texture = Resources::Load<Texture>(path);
            } catch (const Error& e) { ctx.Fail(e.what()); }
        } else if (k == "rect") {
            FieldCodec<glm::vec4>::Read(it.value(), s->rect, ctx);
            hasRect = true;
        } else if (k == "pivot") {
            FieldCodec<glm::vec2>::Read(it.value(), s->pivot, ctx);
        } else if (k == "pixelsPerUnit") {
            FieldCodec<float>::Read(it.value(), s->pixelsPerUnit, ctx);
            if (!(s->pixelsPerUnit > 0)) ctx.Fail("must be above 0");
        } else if (k != "comment") {
            // A "comment" key is accepted and ignored; another unknown key is an error, which
            // catches misspellings.
            ctx.Fail("unknown key (a sprite has texture, rect, pivot, pixelsPerUnit)");
        }
    }
    // The rectangle is checked after the loop because "rect" may be read before "texture", when
    // the size is not yet known.
    const float w = static_cast<float>(s->texture->width()), h = static_cast<float>(s->texture->height());
    // Tested by flag, not by value, so a written rectangle of zeros is refused below instead of
    // meaning the whole image.
    if (!hasRect) s->rect = {0, 0, w, h};
    // The loop leaves `place` at the last key it read.
    ctx.place = "rect";
    // Touching the edge is allowed: in a texture 64 wide, x 32 with width 32 ends at 64 and fits,
    // while x 33 ends at 65 and fails.
    if (s->rect.x < 0 || s->rect.y < 0 || s->rect.z <= 0 || s->rect.w <= 0 || s->rect.x + s->rect.z > w ||
        s->rect.y + s->rect.w > h)
        ctx.Fail("the rectangle must lie inside the " + std::to_string(static_cast<int>(w)) + " x " +
                 std::to_string(static_cast<int>(h)) + " texture");
    return s;
}

}  // namespace engine
