#include "framework/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/Common/DontDestroyOnLoad.h"
#include "framework/Common/PoolManager.h"
#include "framework/Common/PoolObject.h"
#include "framework/Common/PoolObjectManager.h"
#include "framework/Controllers/Loader/ControllerAsyncLoader.h"
#include "framework/Controllers/Loader/ControllerLoader.h"
#include "framework/Controllers/Loader/DummyLoader.h"
#include "framework/Managers/AudioSystem.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/Statistics/StatisticsManager.h"
#include "framework/Managers/States/StateManager.h"
#include "framework/Managers/UpdateManager.h"
#include "framework/Views/FillingImageView.h"
#include "framework/Views/LoaderView.h"
#include "framework/Views/PercentFillingValueView.h"
#include "framework/Views/SliderView.h"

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
    ComponentRegistry::Register<Common::DontDestroyOnLoad>("DontDestroyOnLoad");
    ComponentRegistry::Register<Managers::States::StateManager>("StateManager");
    ComponentRegistry::Register<Controllers::Loader::DummyLoader>("DummyLoader");
    ComponentRegistry::Register<Controllers::Loader::ControllerLoader>("ControllerLoader");
    ComponentRegistry::Register<Controllers::Loader::ControllerAsyncLoader>("ControllerAsyncLoader");
    ComponentRegistry::Register<Views::LoaderView>("LoaderView");
    ComponentRegistry::Register<Views::FillingImageView>("FillingImageView");
    ComponentRegistry::Register<Views::SliderView>("SliderView");
    ComponentRegistry::Register<Views::PercentFillingValueView>("PercentFillingValueView");
}

}  // namespace Framework
