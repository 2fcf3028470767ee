#pragma once
#include <string>

#include "engine/di/TypeKey.h"

namespace engine::di {

// What an injection recipe asks of the container: the object bound to a key, made first when the
// binding says so. Keys name classes that may be only declared where the needs are listed.
class Resolver {
  public:
    virtual void* Get(TypeKey key, const std::string& id) = 0;

  protected:
    ~Resolver() = default;
};

}  // namespace engine::di
