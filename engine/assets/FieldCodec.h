#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Component;

// While a document is read: where we are (for messages), the ids of its objects, and the
// references to resolve once every object exists.
class ReadContext {
  public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void Fail(const std::string& reason) const;
    const std::string& file() const { return file_; }
    std::string place;  // "Level/Hero > Rigidbody.mass"

    // Reference to an object of the document by id, resolved after the whole document is built.
    // `component` is the registered type name given in the document, or empty.
    using Resolver = std::function<void(SceneObject& target, const std::string& component)>;
    void AddReference(std::string id, std::string component, Resolver r) {
        pending_.push_back({std::move(id), std::move(component), place, std::move(r)});
    }
    void DeclareId(const std::string& id, SceneObject& o);
    void ResolveReferences();
    // Counts objects the document expands into; past the cap it is a content error, raised
    // before they are made.
    void CountObjects(size_t n);

  private:
    struct Pending {
        std::string id, component, place;
        Resolver resolve;
    };
    std::string file_;
    std::unordered_map<std::string, SceneObject*> ids_;
    std::vector<Pending> pending_;
    size_t objects_ = 0;
};

// While an object is cloned: original → clone, for objects and components inside the clone.
struct CopyContext {
    // Each original with its copy; sorted by original (Seal) before any field is copied.
    std::vector<std::pair<const Object*, Object*>> map;
    void Add(const Object* original, Object* copy) { map.emplace_back(original, copy); }
    void Seal() {
        std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    Object* Mapped(const Object* o) const {
        auto it = std::lower_bound(map.begin(), map.end(), o, [](const auto& e, const Object* k) { return e.first < k; });
        return it == map.end() || it->first != o ? nullptr : it->second;
    }
};

// While an object is written: the ids given to referenced objects.
struct WriteContext {
    std::unordered_map<const SceneObject*, std::string> ids;
};

// How one field type is read from JSON, written back, and copied into a clone. Specialise for
// new field types.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, ReadContext& c) {
        if (!j.is_boolean()) c.Fail(std::string("expected true or false, got ") + JsonKind(j));
        v = j.get<bool>();
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
    static void Copy(const bool& s, bool& d, const CopyContext&) { d = s; }
};

// A number of the document as T: a whole number for integer types; out of T's range, or not finite,
// is a content error that shows the value.
template <class T>
T ReadNumber(const Json& j, ReadContext& c) {
    std::optional<T> v;
    if (j.is_number_unsigned()) {
        v = CheckedNumber<T>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        v = CheckedNumber<T>(j.get<std::int64_t>());
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        if constexpr (std::is_integral_v<T>)
            if (std::isfinite(d) && d != std::trunc(d)) c.Fail("expected an integer, got " + j.dump());
        v = CheckedNumber<T>(d);
    } else {
        c.Fail(std::string(std::is_integral_v<T> ? "expected an integer, got " : "expected a number, got ") + JsonKind(j));
    }
    if (!v) c.Fail("the number " + j.dump() + " is out of range (" + NumberRange<T>() + ")");
    return *v;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, ReadContext& c) { v = ReadNumber<T>(j, c); }
    static Json Write(const T& v, WriteContext&) { return v; }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& v, ReadContext& c) { v = ReadNumber<T>(j, c); }
    static Json Write(const T& v, WriteContext&) { return v; }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext& c) {
        if (!j.is_string()) c.Fail(std::string("expected a string, got ") + JsonKind(j));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Copy(const std::string& s, std::string& d, const CopyContext&) { d = s; }
};

// Numbers in a list of exactly N.
void ReadNumbers(const Json& j, float* out, int n, ReadContext& c);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& v, ReadContext& c) { ReadNumbers(j, &v[0], N, c); }
    static Json Write(const V& v, WriteContext&) {
        Json a = Json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(const V& s, V& d, const CopyContext&) { d = s; }
};

// Three numbers: Euler angles in degrees; four: a quaternion x, y, z, w.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const Json& j, glm::quat& v, ReadContext& c);
    static Json Write(const glm::quat& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void Copy(const glm::quat& s, glm::quat& d, const CopyContext&) { d = s; }
};

// [r, g, b, a] in 0…1 (alpha optional) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, ReadContext& c);
    static Json Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Copy(const Color& s, Color& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& c) {
        if (!j.is_array()) c.Fail(std::string("expected a list, got ") + JsonKind(j));
        v.clear();
        v.resize(j.size());
        const std::string base = c.place;
        for (size_t i = 0; i < j.size(); ++i) {
            c.place = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], v[i], c);
        }
        c.place = base;
    }
    static Json Write(const std::vector<T>& v, WriteContext& w) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, w));
        return a;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CopyContext& c) {
        // Element by element over what is there (a pooled clone's list already holds as many).
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], c);
    }
};

