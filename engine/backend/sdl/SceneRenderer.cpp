/*
 * Draws the 3D scene of a frame with OpenGL: a shadow map seen along the light, then each camera's
 * rectangle with opaque meshes, transparent meshes, particles, and last sprites and world UI. The
 * active mesh renderers are gathered once a frame into an opaque and a transparent list, which the
 * cameras share and filter by their culling masks. Meshes and textures go up to the GPU when first
 * needed and are found again by the address of their source object. The camera position, light and
 * matrices are members that later steps read, so the order of the steps matters. The main camera's
 * view is kept after the frame's scene, for particles drawn over the UI.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectWorld.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::sdl {

namespace {

// Textures by property: "_MainTex" multiplies the colour along the mesh's uv; "_PatternTex" is
// laid over the surface in world-sized tiles (a pattern per block kind, whatever the block's
// size) and "_MarkTex" is laid over each face once (the explosive block's mark). Both blend by
// their alpha, so the kinds differ by pattern and mark, not by colour alone.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iScale;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uMainST;
uniform vec4 uPatternST;
uniform vec4 uMarkST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vPatternUv;
out vec2 vMarkUv;
out vec4 vLight;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vec3 s = max(abs(iScale.xyz), vec3(1e-4));
    vNormal = mat3(m) * (aNormal / (s * s));
    vUv = aUv * uMainST.xy + uMainST.zw;
    vMarkUv = aUv * uMarkST.xy + uMarkST.zw;
    // Whole tiles across each face, from its corner: about `scale` tiles a world unit.
    vec3 n = abs(aNormal);
    vec2 q;
    vec2 size;
    if (n.x > n.y && n.x > n.z) { q = aPos.zy; size = s.zy; }
    else if (n.y > n.z) { q = aPos.xz; size = s.xz; }
    else { q = aPos.xy; size = s.xy; }
    vec2 tiles = max(vec2(1.0), floor(size * uPatternST.xy + 0.5));
    vPatternUv = (q + 0.5) * tiles + uPatternST.zw;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";
// Outside the shadow map a point counts as lit. The depth bias grows from 0.0015 on a face square
// to the light to 0.0055 on one edge-on to it, where one shadow texel spans more depth. Taps lie
// 0.8 and 2.4 texels either side of the point. In full shadow a lit surface keeps 40% of its
// diffuse light and loses its highlight; an unlit one keeps 72% of its colour.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vPatternUv;
in vec2 vMarkUv;
in vec4 vLight;
uniform vec4 uColor;
uniform int uLit;
uniform int uHasShadow;
uniform sampler2D uMainTex;
uniform sampler2D uPatternTex;
uniform sampler2D uMarkTex;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;
float Shadow(vec3 n) {
    if (uHasShadow == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0015 + 0.004 * (1.0 - abs(dot(n, uLightDir)));
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    // Sixteen taps over about five texels: soft edges, no stair steps.
    float lit = 0.0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            lit += texture(uShadowMap, vec3(p.xy + (vec2(float(x), float(y)) - 1.5) * texel * 1.6, p.z - bias));
    return lit / 16.0;
}
void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    vec4 pat = texture(uPatternTex, vPatternUv);
    base.rgb = mix(base.rgb, pat.rgb, pat.a);
    vec4 mark = texture(uMarkTex, vMarkUv);
    base.rgb = mix(base.rgb, mark.rgb, mark.a);
    vec3 n = normalize(vNormal);
    float sh = Shadow(n);
    vec3 c;
    if (uLit == 1) {
        float diff = max(dot(n, uLightDir), 0.0);
        vec3 v = normalize(uCameraPos - vWorld);
        vec3 h = normalize(uLightDir + v);
        float spec = pow(max(dot(n, h), 0.0), 40.0) * 0.35 * diff;
        // A shadow takes away part of the direct light, never all: shadows over shadows stay
        // readable instead of pooling into dark masses.
        c = base.rgb * (uAmbient + uLightColor * diff * mix(0.4, 1.0, sh)) + uLightColor * spec * sh;
    } else {
        // Unlit surfaces (the backdrop) still take the bodies' shadows.
        c = base.rgb * mix(0.72, 1.0, sh);
    }
    fragColor = vec4(c, base.a);
}
)";
// The attribute locations are those of the lit program, so a mesh's vertex array serves both
// passes; normals, uv and scale are left unread.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";
// The shadow framebuffer has no colour buffer, so this colour goes nowhere; the depth is what
// counts.
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

GlTexture OnePixel(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    const unsigned char px[4] = {r, g, b, a};
    return UploadTexture(1, 1, px, true, false);
}

}  // namespace

// Needs a current OpenGL context with its functions loaded, as it builds programs, buffers and
// textures at once.
SceneRenderer::SceneRenderer() {
    litProgram_ = BuildProgram("lit", kLitVertex, kLitFragment);
    depthProgram_ = BuildProgram("depth", kDepthVertex, kDepthFragment);
    auto L = [&](const char* n) { return glGetUniformLocation(litProgram_, n); };
    // The locations are matched to the fields by position, so this order must follow the struct's.
    // A uniform the linker dropped gives -1, which glUniform calls ignore.
    u_ = {L("uViewProj"),
          L("uLightViewProj"),
          L("uColor"),
          L("uLit"),
          L("uMainST"),
          L("uPatternST"),
          L("uMarkST"),
          L("uMainTex"),
          L("uPatternTex"),
          L("uMarkTex"),
          L("uShadowMap"),
          L("uLightDir"),
          L("uLightColor"),
          L("uAmbient"),
          L("uCameraPos"),
          L("uHasShadow"),
          glGetUniformLocation(depthProgram_, "uViewProj")};
    instanceVbo_ = GlBuffer::Create();
    white_ = OnePixel(255, 255, 255, 255);
    clear_ = OnePixel(0, 0, 0, 0);

    shadowTex_ = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // With the comparison below, linear filtering blends the results of neighbouring depth tests
    // rather than the depths, which softens each tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this through a sampler2DShadow, which needs the compare mode: a lookup then
    // returns how far the reference depth is less than or equal to the stored one, 1 being lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFbo_ = GlFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // Only depth is attached. A desktop framebuffer whose draw or read buffer names a missing
    // colour attachment is incomplete, so both are set to none.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    opaque_.reserve(512);
    transparent_.reserve(64);
    instances_.reserve(512);
}

// Returns the GPU copy of a mesh, made on first use, or null when there is nothing to draw. A copy
// found in the cache is returned without comparing contents, so changes to the mesh's arrays after
// the upload do not show.
SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->triangles.empty()) return nullptr;
    if (auto it = meshes_.find(mesh.get()); it != meshes_.end()) return &it->second;
    GpuMesh g;
    g.mesh = mesh;
    const size_t n = mesh->vertices.size();
    std::vector<float> data;
    data.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = mesh->vertices[i];
        // Normals and uv may be shorter than the vertices: the missing ones become a normal along
        // -z and uv (0, 0), so each vertex still fills its eight floats.
        const glm::vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 0, -1);
        const glm::vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : glm::vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
    }
    g.vao = GlVertexArray::Create();
    g.vbo = GlBuffer::Create();
    g.ibo = GlBuffer::Create();
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The vertex array records the element buffer bound while it is current, so this must follow
    // its binding; draws then need to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(std::uint32_t)),
                 mesh->triangles.data(), GL_STATIC_DRAW);
    // 32 bytes a vertex: position at 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    VertexAttribute(0, 3, GL_FLOAT, false, stride, 0);
    VertexAttribute(1, 3, GL_FLOAT, false, stride, 3 * sizeof(float));
    VertexAttribute(2, 2, GL_FLOAT, false, stride, 6 * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Locations 3 to 6 take the model matrix's columns and 7 the scale, advancing once an
    // instance. Their pointers are left to BindInstances, since they change with every draw.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that later element buffer bindings do not alter this mesh's record.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->triangles.size());
    return &meshes_.emplace(mesh.get(), std::move(g)).first->second;
}

// Returns the OpenGL name for a texture, uploading it when it is new or its revision has changed;
// 0 for null. Replacing the entry drops the handle of the older revision.
GLuint SceneRenderer::TextureFor(const std::shared_ptr<Texture>& t) {
    if (!t) return 0;
    auto it = textures_.find(t.get());
    if (it != textures_.end() && it->second.revision == t->revision()) return it->second.gl;
    // New, or its file was read again: up to the GPU (once per revision).
    GlTexture tex = UploadTexture(t->width(), t->height(), t->pixels().data(), t->wrapMode == TextureWrapMode::Repeat,
                                  t->filterMode == FilterMode::Bilinear);
    // Read before the move, which hands the texture over to the cache.
    const GLuint id = tex;
    textures_.insert_or_assign(t.get(), Uploaded{t, std::move(tex), t->revision()});
    return id;
}

// Rebuilds both lists from the active mesh renderers. Layers are recorded but not filtered here,
// because the lists serve the shadow map and cameras with different masks.
void SceneRenderer::Collect(Engine& engine) {
    opaque_.clear();
    transparent_.clear();
    auto* world = engine.FindModule<RenderWorld>();
    if (!world) return;
    // One shared object, so that renderers without a material compare equal by pointer and can
    // share a draw call.
    static const Material kDefault;
    for (Renderer* r : world->renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || !mr->isActiveAndEnabled()) continue;
        const MeshFilter* mf = mr->GetComponent<MeshFilter>();
        if (!mf) continue;
        GpuMesh* g = MeshFor(mf->sharedMesh);
        if (!g) continue;
        const Material* mat = mr->sharedMaterial() ? mr->sharedMaterial().get() : &kDefault;
        const Transform& t = mr->transform();
        Item it{mat, g, t.localToWorldMatrix(), t.lossyScale(), 0, mr->gameObject().layer()};
        // An alpha below 0.999 makes an item blended even if its material is not marked
        // transparent. DrawGroups uses the same threshold to decide what may be batched, so the
        // two must change together.
        if (mat->transparent || mat->color.a < 0.999f) {
            // Measured from the first camera; DrawCamera measures again from its own before
            // sorting.
            it.depth = glm::length(t.position() - cameraPos_);
            transparent_.push_back(it);
        } else {
            opaque_.push_back(it);
        }
    }
    // Only neighbours can share a draw call, so equal pairs of material and mesh are brought
    // together; the order of the addresses means nothing else. Renderers with pairs A, B, A become
    // A, A, B: two calls instead of three.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.material != b.material ? a.material < b.material : a.mesh < b.mesh; });
}

void SceneRenderer::BindInstances(GpuMesh& m, size_t first) {
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, scale)));
}

// Draws the items whose layer is in `mask` and returns the number of draw calls. The shadow pass
// sets no material, as the depth program has no use for one; otherwise the lit program must be
// current.
int SceneRenderer::DrawGroups(const std::vector<Item>& items, bool shadowPass, int mask) {
    // One instance buffer for the whole list; a draw call per run of the same material and mesh.
    instances_.clear();
    // The scale travels beside the matrix because the vertex shader divides normals by its square,
    // which keeps them perpendicular under uneven scaling, and counts pattern tiles from it: a
    // side 2.4 long at one tile a unit gets 2 tiles, a side 0.3 long gets 1.
    for (const Item& it : items)
        if ((mask >> it.layer) & 1) instances_.push_back({it.model, glm::vec4(it.scale, 0)});
    if (instances_.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    // Index of the run's first instance in the filtered buffer, while `i` walks the unfiltered
    // list. The layer test must be the same in both loops or they drift apart. With items A1, A2,
    // B1 and A2 masked out, the buffer holds A1, B1: A draws one from 0, B one from 1.
    size_t at = 0;
    const Material* bound = nullptr;
    size_t i = 0;
    while (i < items.size()) {
        if (!((mask >> items[i].layer) & 1)) {
            ++i;
            continue;
        }
        size_t j = i + 1, count = 1;
        // Transparent items keep their back-to-front order: each is its own run.
        if (!items[i].material->transparent && items[i].material->color.a >= 0.999f)
            while (j < items.size() && items[j].material == items[i].material && items[j].mesh == items[i].mesh) {
                // A masked-out item does not end the run; it is stepped over without being
                // counted, as it has no instance in the buffer.
                if ((mask >> items[j].layer) & 1) ++count;
                ++j;
            }
        const Item& it = items[i];
        // Runs that differ only by mesh keep the uniforms and textures already set.
        if (!shadowPass && it.material != bound) {
            const Material& m = *it.material;
            bound = it.material;
            glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.color.a);
            // With no light the shader takes its unlit branch, as the diffuse term would otherwise
            // use a light that is not there.
            glUniform1i(u_.lit, m.lit && hasLight_ ? 1 : 0);
            // Puts one named texture property on a unit, with scale in xy and offset in zw as the
            // shader reads them. A property without a texture keeps its scale and offset but shows
            // the fallback; if a name occurs twice, the later entry's scale and offset win.
            auto bind = [&](std::string_view name, int unit, GLint st, GLuint fallback) {
                GLuint tex = fallback;
                glm::vec2 off(0), sc(1);
                for (const auto& p : m.textureProperties())
                    if (p.name == name) {
                        if (p.texture) tex = TextureFor(p.texture);
                        off = p.offset;
                        sc = p.scale;
                    }
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, tex);
                glUniform4f(st, sc.x, sc.y, off.x, off.y);
            };
            bind(Material::kMainTex, 0, u_.mainST, white_);
            bind("_PatternTex", 1, u_.patternST, clear_);
            bind("_MarkTex", 2, u_.markST, clear_);
        }
        BindInstances(*it.mesh, at);
        glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++calls;
        at += count;
        i = j;
    }
    glBindVertexArray(0);
    return calls;
}

// Renders the opaque list's depth as the light sees it, all layers included, so an object hidden
// from a camera by its mask still casts a shadow. The viewport is left at the map's size; Draw
// sets it back.
void SceneRenderer::DrawShadowMap(const glm::mat4& lightViewProj, int& calls) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides of a surface write depth, so open or thin meshes cast shadows whichever way they
    // face.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that a surface does
    // not shadow itself in stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(u_.depthViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    calls += DrawGroups(opaque_, true, ~0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Queues the sprites this camera sees into the world batch; cameraPos_ must already be this
// camera's.
void SceneRenderer::BuildSprites(Engine& engine, const Camera& cam) {
    auto* world = engine.FindModule<RenderWorld>();
    if (!world) return;
    std::vector<const SpriteRenderer*>& sprites = sprites_;
    sprites.clear();
    for (Renderer* r : world->renderers())
        if (auto* s = dynamic_cast<SpriteRenderer*>(r);
            s && s->isActiveAndEnabled() && s->sprite && s->sprite->texture && ((cam.cullingMask >> s->gameObject().layer()) & 1))
            sprites.push_back(s);
    // Sorting order decides first, then distance, far ones earlier so that near ones blend over
    // them. Being stable, the sort keeps ties in the world's order, so they do not swap from frame
    // to frame.
    std::stable_sort(sprites.begin(), sprites.end(), [&](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return glm::length(a->transform().position() - cameraPos_) > glm::length(b->transform().position() - cameraPos_);
    });
    for (const SpriteRenderer* s : sprites) {
        const Sprite& sp = *s->sprite;
        world_.SetTexture(TextureFor(sp.texture));
        const Bounds lb = sp.localBounds();
        const glm::mat4 m = s->transform().localToWorldMatrix();
        const float tw = static_cast<float>(sp.texture->width()), th = static_cast<float>(sp.texture->height());
        // The rect is x, y, width, height in pixels: (32, 0, 32, 64) in a 128 by 64 texture gives
        // u from 0.25 to 0.5 and v from 0 to 1.
        glm::vec2 uv0{sp.rect.x / tw, sp.rect.y / th}, uv1{(sp.rect.x + sp.rect.z) / tw, (sp.rect.y + sp.rect.w) / th};
        // Flipping swaps the texture coordinates, so the quad stays where its bounds put it.
        if (s->flipX) std::swap(uv0.x, uv1.x);
        if (s->flipY) std::swap(uv0.y, uv1.y);
        const glm::vec3 a = lb.min(), b = lb.max();
        const Color c = s->sharedMaterial()
                            ? Color{s->color.r * s->sharedMaterial()->color.r, s->color.g * s->sharedMaterial()->color.g,
                                    s->color.b * s->sharedMaterial()->color.b, s->color.a * s->sharedMaterial()->color.a}
                            : s->color;
        world_.Rect(m, {a.x, a.y}, {b.x, b.y}, uv0, uv1, Batch::Pack(c));
    }
}

// Draws the scene for every camera into a target of `size` pixels and returns the draw calls.
// Light and lists come before the shadow map, which is built from them and shared by all cameras.
int SceneRenderer::Draw(Engine& engine, UiRenderer& ui, glm::ivec2 size) {
    int calls = 0;
    auto* world = engine.FindModule<RenderWorld>();
    std::vector<Camera*> cams = Camera::allCameras();
    // Cleared first, so that a frame without a main camera leaves DrawOverUi nothing to draw.
    hasMain_ = false;
    glViewport(0, 0, size.x, size.y);
    if (cams.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return 0;
    }
    FindLight(world);
    ambient_ = glm::vec3(0.36f, 0.38f, 0.44f);
    cameraPos_ = cams.front()->transform().position();
    Collect(engine);

    // The shadow map covers every opaque thing drawn, seen along the light.
    const bool shadow = DrawShadows(calls);

    // What no camera covers stays black; each camera then clears and draws only its own rectangle.
    glViewport(0, 0, size.x, size.y);
    // glClear respects the depth mask, so depth writes must be on for the depth buffer to be
    // cleared.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* cam : cams) calls += DrawCamera(engine, ui, *cam, shadow);
    glViewport(0, 0, size.x, size.y);
    glActiveTexture(GL_TEXTURE0);
    return calls;
}

void SceneRenderer::FindLight(const RenderWorld* world) {
    // The first enabled light shines; without one, lit surfaces show their plain colour.
    hasLight_ = false;
    if (!world) return;
    for (Light* l : world->lights())
        if (l->isActiveAndEnabled()) {
            hasLight_ = true;
            // The light shines along its own +z; the sign is turned so that the vector points
            // towards the light, as the shader's dot products with normals expect.
            lightDir_ = -(l->transform().rotation() * glm::vec3(0, 0, 1));
            // The light comes nearly head-on (shadows right under their objects): a fuller ambient
            // would wash the faces it meets out to white.
            lightColor_ = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity * 0.62f;
            break;
        }
}

// Fits an orthographic view around the opaque items and fills the shadow map. Returns false when
// there is no light or nothing to fit; the shader then treats every point as lit.
bool SceneRenderer::DrawShadows(int& calls) {
    if (!hasLight_ || opaque_.empty()) return false;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Item& it : opaque_) {
        const glm::vec3 p(it.model[3]);
        // Half the diagonal of the scale: the sphere around a mesh one unit wide, centred on its
        // origin. A scale of (2, 2, 1) gives 1.5.
        const float r = glm::length(glm::vec3(it.scale)) * 0.5f;
        // A backdrop far larger than the level only needs to catch, not to be covered whole.
        if (r > 8) continue;
        lo = glm::min(lo, p - glm::vec3(r));
        hi = glm::max(hi, p + glm::vec3(r));
    }
    // The bounds start inside out and stay so if every item was passed over.
    if (lo.x > hi.x) return false;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // The half diagonal plus a margin of 4: bounds 6 by 8 by 0 give 5 + 4 = 9, enough from
    // whichever side the light comes.
    const float radius = glm::length(hi - lo) * 0.5f + 4.0f;
    // Axes of the light's view: forward along its rays, x = up x forward, as the world's are.
    const glm::vec3 fwd = -lightDir_;
    // Within about 8 degrees of vertical, world up is nearly parallel to the rays and the cross
    // product would shrink towards zero, so another axis stands in.
    const glm::vec3 up = std::abs(fwd.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, fwd));
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(right, 0);
    frame[1] = glm::vec4(glm::cross(fwd, right), 0);
    frame[2] = glm::vec4(fwd, 0);
    // The eye stands one radius back towards the light, so the whole sphere lies in front of it.
    frame[3] = glm::vec4(centre + lightDir_ * radius, 1);
    const glm::mat4 view = glm::inverse(frame);
    // Written out by hand because this view looks along +z. Depth 0 maps to -1 and f to 1: with
    // radius 9, f is 26 and the centre, at 9, lands near -0.31.
    glm::mat4 proj(0.0f);
    const float n = 0.0f, f = 2 * radius + 8;
    proj[0][0] = 1 / radius;
    proj[1][1] = 1 / radius;
    proj[2][2] = 2 / (f - n);
    proj[3][2] = -(f + n) / (f - n);
    proj[3][3] = 1;
    lightViewProj_ = proj * view;
    DrawShadowMap(lightViewProj_, calls);
    return true;
}

// Depth-tested, back faces culled, not blended: the lit program with this frame's light and camera.
void SceneRenderer::UseLitProgram(bool shadow) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our fronts wind clockwise as seen in the world's axes, and the view keeps handedness.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(litProgram_);
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform3fv(u_.lightDir, 1, glm::value_ptr(lightDir_));
    glUniform3fv(u_.lightColor, 1, glm::value_ptr(lightColor_));
    glUniform3fv(u_.ambient, 1, glm::value_ptr(ambient_));
    glUniform3fv(u_.cameraPos, 1, glm::value_ptr(cameraPos_));
    glUniform1i(u_.hasShadow, shadow ? 1 : 0);
    // Each sampler gets its own unit: a shadow sampler and a plain one on the same unit make the
    // draw fail. DrawGroups fills 0 to 2 per material, and the shadow map stays on 3.
    glUniform1i(u_.mainTex, 0);
    glUniform1i(u_.patternTex, 1);
    glUniform1i(u_.markTex, 2);
    glUniform1i(u_.shadowMap, 3);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
}

// Draws one camera's picture into its rectangle, opaque things first so that their depth hides the
// blended ones behind them. Skybox clears to the background colour just as SolidColor does.
int SceneRenderer::DrawCamera(Engine& engine, UiRenderer& ui, Camera& cam, bool shadow) {
    int calls = 0;
    const glm::ivec4 r = cam.pixelRect();
    glViewport(r.x, r.y, r.z, r.w);
    GLbitfield clear = 0;
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        const Color& bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) {
        // glClear ignores the viewport; without the scissor it would wipe the other cameras'
        // rectangles too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.z, r.w);
        glClear(clear);
        glDisable(GL_SCISSOR_TEST);
    }
    cameraPos_ = cam.transform().position();
    glm::mat4 view = cam.worldToCameraMatrix();
    // A blast shakes the main camera's picture only: taps still aim through the still camera.
    if (auto* fx = engine.FindModule<EffectWorld>(); fx && fx->shaking() && &cam == Camera::main())
        view = glm::translate(glm::mat4(1.0f), glm::vec3(-fx->shakeOffset(), 0.0f)) * view;
    viewProj_ = cam.projectionMatrix() * view;

    UseLitProgram(shadow);
    calls += DrawGroups(opaque_, false, cam.cullingMask);

    // Then what is blended: transparent meshes far to near, sprites, world canvases, 3D text.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against depth but do not write it, so they cannot cut holes
    // in one another.
    glDepthMask(GL_FALSE);
    if (!transparent_.empty()) {
        // The list is shared between cameras, so distances and order are worked out again from
        // this one.
        for (Item& it : transparent_) it.depth = glm::length(glm::vec3(it.model[3]) - cameraPos_);
        std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        calls += DrawGroups(transparent_, false, cam.cullingMask);
    }
    // Particles on the UI layer are held back here; DrawOverUi draws them later.
    calls += particles_.Draw(engine, viewProj_, view, cam.cullingMask & ~(1 << Layers::UI));
    if (&cam == Camera::main()) {
        // Kept with any shake included, so that the particles over the UI line up with the scene.
        mainViewProj_ = viewProj_;
        mainView_ = view;
        mainRect_ = r;
        hasMain_ = true;
    }
    // Quads in the world batch then show from both sides, even when a negative scale mirrors them.
    glDisable(GL_CULL_FACE);
    world_.Clear();
    // Sprites are queued before the world UI, so the UI is added after them in the batch.
    BuildSprites(engine, cam);
    ui.BuildWorld(engine, world_);
    calls += world_.Draw(viewProj_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

// Draws the UI layer's particles with the view kept from the main camera, whatever that camera's
// own mask says. Call it after Draw, and after the UI that the particles should cover.
int SceneRenderer::DrawOverUi(Engine& engine) {
    if (!hasMain_) return 0;
    glViewport(mainRect_.x, mainRect_.y, mainRect_.z, mainRect_.w);
    // These belong on top, so the scene's depth must not hide them.
    glDisable(GL_DEPTH_TEST);
    const int calls = particles_.Draw(engine, mainViewProj_, mainView_, 1 << Layers::UI);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace engine::sdl
