/*
 * Owns the dispatcher it binds as a given instance; creating commands at initialisation lets them
 * inject bindings declared until then.
 */
#include "engine/di/CommandExtension.h"

namespace engine::di {

void CommandExtension::OnAdded(Container& c) {
    dispatcher_ = std::make_unique<CommandDispatcher>(c);
    c.Bind<CommandDispatcher>().FromInstance(dispatcher_.get());
}

void CommandExtension::OnInitialize(Container&) { dispatcher_->CreateCommands(); }

}  // namespace engine::di
