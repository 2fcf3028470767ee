#pragma once
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/platform/JavaRuntime.h"

namespace engine {

// The way into the Android runtime. A machine without one (the desktop, tests that give none)
// answers every question with an empty value: no class, no activity, no vibrator.
class JavaBridge final : public EngineModule {
  public:
    // The engine's Android player class; its static field "currentActivity" holds the activity.
    static constexpr const char* kPlayerClass = "org.tumblestar.engine.PlayerActivity";

    explicit JavaBridge(Engine&) {}

    // Of the running engine.
    static JavaBridge& Get();

    JavaRuntime* runtime() const { return runtime_.get(); }
    template <class R>
    R& SetRuntime(std::unique_ptr<R> runtime) {
        R& ref = *runtime;
        runtime_ = std::move(runtime);
        return ref;
    }

  private:
    std::unique_ptr<JavaRuntime> runtime_;
};

}  // namespace engine
