#pragma once
#include <string>
#include <string_view>

#include "engine/platform/JavaObject.h"

namespace engine {

// A Java class by its full name ("android.os.Build"), for its static fields and methods.
class JavaClass {
  public:
    explicit JavaClass(std::string name);

    const std::string& name() const { return name_; }
    // Null when the runtime does not know the class (or there is no runtime).
    const JavaObject& object() const { return class_; }

    template <class R>
    R GetStatic(std::string_view field) const {
        return JavaObject::As<R>(GetStaticValue(field));
    }
    JavaValue GetStaticValue(std::string_view field) const;

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        return class_.Call<R>(method, std::forward<A>(args)...);
    }

  private:
    std::string name_;
    JavaObject class_;
};

}  // namespace engine
