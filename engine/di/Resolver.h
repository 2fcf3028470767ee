#pragma once
#include <string>
#include <typeindex>

namespace engine::di {

// What an injection recipe asks of the container: the object bound to a key, made first when the
// binding says so. Keys are pointer types, typeid(T*), which exist for classes that are only
// declared where the needs are listed.
class Resolver {
public:
    virtual void* Get(std::type_index key, const std::string& id) = 0;

protected:
    ~Resolver() = default;
};

}  // namespace engine::di
