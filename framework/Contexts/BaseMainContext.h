#pragma once
#include "engine/di/CommandDispatcher.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerRoot.h"

namespace Framework::Contexts {

// The reusable part of a composition root: one container with the scene-binding, event-calling
// and command extensions, and the binding hooks called in a fixed order. A game's root fills the
// hooks; each hook declares its group of bindings in order.
class BaseMainContext : public engine::di::ContainerRoot {
  protected:
    BaseMainContext() = default;

    // Creates the container, registers its extensions and calls the binding hooks in the order
    // BindConfigs, BindComponents, BindView, BindManagers, BindModels, BindControllers,
    // BindCommands. Runs in the root's creation hook; the root initialises the container after it.
    void SetupContainers() override;
    // Called before the root's first frame step, once the container is initialised.
    void Init() override {}
    virtual void BindCommands() = 0;
    virtual void BindView() = 0;
    virtual void BindManagers() = 0;
    virtual void BindConfigs() = 0;
    virtual void BindModels() = 0;
    virtual void BindControllers() = 0;
    virtual void BindComponents() = 0;

    // The container the hooks bind into.
    engine::di::Container& container() const { return *container_; }
    // The container's command dispatcher, for BindCommands.
    engine::di::CommandDispatcher& commandDispatcher() const;

  private:
    engine::di::Container* container_ = nullptr;
};

}  // namespace Framework::Contexts