// Resolves a document reference to T on the target object (the object itself, or a component).
template <class T>
T* ResolveTarget(SceneObject& target, const std::string& component);

// {"ref": "<id>"} or {"ref": "<id>", "component": "Type"}, or null. In a clone, a reference to an
// object inside the cloned tree points to the clone's counterpart; others are kept.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& c) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            c.Fail(std::string("expected a reference {\"ref\": \"<id>\"}, got ") + JsonKind(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "ref" && it.key() != "component") c.Fail("unknown key \"" + it.key() + "\" in a reference");
        std::string comp;
        if (j.contains("component")) {
            if (!j["component"].is_string()) c.Fail("the component of a reference must be a type name");
            comp = j["component"].get<std::string>();
        }
        Ref<T>* slot = &v;
        c.AddReference(j["ref"].get<std::string>(), comp, [slot](SceneObject& target, const std::string& cname) {
            *slot = Ref<T>(ResolveTarget<T>(target, cname));
        });
    }
    static Json Write(const Ref<T>& v, WriteContext& w);
    static void Copy(const Ref<T>& s, Ref<T>& d, const CopyContext& c) {
        T* raw = s.get();
        if (!raw) {
            d.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            // A counterpart in the copy is of the original's own class: no cast to look it up.
            if (Object* m = c.Mapped(raw))
                d = Ref<T>(static_cast<T*>(m));
            else
                d = s;
        } else {
            if (Object* m = c.Mapped(dynamic_cast<const Object*>(raw)))
                d = Ref<T>(dynamic_cast<T*>(m));
            else
                d = s;
        }
    }
};

// Assets by path: "Levels/3", "Sprites/star.png".
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, std::shared_ptr<T>& v, ReadContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) c.Fail(std::string("expected an asset path, got ") + JsonKind(j));
        try {
            v = Resources::Load<T>(j.get<std::string>());
        } catch (const ContentError& e) {
            c.Fail(std::string("in the asset it references: ") + e.what());
        } catch (const Error& e) { c.Fail(e.what()); }
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext&) { return v ? Json(v->resourcePath()) : Json(nullptr); }
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CopyContext&) { d = s; }
};

// An enum read by name or number.
template <class E>
struct EnumNames {
    std::vector<std::pair<std::string, E>> names;
    void Read(const Json& j, E& v, ReadContext& c) const {
        if (j.is_string()) {
            for (const auto& [n, e] : names)
                if (n == j.get<std::string>()) {
                    v = e;
                    return;
                }
            std::string all;
            for (const auto& [n, e] : names) all += (all.empty() ? "" : ", ") + n;
            c.Fail("unknown value \"" + j.get<std::string>() + "\" (one of: " + all + ")");
        }
        if (j.is_number_integer() || j.is_number_unsigned()) {
            const auto n = ReadNumber<long long>(j, c);
            for (const auto& [name, e] : names)
                if (static_cast<long long>(e) == n) {
                    v = e;
                    return;
                }
            c.Fail("no value numbered " + std::to_string(n));
        }
        c.Fail(std::string("expected a name or a number, got ") + JsonKind(j));
    }
    Json Write(const E& v) const {
        for (const auto& [n, e] : names)
            if (e == v) return n;
        return static_cast<long long>(v);
    }
};

}  // namespace engine

#include "engine/core/SceneObject.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

template <class T>
T* ResolveTarget(SceneObject& target, const std::string& component) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return &target;
    } else {
        if (!component.empty()) {
            const ComponentInfo* info = ComponentRegistry::Find(component);
            if (!info) throw Error("unknown component type \"" + component + "\"");
            for (const auto& c : target.components())
                if (const Component& cc = *c; std::type_index(typeid(cc)) == info->type)
                    if (T* t = dynamic_cast<T*>(c.get())) return t;
            throw Error("\"" + target.name() + "\" has no " + component + " that fits the field");
        }
        for (const auto& c : target.components())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        throw Error("\"" + target.name() + "\" has no component that fits the field");
    }
}

template <class T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& v, WriteContext& w) {
    T* raw = v.get();
    if (!raw) return nullptr;
    const SceneObject* o;
    if constexpr (std::is_same_v<T, SceneObject>)
        o = raw;
    else
        o = &dynamic_cast<const Component*>(raw)->gameObject();
    auto it = w.ids.find(o);
    Json r = {{"ref", it != w.ids.end() ? it->second : o->Path()}};
    if constexpr (!std::is_same_v<T, SceneObject>) {
        if (const auto* info = ComponentRegistry::Find(typeid(*dynamic_cast<const Component*>(raw)))) r["component"] = info->name;
    }
    return r;
}

}  // namespace engine
