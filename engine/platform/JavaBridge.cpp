/*
 * Carries calls and static field reads from Java objects and classes to the runtime held by the
 * running engine's bridge. The runtime is tested before the null check, so without one a null
 * handle gives an empty value instead of an error.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/platform/JavaClass.h"

namespace engine {

JavaBridge& JavaBridge::Get() { return Engine::Current().Module<JavaBridge>(); }

JavaValue JavaObject::CallWith(std::string_view method, std::vector<JavaValue> args) const {
    JavaRuntime* rt = JavaBridge::Get().runtime();
    if (!rt) return {};
    if (isNull()) throw Error("Java call \"" + std::string(method) + "\" on a null object");
    return rt->Call(*this, method, args);
}

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
    // The class is looked up once, here. A runtime set later does not fill class_, and
    // GetStaticValue then throws.
    if (JavaRuntime* rt = JavaBridge::Get().runtime()) class_ = rt->FindClass(name_);
}

JavaValue JavaClass::GetStaticValue(std::string_view field) const {
    JavaRuntime* rt = JavaBridge::Get().runtime();
    if (!rt) return {};
    if (class_.isNull())
        throw Error("Java class \"" + name_ + "\" was not found, so its field \"" + std::string(field) + "\" cannot be read");
    return rt->GetStatic(class_, field);
}

}  // namespace engine
