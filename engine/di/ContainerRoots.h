#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/di/Container.h"

namespace engine {
class Engine;
}

namespace engine::di {

class ContainerRoot;

// The live container roots of an engine, and the containers of destroyed roots until the end of
// the frame in which they were torn down.
class ContainerRoots final : public EngineModule {
  public:
    explicit ContainerRoots(Engine&) { SetIdle(kEndFramePhase, true); }  // nothing retired yet
    ~ContainerRoots() override;

    void Add(ContainerRoot& root);
    void Remove(ContainerRoot& root);
    const std::vector<ContainerRoot*>& roots() const { return roots_; }
    void Retire(std::vector<std::unique_ptr<Container>> containers);

    // Set-ups that failed, "<root path>: <reason>", in order; a start that finds one stops.
    const std::vector<std::string>& failures() const { return failures_; }
    void AddFailure(std::string what) { failures_.push_back(std::move(what)); }

    void EndFrame() override;

  private:
    std::vector<ContainerRoot*> roots_;
    std::vector<std::unique_ptr<Container>> retired_;
    std::vector<std::string> failures_;
};

}  // namespace engine::di
