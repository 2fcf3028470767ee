#pragma once
#include <memory>

#include "engine/backend/sdl/Frontend.h"
#include "engine/core/Engine.h"

namespace bench {

// The window the drawn benchmarks measure: 540×960, no vsync, nothing remembered between runs.
inline std::unique_ptr<engine::sdl::Frontend> OpenBenchWindow(engine::Engine& engine) {
    engine::sdl::FrontendOptions o;
    o.dataDir = "/tmp/tumblestar-bench";
    o.vsync = false;
    o.width = 540;
    o.height = 960;
    o.remember = false;
    return std::make_unique<engine::sdl::Frontend>(engine, o);
}

}  // namespace bench
