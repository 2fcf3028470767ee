#pragma once
#include <memory>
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
    explicit ContainerRoots(Engine&) {}
    ~ContainerRoots() override;

    void Add(ContainerRoot& root);
    void Remove(ContainerRoot& root);
    const std::vector<ContainerRoot*>& roots() const { return roots_; }
    void Retire(std::vector<std::unique_ptr<Container>> containers);

    void EndFrame() override;

private:
    std::vector<ContainerRoot*> roots_;
    std::vector<std::unique_ptr<Container>> retired_;
};

}  // namespace engine::di
