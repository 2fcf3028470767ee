/*
 * Sends a pooled clone back to its pool, at once or after a delay; both ways end in the manager's
 * ReturnObjectToQueue.
 */
#include "framework/Common/PoolObject.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/Common/PoolManager.h"

namespace Framework::Common {

PoolObject::PoolObject() {
    // Done(float) schedules by this name, so the string here and the one given to Invoke must stay
    // the same.
    RegisterInvoke("Done", [this] { Done(); });
}

void PoolObject::OnAwake() { engine::Log::Info("PoolObject Awake"); }

void PoolObject::Done() {
    PoolManager* pm = PoolManager::instance();
    if (!pm) throw engine::Error("PoolObject on \"" + gameObject().Path() + "\": there is no PoolManager in the loaded scenes");
    pm->ReturnObjectToQueue(gameObject());
}

void PoolObject::Done(float time) { Invoke("Done", time); }

}  // namespace Framework::Common
