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

    // In the order they were enabled. A removal leaves a hole, closed here at the next look: a
    // scene torn down costs each of its renderers the same, however many there are.
    const std::vector<Camera*>& cameras() const;
    const std::vector<Renderer*>& renderers() const;
    const std::vector<Light*>& lights() const;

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
    struct List {
        std::vector<T*> items;
        std::size_t holes = 0;
    };
    template <class T>
    static void AddTo(List<T>& list, T& item);
    template <class T>
    static void RemoveFrom(List<T>& list, T& item);
    template <class T>
    static const std::vector<T*>& Closed(List<T>& list);

    mutable List<Camera> cameras_;
    mutable List<Renderer> renderers_;
    mutable List<Light> lights_;
    std::vector<std::string> captures_;
    bool screenAttached_ = false;
};

}  // namespace engine
