#pragma once
#include <string_view>
#include <vector>

#include "engine/platform/JavaObject.h"

namespace engine {

// The Java side as the bridge sees it: classes by name, static fields, method calls. On Android
// this is the virtual machine of the application; tests give a fake one.
class JavaRuntime {
  public:
    virtual ~JavaRuntime() = default;
    // The class object, or null when there is no such class.
    virtual JavaObject FindClass(std::string_view name) = 0;
    virtual JavaValue GetStatic(const JavaObject& cls, std::string_view field) = 0;
    // `target` is never null here.
    virtual JavaValue Call(const JavaObject& target, std::string_view method, const std::vector<JavaValue>& args) = 0;
};

}  // namespace engine
