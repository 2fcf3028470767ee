/*
 * Makes the framework's component classes known to the engine's registry, each under a text name.
 * The full class headers are included because every class is used as a template argument to
 * Register. All the work sits in one function that runs its list once per process.
 */
#include "framework/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/Common/FPSCounter.h"
#include "framework/Common/PoolManager.h"
#include "framework/Common/PoolObject.h"
#include "framework/Common/PoolObjectManager.h"
#include "framework/Common/RandomSpriteChooser.h"
#include "framework/Common/RandomTextureChooser.h"
#include "framework/Common/ScreenMaker.h"
#include "framework/Common/SpriteChooser.h"
#include "framework/Common/UVAnimation.h"
#include "framework/Components/Camera2DFollowTDS.h"
#include "framework/Components/Camera3DFollow.h"
#include "framework/Components/Explosion.h"
#include "framework/Components/PositionPingPongChanger.h"
#include "framework/Components/RotateAround.h"
#include "framework/Components/FlagPulse.h"
#include "framework/Components/SlideOutUIPanelComponent.h"
#include "framework/Components/SlideToPointUIPanelComponent.h"
#include "framework/Components/SmoothRotation.h"
#include "framework/Components/TouchDetector2D.h"
#include "framework/Components/TouchDetector3D.h"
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
#include "framework/Views/BaseGoSwitcherView.h"
#include "framework/Views/FillingImageView.h"
#include "framework/Views/LoaderView.h"
#include "framework/Views/PercentFillingValueView.h"
#include "framework/Views/SliderView.h"

namespace Framework {

// A component added to the framework needs its header above and a line in this list.
void RegisterComponents() {
    static bool done = false;
    if (done) return;
    // Set before the list runs, so a call made during registration returns at once instead of
    // starting the list again. The flag is a plain bool without a lock, so calls must not overlap
    // on different threads.
    done = true;
    using engine::ComponentRegistry;
    // The name is a string separate from the C++ type: renaming a class does not change it. The
    // namespace is not part of it, so classes from Common, Managers and Views share one flat set
    // of names and each has to be distinct.
    ComponentRegistry::Register<Managers::UpdateManager>("UpdateManager");
    ComponentRegistry::Register<Managers::Event::EventManager>("EventManager");
    ComponentRegistry::Register<Managers::AudioSystem>("AudioSystem");
    ComponentRegistry::Register<Managers::Statistics::StatisticsManager>("StatisticsManager");
    ComponentRegistry::Register<Common::PoolManager>("PoolManager");
    ComponentRegistry::Register<Common::PoolObject>("PoolObject");
    ComponentRegistry::Register<Common::PoolObjectManager>("PoolObjectManager");
    // This class and RotateAround both build on MoveEffect, which has no entry of its own here.
    ComponentRegistry::Register<Components::PositionPingPongChanger>("PositionPingPongChanger");
    ComponentRegistry::Register<Components::RotateAround>("RotateAround");
    ComponentRegistry::Register<Components::SmoothRotation>("SmoothRotation");
    ComponentRegistry::Register<Components::Camera3DFollow>("Camera3DFollow");
    ComponentRegistry::Register<Components::Camera2DFollowTDS>("Camera2DFollowTDS");
    ComponentRegistry::Register<Components::Explosion>("Explosion");
    // The two detectors are separate entries because they query different physics worlds: this one
    // casts a ray through 3D colliders, the next tests a point against 2D ones.
    ComponentRegistry::Register<Components::TouchDetector3D>("TouchDetector3D");
    ComponentRegistry::Register<Components::TouchDetector2D>("TouchDetector2D");
    ComponentRegistry::Register<Common::UVAnimation>("UVAnimation");
    ComponentRegistry::Register<Common::RandomSpriteChooser>("RandomSpriteChooser");
    ComponentRegistry::Register<Common::RandomTextureChooser>("RandomTextureChooser");
    ComponentRegistry::Register<Common::ScreenMaker>("ScreenMaker");
    ComponentRegistry::Register<Common::FPSCounter>("FPSCounter");
    ComponentRegistry::Register<Common::DontDestroyOnLoad>("DontDestroyOnLoad");
    ComponentRegistry::Register<Managers::States::StateManager>("StateManager");
    // The three loaders share the ISceneLoader interface. This one works alone, while the next two
    // have a LoaderView injected and call it without a check, so a scene using them needs one.
    ComponentRegistry::Register<Controllers::Loader::DummyLoader>("DummyLoader");
    ComponentRegistry::Register<Controllers::Loader::ControllerLoader>("ControllerLoader");
    ComponentRegistry::Register<Controllers::Loader::ControllerAsyncLoader>("ControllerAsyncLoader");
    // Besides being injected into the loaders, its object is where ControllerAsyncLoader looks for
    // a progress listener.
    ComponentRegistry::Register<Views::LoaderView>("LoaderView");
    ComponentRegistry::Register<Views::FillingImageView>("FillingImageView");
    ComponentRegistry::Register<Views::SliderView>("SliderView");
    ComponentRegistry::Register<Views::PercentFillingValueView>("PercentFillingValueView");
    ComponentRegistry::Register<Views::BaseGoSwitcherView>("BaseGoSwitcherView");
    ComponentRegistry::Register<Common::SpriteChooser>("SpriteChooser");
    // Only the two concrete panels are listed: their base SlidingUIPanelComponent has pure virtual
    // OpenPanel and ClosePanel, so no object of it can be created.
    ComponentRegistry::Register<Components::SlideToPointUIPanelComponent>("SlideToPointUIPanelComponent");
    ComponentRegistry::Register<Components::SlideOutUIPanelComponent>("SlideOutUIPanelComponent");
    ComponentRegistry::Register<Components::FlagPulse>("FlagPulse");
}

}  // namespace Framework
