#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/Gl.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// Draws the particles of every emitter in one call: camera-facing quads cut from one atlas of
// sprites made here, blended premultiplied, so that light that adds up (sparks, flashes) and
// pieces that cover share the call.
class ParticleRenderer {
  public:
    ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Makes the program, buffers and sprite atlas (the first draw with particles does it too): the
    // window calls it once its first frame is on show, so that the start does not wait for it.
    void Prepare();
    // Draws what `cullingMask` lets through with the camera's view; returns the draw calls (0 or 1).
    // Leaves blending on and depth writes off, as the blended passes around it expect.
    int Draw(Engine& engine, const glm::mat4& viewProj, const glm::mat4& view, int cullingMask);

  private:
    struct Vertex {
        glm::vec3 pos;
        glm::vec2 uv;
        std::uint32_t rgba;
        float additive;
    };
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vbo_, ibo_;
    GlTexture atlas_;
    GLint uViewProj_ = -1, uTex_ = -1;
};

}  // namespace engine::sdl
