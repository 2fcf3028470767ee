#pragma once

namespace engine::di {

// An object the container holds and releases at tear-down: Dispose runs once, when the container
// root is destroyed.
class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine::di
