/*
 * Reads a physic material from its JSON file into a new asset. Keys that are left out keep the
 * defaults of the class, and the value ranges are checked after all keys have been read.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/assets/DocumentReader.h"
#include "engine/assets/FieldCodec.h"

namespace engine {

namespace {
// Shared by both combine keys, so friction and bounce accept the same four names.
void ReadCombine(const Json& j, PhysicMaterialCombine& v, ReadContext& ctx) {
    EnumNames<PhysicMaterialCombine> names{{{"Average", PhysicMaterialCombine::Average},
                                            {"Minimum", PhysicMaterialCombine::Minimum},
                                            {"Multiply", PhysicMaterialCombine::Multiply},
                                            {"Maximum", PhysicMaterialCombine::Maximum}}};
    names.Read(j, v, ctx);
}
}  // namespace

std::shared_ptr<PhysicMaterial> PhysicMaterial::LoadAsset(const AssetSource& source) {
    const std::string shown = source.Shown(".json");
    const Json doc = DocumentReader::ParseFile(source.File(".json"), shown);
    ReadContext ctx(shown);
    // Checked before the loop, which needs named keys: a top-level array or number has none.
    if (!doc.is_object()) ctx.Fail(std::string("expected a physic material (a JSON object), got ") + JsonKind(doc));
    auto m = std::make_shared<PhysicMaterial>();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        // Set before the value is read, so that a failure is tied to the key at hand.
        ctx.place = k;
        // A "comment" key is accepted and ignored; other unknown keys fail, so a misspelt name
        // does not quietly leave a default in force.
        if (k == "dynamicFriction")
            FieldCodec<float>::Read(it.value(), m->dynamicFriction, ctx);
        else if (k == "staticFriction")
            FieldCodec<float>::Read(it.value(), m->staticFriction, ctx);
        else if (k == "bounciness")
            FieldCodec<float>::Read(it.value(), m->bounciness, ctx);
        else if (k == "frictionCombine")
            ReadCombine(it.value(), m->frictionCombine, ctx);
        else if (k == "bounceCombine")
            ReadCombine(it.value(), m->bounceCombine, ctx);
        else if (k != "comment")
            ctx.Fail(
                "unknown key (a physic material has dynamicFriction, staticFriction, bounciness, frictionCombine, "
                "bounceCombine)");
    }
    // The friction check covers two fields, so it names no single key; the bounciness check sets
    // its own place again.
    ctx.place.clear();
    if (m->dynamicFriction < 0 || m->staticFriction < 0) ctx.Fail("friction must not be negative");
    // Both ends are allowed: 0 and 1 pass, 1.2 fails. Friction has no upper bound, so 1.5 is
    // accepted.
    if (m->bounciness < 0 || m->bounciness > 1) {
        ctx.place = "bounciness";
        ctx.Fail("must be between 0 and 1");
    }
    return m;
}

}  // namespace engine
