#pragma once
#include <memory>

#include "engine/di/CommandDispatcher.h"
#include "engine/di/Extension.h"

namespace engine::di {

// Binds a CommandDispatcher into its container as soon as it is added, so that objects bound
// afterwards can inject it; makes the command instances when the container is initialised.
class CommandExtension final : public Extension {
  public:
    void OnAdded(Container& c) override;
    void OnInitialize(Container& c) override;
    CommandDispatcher& dispatcher() { return *dispatcher_; }

  private:
    std::unique_ptr<CommandDispatcher> dispatcher_;
};

}  // namespace engine::di
