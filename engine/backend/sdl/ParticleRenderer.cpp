/*
 * Turns the live particles of all emitters on the masked layers into camera-facing quads on the
 * CPU and draws them with one indexed call. Draw refills the shared vertex and index lists each
 * time, and calls Prepare only once there is something to show, so the GL objects are first made
 * there, with the context current. The sprites are painted by code into one strip texture. An
 * additive flag in each vertex lets glowing and covering particles share one blend state and keep
 * the emitters' order.
 */
#include "engine/backend/sdl/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/Batch.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/EffectWorld.h"
#include "engine/render/ParticleEmitter.h"

namespace engine::sdl {

namespace {

// The locations 0 to 3 must match the VertexAttribute calls in Prepare.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aAdditive;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vAdditive;
void main() {
    vUv = aUv;
    vColor = aColor;
    vAdditive = aAdditive;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// Premultiplied: an additive particle writes no coverage, so what is behind it stays and its
// light adds on top; a covering one hides what is behind by its alpha.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vAdditive;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    fragColor = vec4(c.rgb * c.a, c.a * (1.0 - vAdditive));
}
)";

// Side of a cell in texels; six cells in a row make a strip of 384 by 64.
constexpr int kAtlasCell = 64;
// Must agree with the cases in MakeParticleAtlas; Draw clamps the sprite to this count.
constexpr int kAtlasCells = 6;

// Gives 0 up to e0, 1 from e1 on and an S-curve between. The edges must differ, or it divides by
// zero.
float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The sprites in the order of ParticleEmitter::Sprite, white with their shape in alpha.
std::vector<unsigned char> MakeParticleAtlas() {
    // All bytes start at 255, so the colour is white unless a sprite darkens it.
    std::vector<unsigned char> px(static_cast<size_t>(kAtlasCell * kAtlasCells * kAtlasCell * 4), 255);
    for (int cell = 0; cell < kAtlasCells; ++cell)
        for (int y = 0; y < kAtlasCell; ++y)
            for (int x = 0; x < kAtlasCell; ++x) {
                // Texel centres map into -1 to 1: x = 0 gives about -0.984 and x = 63 gives 0.984.
                const float u = (static_cast<float>(x) + 0.5f) / kAtlasCell * 2 - 1;
                const float v = (static_cast<float>(y) + 0.5f) / kAtlasCell * 2 - 1;
                // Distance from the cell's centre. The shapes fade out by about 1, short of the
                // corners, so little of a sprite reaches its neighbour's cell.
                const float r = std::sqrt(u * u + v * v);
                float a = 0;
                switch (cell) {
                    case 0:  // dot: a soft round blob
                        a = 1 - SmoothStep(0.55f, 1.0f, r);
                        break;
                    case 1: {  // spark: a streak along x, stretched along its motion when drawn
                        // Weighting v by 3 (squared, 9) makes the ellipse a third as high as it is
                        // long.
                        const float e = std::sqrt(u * u + v * v * 9);
                        a = 1 - SmoothStep(0.3f, 1.0f, e);
                        break;
                    }
                    case 2: {  // star: five points
                        const float ang = std::atan2(v, u) + glm::half_pi<float>();
                        // k is 1 on a point's axis and 0 midway between two. Its cube narrows the
                        // points: the edge lies at 0.92 on the axis, 0.42 in the valleys and about
                        // 0.48 where k is 0.5.
                        const float k = std::cos(ang * 5) * 0.5f + 0.5f;
                        const float edge = 0.42f + 0.5f * std::pow(k, 3.0f);
                        a = 1 - SmoothStep(edge - 0.08f, edge, r);
                        break;
                    }
                    case 3: {  // shard: a crisp chip with one lit edge
                        const bool in = std::abs(u) + std::abs(v) * 1.4f < 0.9f && v > -0.7f;
                        a = in ? 1.0f : 0.0f;
                        // Texels past the line u + v = 0.35 stay full white. The rest drop to 205,
                        // about 80 percent, which the particle's colour multiplies into a darker
                        // shade.
                        if (in && u + v > 0.35f) {
                            const size_t at = static_cast<size_t>(((y * kAtlasCell * kAtlasCells) + cell * kAtlasCell + x) * 4);
                            px[at] = px[at + 1] = px[at + 2] = 255;
                        } else if (in) {
                            const size_t at = static_cast<size_t>(((y * kAtlasCell * kAtlasCells) + cell * kAtlasCell + x) * 4);
                            px[at] = px[at + 1] = px[at + 2] = 205;
                        }
                        break;
                    }
                    case 4:  // ring: a thin soft band
                        // Full at radius 0.8, gone 0.14 to either side, at 0.66 and 0.94.
                        a = 1 - SmoothStep(0.0f, 0.14f, std::abs(r - 0.8f));
                        break;
                    default:  // flash: a wide glow
                        // The max comes before the square, or radii past 1 would turn positive
                        // again and light the corners.
                        a = std::pow(std::max(0.0f, 1 - r), 2.0f);
                        break;
                }
                // Rows run across the whole strip: cell 2, x = 5, y = 1 is texel 384 + 128 + 5 =
                // 517, byte 2068.
                const size_t at = static_cast<size_t>(((y * kAtlasCell * kAtlasCells) + cell * kAtlasCell + x) * 4);
                px[at + 3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
    return px;
}

}  // namespace

ParticleRenderer::ParticleRenderer() {
    // Room for 1024 quads, at four vertices and six indices each; the lists grow beyond that.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

// Runs once, guarded by program_, and needs a current GL context.
void ParticleRenderer::Prepare() {
    if (program_) return;
    program_ = BuildProgram("particles", kParticleVertex, kParticleFragment);
    vao_ = GlVertexArray::Create();
    vbo_ = GlBuffer::Create();
    ibo_ = GlBuffer::Create();
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uTex_ = glGetUniformLocation(program_, "uTex");
    // The vertex array records the index buffer and the attribute layout, so both are set while it
    // is bound, with the vertex buffer bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    VertexAttribute(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, pos));
    VertexAttribute(1, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));
    // Normalised: the four colour bytes reach the shader as 0 to 1.
    VertexAttribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), offsetof(Vertex, rgba));
    VertexAttribute(3, 1, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, additive));
    glBindVertexArray(0);
    const std::vector<unsigned char> atlas = MakeParticleAtlas();
    atlas_ = UploadTexture(kAtlasCell * kAtlasCells, kAtlasCell, atlas.data(), false, true);
}

