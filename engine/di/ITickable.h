#pragma once

namespace engine::di {

// The container's own frame step: relayed by the event-calling extension to the objects the
// container holds, from the container root's frame hook.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace engine::di
