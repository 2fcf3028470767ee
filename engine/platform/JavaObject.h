#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;

// A value crossing the Java bridge: nothing (void or null), a primitive, a string or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaObject>;

// A reference to an object of the Java side (handle 0: null). Calls go through the engine's
// JavaBridge; without an Android runtime every call answers with the empty value of its type.
class JavaObject {
  public:
    JavaObject() = default;
    explicit JavaObject(std::int64_t handle) : handle_(handle) {}

    bool isNull() const { return handle_ == 0; }
    std::int64_t handle() const { return handle_; }
    friend bool operator==(const JavaObject&, const JavaObject&) = default;

    // Calls the method with the arguments; R is the result type (void, bool, an integer, float,
    // double, std::string or JavaObject). A result of another type reads as R's empty value.
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) const {
        JavaValue v = CallWith(method, {JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return As<R>(v);
    }
    JavaValue CallWith(std::string_view method, std::vector<JavaValue> args) const;

    template <class R>
    static R As(const JavaValue& v) {
        if (const R* r = std::get_if<R>(&v)) return *r;
        if constexpr (std::is_same_v<R, std::int64_t>)
            if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
        return R{};
    }

  private:
    std::int64_t handle_ = 0;
};

}  // namespace engine
