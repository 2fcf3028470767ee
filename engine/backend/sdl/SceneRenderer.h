#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/Batch.h"
#include "engine/backend/sdl/Gl.h"
#include "engine/backend/sdl/ParticleRenderer.h"

namespace engine {
class Engine;
class Camera;
class Material;
class Mesh;
class Texture;
class Renderer;
class RenderWorld;
class SpriteRenderer;
}  // namespace engine

namespace engine::sdl {

class UiRenderer;

// Draws the render world through each camera: meshes with their materials (instanced, grouped
// by material and mesh), the scene's directional light with ambient light and a shadow map,
// sprites, world-space canvases and 3D text.
class SceneRenderer {
  public:
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws every camera into the bound framebuffer of `size` pixels; returns the draw calls.
    int Draw(Engine& engine, UiRenderer& ui, glm::ivec2 size);
    // Particles on the UI layer (a win's burst of stars), drawn over the screens through the main
    // camera's last view; returns the draw calls.
    int DrawOverUi(Engine& engine);
    // Makes what the first frames need not wait for (the particles' program and sprites).
    void PrepareLater() { particles_.Prepare(); }

  private:
    struct GpuMesh {
        std::shared_ptr<Mesh> mesh;  // kept so that the address stays this mesh's
        GlVertexArray vao;
        GlBuffer vbo, ibo;
        GLsizei indexCount = 0;
    };
    struct Item {
        const Material* material;
        GpuMesh* mesh;
        glm::mat4 model;
        glm::vec3 scale;
        float depth;
        int layer;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 scale;
    };

    GpuMesh* MeshFor(const std::shared_ptr<Mesh>& m);
    GLuint TextureFor(const std::shared_ptr<Texture>& t);
    void Collect(Engine& engine);
    void DrawShadowMap(const glm::mat4& lightViewProj, int& calls);
    void FindLight(const RenderWorld* world);
    // Fits the light's view around what is opaque and draws the shadow map; false when none is drawn.
    bool DrawShadows(int& calls);
    // One camera's rectangle: cleared as it asks, then opaque, blended, particles, sprites, world UI.
    int DrawCamera(Engine& engine, UiRenderer& ui, Camera& cam, bool shadow);
    void UseLitProgram(bool shadow);
    int DrawGroups(const std::vector<Item>& items, bool shadowPass, int cullingMask);
    void BindInstances(GpuMesh& m, size_t firstInstance);
    void BuildSprites(Engine& engine, const Camera& cam);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    struct Uploaded {
        std::shared_ptr<Texture> texture;
        GlTexture gl;
        unsigned revision = 0;
    };
    std::unordered_map<const Texture*, Uploaded> textures_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Instance> instances_;
    std::vector<const SpriteRenderer*> sprites_;
    GlBuffer instanceVbo_;
    GlProgram litProgram_, depthProgram_;
    GlFramebuffer shadowFbo_;
    GlTexture shadowTex_;
    GlTexture white_, clear_;
    static constexpr int kShadowSize = 1024;  // the soft filter needs no more, and it is 4 MiB
    Batch world_;
    ParticleRenderer particles_;
    struct Uniforms {
        GLint viewProj, lightViewProj, color, lit, mainST, patternST, markST, mainTex, patternTex, markTex, shadowMap, lightDir,
            lightColor, ambient, cameraPos, hasShadow, depthViewProj;
    } u_{};
    // Per frame
    glm::mat4 lightViewProj_{1};
    glm::vec3 lightDir_{0, 0, 1};
    glm::vec3 lightColor_{1, 1, 1};
    glm::vec3 ambient_{0.5f, 0.5f, 0.5f};
    bool hasLight_ = false;
    glm::vec3 cameraPos_{0, 0, 0};
    glm::mat4 viewProj_{1};
    // The main camera's view of the last frame, for what is drawn over the screens.
    glm::mat4 mainViewProj_{1}, mainView_{1};
    glm::ivec4 mainRect_{0, 0, 0, 0};
    bool hasMain_ = false;
};

}  // namespace engine::sdl