// Returns the number of draw calls, 0 or 1. With nothing to draw it leaves the GL state untouched.
int ParticleRenderer::Draw(Engine& engine, const glm::mat4& viewProj, const glm::mat4& view, int mask) {
    auto* world = engine.FindModule<EffectWorld>();
    if (!world || world->emitters().empty()) return 0;
    vertices_.clear();
    indices_.clear();
    // The camera's right and up in the world: rows of the view's rotation.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    // glm indexes the column first, so a row is read across the columns. The rows are unit axes as
    // long as the view has no scale.
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    for (const ParticleEmitter* e : world->emitters()) {
        // Bit n of the mask admits layer n: a mask of 8 shows layer 3 alone.
        if (e->particles().empty() || !((mask >> e->gameObject().layer()) & 1)) continue;
        const int cell = std::clamp(static_cast<int>(e->sprite), 0, kAtlasCells - 1);
        const glm::vec2 uv0{static_cast<float>(cell) / kAtlasCells, 0}, uv1{static_cast<float>(cell + 1) / kAtlasCells, 1};
        const float add = e->additive ? 1.0f : 0.0f;
        const bool streak = e->sprite == ParticleEmitter::Sprite::Spark;
        for (const ParticleEmitter::Particle& p : e->particles()) {
            const Color c = e->ColorAt(p);
            const std::uint32_t rgba = Batch::Pack(c);
            // The alpha is the top byte of the packed colour; a covering particle with none is
            // dropped.
            if ((rgba >> 24) == 0 && !e->additive) continue;
            // A life of zero or less counts as ended, which also avoids the division.
            const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            // endSize is a factor on the start size: size 2, endSize 0.5 and t 0.5 give a half
            // size of 0.75.
            const float half = 0.5f * p.size * (1 + (e->endSize - 1) * t);
            glm::vec3 ax, ay;
            if (streak) {
                // Long along its motion as the camera sees it, thin across it.
                glm::vec2 m(glm::dot(p.velocity, right), glm::dot(p.velocity, up));
                const float len = glm::length(m);
                // Motion straight at the camera has no direction on screen, so the streak falls
                // back to the camera's right instead of dividing by zero.
                m = len > 1e-4f ? m / len : glm::vec2(1, 0);
                // A speed of 10 stretches to 1.8 times; from 37.5 on it stays at 4.
                const float stretch = 1 + std::min(len * 0.08f, 3.0f);
                ax = (right * m.x + up * m.y) * half * stretch;
                ay = (right * -m.y + up * m.x) * half * 0.5f;
            } else {
                const float a = glm::radians(p.rotation), cs = std::cos(a), sn = std::sin(a);
                // Degrees, turning from the camera's right towards its up.
                ax = (right * cs + up * sn) * half;
                ay = (right * -sn + up * cs) * half;
            }
            const auto base = static_cast<std::uint32_t>(vertices_.size());
            vertices_.push_back({p.position - ax - ay, uv0, rgba, add});
            vertices_.push_back({p.position + ax - ay, {uv1.x, uv0.y}, rgba, add});
            vertices_.push_back({p.position + ax + ay, uv1, rgba, add});
            vertices_.push_back({p.position - ax + ay, {uv0.x, uv1.y}, rgba, add});
            // Two triangles share the diagonal: base 8 gives 8, 9, 10 and 8, 10, 11.
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
        }
    }
    if (indices_.empty()) return 0;
    Prepare();
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage for each draw, so the driver need not wait for a frame still using the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Particles write no depth, so one cannot cut out another drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The source is already multiplied by its alpha. At alpha 0.5 a covering particle keeps half
    // of what is behind, while an additive one outputs alpha 0 and keeps all.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    // Only the blend function is put back to straight alpha; blending, the depth mask and culling
    // stay as set above for whatever draws next.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
    return 1;
}

}  // namespace engine::sdl
