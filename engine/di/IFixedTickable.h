#pragma once

namespace engine::di {

// The container's own physics step, relayed like ITickable from the root's physics hook.
class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

}  // namespace engine::di
