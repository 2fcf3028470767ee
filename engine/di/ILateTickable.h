#pragma once

namespace engine::di {

// The container's own late frame step, relayed like ITickable from the root's late-frame hook.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace engine::di
