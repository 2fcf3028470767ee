#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Contexts/BaseMainContext.h"
#include "framework/Controllers/Loader/DummyLoader.h"
#include "framework/Managers/States/StateManager.h"
#include "framework/Views/LoaderView.h"
#include "tests/framework/FrameworkFixture.h"

namespace loading_test {

// A plain object bound per injection, and one shared.
struct Counter {
    int restarts = 0;
};
struct Shared {
    int inits = 0;
    void Init() { ++inits; }
    static void Dependencies(engine::di::Needs<Shared>& n) { n.Init(&Shared::Init); }
};

// Injected through BaseBehavior's own before-first-frame hook: the container must read this
// class's needs, not the base's (which has none).
class CounterUser : public Framework::Common::BaseBehavior {
  public:
    Counter* counter = nullptr;
    Shared* shared = nullptr;
    static void Dependencies(engine::di::Needs<CounterUser>& n) {
        n.Field(&CounterUser::counter);
        n.Field(&CounterUser::shared);
    }
};

// A small composition root: the hooks note their order; the loading view, the immediate loader
// and the state manager are bound as the game's root binds them.
class LoadingRoot final : public Framework::Contexts::BaseMainContext {
  public:
    engine::Ref<Framework::Views::LoaderView> view;
    std::vector<std::string> calls;

  protected:
    void Init() override { calls.push_back("Init"); }
    void BindCommands() override { calls.push_back("BindCommands"); }
    void BindView() override {
        calls.push_back("BindView");
        container().Bind<Framework::Views::LoaderView>().FromInstance(view);
    }
    void BindManagers() override {
        calls.push_back("BindManagers");
        container()
            .Bind<Framework::Interfaces::ISceneLoader>()
            .To<Framework::Controllers::Loader::DummyLoader>()
            .FromNewComponentOnNewGameObject();
        container().Bind<Framework::Managers::States::StateManager>().FromNewComponentOnNewGameObject();
    }
    void BindConfigs() override { calls.push_back("BindConfigs"); }
    void BindModels() override {
        calls.push_back("BindModels");
        container().Bind<Counter>().AsTransient();
        container().Bind<Shared>().AsSingle();
    }
    void BindControllers() override { calls.push_back("BindControllers"); }
    void BindComponents() override { calls.push_back("BindComponents"); }
};

inline void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::Register<CounterUser>("TestCounterUser");
}

// The "Loading" scene with a root over its loading view.
struct LoadingFixture : FrameworkFixture {
    LoadingFixture() {
        RegisterTypes();
        engine::Scene& s = engine::SceneManager::Get().LoadNow("Loading", engine::LoadSceneMode::Single);
        for (const auto& r : s.roots())
            if (r->name() == "Loader") view = r->GetComponent<Framework::Views::LoaderView>();
        engine::SceneObject& o = engine::SceneObject::Create("Root");
        o.SetActive(false);
        root = &o.AddComponent<LoadingRoot>();
        root->view = engine::Ref<Framework::Views::LoaderView>(view);
        o.SetActive(true);
    }
    Framework::Views::LoaderView* view = nullptr;
    LoadingRoot* root = nullptr;
    engine::SceneObject& viewObject() { return view->gameObject(); }
    std::string percent() { return viewObject().FindChild("Percent")->GetComponent<engine::Text>()->text; }
    float fill() { return viewObject().FindChild("Fill")->GetComponent<engine::Image>()->fillAmount(); }
    float slider() { return viewObject().FindChild("Slider")->GetComponent<engine::Slider>()->value(); }
    bool loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }
    // Log lines from the loaders and the state manager, in order.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::Captured())
            if (l.text.rfind("Загрузка", 0) == 0 || l.text.rfind("ADDSCENE", 0) == 0 || l.text.rfind("UNLOAD", 0) == 0)
                out.push_back(l.text);
        return out;
    }
};

}  // namespace loading_test
