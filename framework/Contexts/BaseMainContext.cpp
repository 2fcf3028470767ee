/*
 * Builds the container a game's root binds into. The extensions are added before any hook runs,
 * because BindCommands may ask for the dispatcher that CommandExtension holds.
 */
#include "framework/Contexts/BaseMainContext.h"

#include "engine/di/CommandExtension.h"
#include "engine/di/EventCallingExtension.h"
#include "engine/di/SceneBindingExtension.h"

namespace Framework::Contexts {

void BaseMainContext::SetupContainers() {
    container_ = &AddContainer();
    container_->AddExtension<engine::di::SceneBindingExtension>();
    container_->AddExtension<engine::di::EventCallingExtension>();
    container_->AddExtension<engine::di::CommandExtension>();
    // Not the hooks' slot order: configuration first, so everything bound later can use it.
    BindConfigs();
    BindComponents();
    BindView();
    BindManagers();
    BindModels();
    BindControllers();
    BindCommands();
}

// Usable only once SetupContainers has added the extensions, so a constructor is too early.
engine::di::CommandDispatcher& BaseMainContext::commandDispatcher() const {
    return container_->FindExtension<engine::di::CommandExtension>()->dispatcher();
}

}  // namespace Framework::Contexts
