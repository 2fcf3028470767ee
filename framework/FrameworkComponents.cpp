#include "framework/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/Common/PoolManager.h"
#include "framework/Common/PoolObject.h"
#include "framework/Common/PoolObjectManager.h"
#include "framework/Managers/AudioSystem.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/Statistics/StatisticsManager.h"
#include "framework/Managers/UpdateManager.h"

namespace Framework {

void RegisterComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Managers::UpdateManager>("UpdateManager");
    ComponentRegistry::Register<Managers::Event::EventManager>("EventManager");
    ComponentRegistry::Register<Managers::AudioSystem>("AudioSystem");
    ComponentRegistry::Register<Managers::Statistics::StatisticsManager>("StatisticsManager");
    ComponentRegistry::Register<Common::PoolManager>("PoolManager");
    ComponentRegistry::Register<Common::PoolObject>("PoolObject");
    ComponentRegistry::Register<Common::PoolObjectManager>("PoolObjectManager");
}

}  // namespace Framework
