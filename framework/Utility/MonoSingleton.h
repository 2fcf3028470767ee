#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/Utility/SceneSearch.h"
#include "framework/Utility/TypeNames.h"

namespace Framework::Utility {

// Base of a scene component of which one instance exists for the whole run: found or made on
// demand, duplicates removed in their creation hook, kept across scene loads, Init called once.
// T is the derived class itself. The per-T statics belong to the running engine (an engine is one
// run of the game; a test makes a fresh one), so they live in an engine module.
template <class T>
class MonoSingleton : public engine::Behaviour {
  public:
    // The instance: the known one, else the first active T of the loaded scenes, else a temporary
    // one on a new scene object. Calls Init the first time.
    static T* instance() {
        State& s = state();
        if (s.m_Instance) return s.m_Instance.get();
        s.m_Instance = engine::Ref<T>(SceneSearch::FindObjectOfType<T>());
        if (!s.m_Instance) {
            const std::string name = FullTypeName(typeid(T));
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            s.isTemporaryInstance = true;
            engine::SceneObject& o = engine::SceneObject::Create("Temp Instance of " + name);
            s.m_Instance = engine::Ref<T>(&o.AddComponent<T>());
            if (!s.m_Instance) engine::Log::Error("Problem during the creation of " + name);
        }
        if (!s._isInitialized && s.m_Instance) {
            s._isInitialized = true;
            static_cast<MonoSingleton&>(*s.m_Instance).Init();
        }
        return s.m_Instance.get();
    }

    static bool isTemporaryInstance() { return state().isTemporaryInstance; }
    static void SetTemporaryInstance(bool on) { state().isTemporaryInstance = on; }

  protected:
    MonoSingleton() = default;

    // Runs once per T and run; does nothing here.
    virtual void Init() {}

    void Awake() override {
        State& s = state();
        if (!s.m_Instance) {
            s.m_Instance = engine::Ref<T>(static_cast<T*>(this));
        } else if (s.m_Instance.get() != this) {
            engine::Destroy(*this);
            return;
        }
        if (!s._isInitialized) {
            engine::DontDestroyOnLoad(gameObject());
            s._isInitialized = true;
            static_cast<MonoSingleton&>(*s.m_Instance).Init();
        }
    }

    void OnApplicationQuit() override { state().m_Instance.reset(); }

  private:
    struct State final : engine::EngineModule {
        explicit State(engine::Engine&) {}
        engine::Ref<T> m_Instance;
        bool isTemporaryInstance = false;
        bool _isInitialized = false;
    };
    static State& state() { return engine::Engine::Current().Module<State>(); }
};

}  // namespace Framework::Utility
