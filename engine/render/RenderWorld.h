#pragma once
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;
class Camera;
class Light;
class Renderer;

// What there is to draw: the enabled cameras, renderers and lights, and the screenshots asked
// for. The frontend reads it every frame; headless nothing reads it.
class RenderWorld final : public EngineModule {
public:
    explicit RenderWorld(Engine&);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }

    // A frontend that draws and can capture frames says so; until then captures are refused.
    void SetScreenAttached(bool on) { screenAttached_ = on; }
    bool screenAttached() const { return screenAttached_; }
    void RequestCapture(std::string path);
    // The requests since the last call, oldest first.
    std::vector<std::string> TakeCaptureRequests();

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l);
    void Remove(Light& l);

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<std::string> captures_;
    bool screenAttached_ = false;
};

}  // namespace engine
