#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/Gl.h"
#include "engine/math/Color.h"

namespace engine::sdl {

// Coloured, textured triangles gathered over a frame and drawn in as few calls as the changes of
// texture and clipping rectangle allow. Used for the UI, world-space canvases, sprites and 3D text.
class Batch {
  public:
    struct Vertex {
        glm::vec3 pos;
        glm::vec2 uv;
        std::uint32_t rgba;
    };
    struct Clip {
        int x = 0, y = 0, w = -1, h = -1;  // w < 0: none
        bool operator==(const Clip& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    };

    Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    void Clear();
    // `uvScale`, when given, multiplies the texture coordinates at drawing time (the UI atlas's).
    void SetTexture(GLuint texture, const glm::vec2* uvScale = nullptr);
    void SetClip(const Clip& c);
    const Clip& clip() const { return clip_; }

    // A quad from its four corners (counter-clockwise from the lower left) and their uv.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 uv0, glm::vec2 uv1,
              std::uint32_t rgba);
    // An axis-aligned rectangle in the xy plane.
    void Rect(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, std::uint32_t rgba, float z = 0);
    // A rectangle of the xy plane of `m` (a world-space canvas, a sprite, 3D text), placed by `m`.
    void Rect(const glm::mat4& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, std::uint32_t rgba);
    // A triangle fan around the first point.
    void Fan(const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& uvs, std::uint32_t rgba);
    bool empty() const { return indices_.empty(); }

    // Draws everything with `viewProj`; returns the number of draw calls. `clipScale` turns clip
    // rectangles' pixels into the framebuffer's.
    int Draw(const glm::mat4& viewProj);

    static std::uint32_t Pack(const Color& c);

  private:
    struct Command {
        GLuint texture;
        const glm::vec2* uvScale;
        Clip clip;
        std::uint32_t first, count;
    };
    Command& Current();

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    GLuint texture_ = 0;
    const glm::vec2* uvScale_ = nullptr;
    Clip clip_;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vbo_, ibo_;
    GLint uViewProj_ = -1, uTex_ = -1, uUvScale_ = -1;
};

}  // namespace engine::sdl
