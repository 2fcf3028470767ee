/*
 * Gathers quads and fans into one vertex and one index array, and starts a new command when the
 * texture or clip differs from the last command's. Draw uploads both arrays once and issues one
 * indexed call per command, in the order the shapes were added, so later shapes land on top where
 * depth does not decide. A batch is built by Clear, then SetTexture and SetClip ahead of the
 * shapes they apply to, then Draw, which leaves the gathered data in place.
 */
#include "engine/backend/sdl/Batch.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine::sdl {

namespace {
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * uUvScale;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";
}  // namespace

Batch::Batch()
    : program_(BuildProgram("ui", kVertex, kFragment)),
      vao_(GlVertexArray::Create()),
      vbo_(GlBuffer::Create()),
      ibo_(GlBuffer::Create()) {
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uTex_ = glGetUniformLocation(program_, "uTex");
    uUvScale_ = glGetUniformLocation(program_, "uUvScale");
    // The vertex array records the index buffer and the attribute layout, so it must be bound
    // before them; it is unbound afterwards so that later calls do not alter it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    VertexAttribute(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, pos));
    VertexAttribute(1, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    VertexAttribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), offsetof(Vertex, rgba));
    glBindVertexArray(0);
    // Room for 4096 quads, at 4 vertices and 6 indices each.
    vertices_.reserve(16384);
    indices_.reserve(24576);
    commands_.reserve(64);
}

std::uint32_t Batch::Pack(const Color& c) {
    // Adding a half rounds to the nearest step, so 0.5 becomes 128; values outside 0 to 1 are
    // clamped first.
    auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Red is the lowest byte, so on a little-endian machine memory holds r, g, b, a, the order the
    // colour attribute reads.
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

void Batch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_ = {};
    texture_ = 0;
    uvScale_ = nullptr;
}

void Batch::SetTexture(GLuint t, const glm::vec2* uvScale) {
    // Only the pointer is kept, and Draw reads through it, so the scale must live until then.
    texture_ = t;
    uvScale_ = uvScale;
}
void Batch::SetClip(const Clip& c) { clip_ = c; }

Batch::Command& Batch::Current() {
    const auto at = static_cast<std::uint32_t>(indices_.size());
    // The scale is not compared, so a texture must keep the same scale pointer while a batch is
    // built.
    if (commands_.empty() || commands_.back().texture != texture_ || !(commands_.back().clip == clip_))
        commands_.push_back({texture_, uvScale_, clip_, at, 0});
    return commands_.back();
}

void Batch::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 uv0, glm::vec2 uv1,
                 std::uint32_t rgba) {
    // Alpha is the top byte; a fully clear quad adds nothing and does not start a command.
    if ((rgba >> 24) == 0) return;
    // Must come before the indices are added, because a new command takes the current index count
    // as its start.
    Command& cmd = Current();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, uv0, rgba});
    vertices_.push_back({b, {uv1.x, uv0.y}, rgba});
    vertices_.push_back({c, uv1, rgba});
    vertices_.push_back({d, {uv0.x, uv1.y}, rgba});
    // Two triangles sharing the a-c diagonal: with base 8 the indices are 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    cmd.count += 6;
}

void Batch::Rect(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, std::uint32_t rgba, float z) {
    Quad({p0.x, p0.y, z}, {p1.x, p0.y, z}, {p1.x, p1.y, z}, {p0.x, p1.y, z}, uv0, uv1, rgba);
}

void Batch::Rect(const glm::mat4& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, std::uint32_t rgba) {
    // The resulting w is dropped, so `m` may move, turn and scale but not project.
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    Quad(at(p0.x, p0.y), at(p1.x, p0.y), at(p1.x, p1.y), at(p0.x, p1.y), uv0, uv1, rgba);
}

void Batch::Fan(const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& uvs, std::uint32_t rgba) {
    if (points.size() < 3 || (rgba >> 24) == 0) return;
    Command& cmd = Current();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // `uvs` must have at least as many entries as `points`.
    for (size_t i = 0; i < points.size(); ++i) vertices_.push_back({points[i], uvs[i], rgba});
    // n points give n - 2 triangles: four points make 0, 1, 2 and 0, 2, 3. The points should
    // outline a convex shape, or the triangles spill outside it.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
        cmd.count += 3;
    }
}

int Batch::Draw(const glm::mat4& viewProj) {
    if (indices_.empty()) return 0;
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(uTex_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    GLuint bound = 0;
    glm::vec2 scale(1);
    // The program keeps the uniform from the previous Draw, so it is reset to match `scale`;
    // otherwise the comparison in the loop could skip a needed update.
    glUniform2f(uUvScale_, 1, 1);
    Clip clip;
    // Matches the default `clip`, which means no clipping.
    glDisable(GL_SCISSOR_TEST);
    for (const Command& c : commands_) {
        if (c.count == 0) continue;
        if (c.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            bound = c.texture;
        }
        // The atlas's scale as it stands now, after whatever grew it while the batch was built.
        if (const glm::vec2 k = c.uvScale ? *c.uvScale : glm::vec2(1); k != scale) {
            glUniform2f(uUvScale_, k.x, k.y);
            scale = k;
        }
        if (!(c.clip == clip)) {
            if (c.clip.w < 0)
                glDisable(GL_SCISSOR_TEST);
            else {
                glEnable(GL_SCISSOR_TEST);
                // A width of 0 still clips, and hides everything; a negative size would be a GL
                // error.
                glScissor(c.clip.x, c.clip.y, std::max(c.clip.w, 0), std::max(c.clip.h, 0));
            }
            clip = c.clip;
        }
        // With an index buffer bound, the last argument is an offset in bytes: first = 6 becomes
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(c.first) * sizeof(std::uint32_t)));
        ++calls;
    }
    // Left on, the scissor would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine::sdl
