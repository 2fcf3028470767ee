/*
 * Keeps the running movements of UI rects in one list. Start, Stop and IsMoving name a movement by
 * its RectTransform, and each entry carries its own end points, times and ease.
 */
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ease.h"

namespace engine {

class Engine;
class RectTransform;

// Runs the movements that Tween starts, in the after-update phase of each frame.
class TweenModule final : public EngineModule {
  public:
    explicit TweenModule(Engine& e);

    void Start(RectTransform& rect, glm::vec2 target, double duration, Ease ease);
    bool IsMoving(const RectTransform& rect) const;
    void Stop(const RectTransform& rect);
    int runningCount() const { return static_cast<int>(moves_.size()); }

    void AfterUpdate() override;

  private:
    struct Movement {
        // A handle, not a pointer: a rect destroyed in mid-movement reads as none.
        Ref<RectTransform> rect;
        glm::dvec2 from;
        glm::dvec2 to;
        double duration;
        double elapsed;
        Ease ease;
        long startFrame;
    };
    int Find(const RectTransform& rect) const;

    Engine& engine_;
    std::vector<Movement> moves_;
};

}  // namespace engine
