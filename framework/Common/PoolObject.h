#pragma once
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace Framework::Common {

// Marks a pooled clone with the key of its pool and lets it go back there.
class PoolObject : public engine::Behaviour {
  public:
    PoolObject();

    // Written on the template by PoolManager::CreatePool, so every clone carries it.
    std::string poolKey;

    static void Fields(engine::FieldList& f) { f.Add("poolKey", &PoolObject::poolKey); }

    // Called every time the clone is handed out; a derived class resets its state here.
    virtual void OnAwake();
    // Back to the pool now.
    void Done();
    // Back to the pool after `time` seconds of game time (the delayed call "Done").
    void Done(float time);
};

}  // namespace Framework::Common
