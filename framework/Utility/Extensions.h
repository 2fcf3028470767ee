#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/Interfaces/IRandom.h"

namespace Framework::Utility {

// Small helpers in the form of extension operations: the first parameter is the object the
// operation is applied to. Random picks use the engine's generator, except the weighted picks
// (Select), which use a generator of their own seeded from the clock on first use.
class Extensions {
  public:
    // --- colour ------------------------------------------------------------------------------
    // Any renderer with a `color` field.
    template <class Renderer>
    static void SetAlpha(Renderer& r, float alpha) {
        r.color = engine::Color{r.color.r, r.color.g, r.color.b, alpha};
    }
    template <class Renderer>
    static engine::Color SetAlpha(const Renderer&, const engine::Color& c, float alpha) {
        return {c.r, c.g, c.b, alpha};
    }

    // --- 2D explosion ------------------------------------------------------------------------
    // The force that pushes a body at `bodyPosition` away from the explosion: `expForce` at the
    // centre, falling linearly to 0 at `expRadius`. The z offset counts in the distance only.
    static glm::vec2 ExplosionForce2D(const glm::vec3& bodyPosition, float expForce, const glm::vec3& expPosition,
                                      float expRadius);
    // Adds that force to a 2D rigid body (anything with a transform and AddForce(vec2)).
    template <class Body2D>
    static void AddExplosionForce2D(Body2D& body, float expForce, const glm::vec3& expPosition, float expRadius) {
        body.AddForce(ExplosionForce2D(body.transform().position(), expForce, expPosition, expRadius));
    }

    // --- periods and clamps ------------------------------------------------------------------
    // The floating-point remainder of step / time is exactly 0.
    static bool Every(float step, float time) { return std::fmod(step, time) == 0.0f; }
    static bool Every(int step, float time) { return Every(static_cast<float>(step), time); }
    static float Plus(float arg0, float val, float clamp) { return std::min(clamp, arg0 + val); }
    static float Minus(float arg0, float val, float clamp) { return std::max(clamp, arg0 - val); }
    static int Plus(int arg0, int val, int clamp) { return std::min(clamp, Wrap(static_cast<std::int64_t>(arg0) + val)); }
    static int Minus(int arg0, int val, int clamp) { return std::max(clamp, Wrap(static_cast<std::int64_t>(arg0) - val)); }

    // --- random choices (engine generator) ---------------------------------------------------
    static float Between(const glm::vec2& v) { return engine::Random::Global().Value() > 0.5f ? v.x : v.y; }
    template <class O>
    static int Between(const O&, int a, int b, float chance) {
        return engine::Random::Global().Value() > chance ? a : b;
    }
    template <class O>
    static float Between(const O&, float a, float b, float chance) {
        return engine::Random::Global().Value() > chance ? a : b;
    }

    // A uniform element of a list or array; an empty one is an index-out-of-range error.
    template <class C>
    static auto& Random(C& list) {
        return At(list, engine::Random::Global().Below(Count(list)));
    }
    // Draws until the element is not among `itemsToExclude`; such an element must exist.
    template <class C, class X>
    static auto& Random(C& list, const X& itemsToExclude) {
        for (;;) {
            auto& e = At(list, engine::Random::Global().Below(Count(list)));
            if (std::find(std::begin(itemsToExclude), std::end(itemsToExclude), e) == std::end(itemsToExclude)) return e;
        }
    }
    // Draws until the element differs from `exceptVal`; such an element must exist.
    template <class C, class V>
    static auto& RandomExcept(C& list, const V& exceptVal) {
        for (;;) {
            auto& e = At(list, engine::Random::Global().Below(Count(list)));
            if (!(e == exceptVal)) return e;
        }
    }
    // Removes a uniform element and returns it.
    template <class T>
    static T RandomDequeue(std::vector<T>& vals) {
        const int i = engine::Random::Global().Below(Count(vals));
        T out = std::move(vals.at(static_cast<size_t>(i)));
        vals.erase(vals.begin() + i);
        return out;
    }

    // --- weighted picks (own generator) ------------------------------------------------------
    // Elements are IRandom objects or pointers to them; the weight is returnChance. An empty
    // list is an index-out-of-range error; when no element is drawn (all weights 0), element 0.
    template <class C>
    static auto& Select(C& vals) {
        int index = -1;
        const int pick = Pick(vals, index);
        return At(vals, pick);
    }
    // As Select, reporting the position drawn, or -1 when nothing was drawn (then element 0) or
    // the list is empty (then the element type's default value).
    template <class C>
    static auto Select(C& vals, int& index) -> std::remove_cvref_t<decltype(*std::begin(vals))> {
        index = -1;
        if (Count(vals) == 0) return {};
        return At(vals, Pick(vals, index));
    }

    // --- scene objects -----------------------------------------------------------------------
    // The component of type T, added first when there is none.
    template <class T>
    static T& AddGet(engine::SceneObject& co) {
        if (T* t = co.GetComponent<T>()) return *t;
        return co.AddComponent<T>();
    }
    template <class T>
    static T& AddGet(engine::Transform& co) {
        return AddGet<T>(co.gameObject());
    }
    // The T on the descendant at `path` ("a/b/c"); the path must exist.
    template <class T>
    static T* Find(engine::SceneObject& go, std::string_view path) {
        engine::SceneObject* o = go.FindChild(path);
        if (!o) throw engine::Error("\"" + go.Path() + "\" has no descendant at \"" + std::string(path) + "\"");
        return o->GetComponent<T>();
    }
    // The first transform named `id`, depth first, parent before children, first child first.
    static engine::Transform* FindDeep(engine::Transform& obj, std::string_view id);
    // The T components of `obj` and its active descendants.
    template <class T>
    static std::vector<T*> GetAll(engine::Transform& obj) {
        return obj.gameObject().GetComponentsInChildren<T>(false);
    }

    // The weighted picks' source: a uniform double in [0, 1).
    static double NextDouble();

  private:
    static int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

    template <class C>
    static int Count(const C& c) {
        return static_cast<int>(std::size(c));
    }
    template <class C>
    static auto& At(C& c, int i) {
        if (i < 0 || i >= Count(c))
            throw std::out_of_range("index " + std::to_string(i) + " is out of range for " + std::to_string(Count(c)) +
                                    " elements");
        return *(std::begin(c) + i);
    }

    template <class E>
    static float ChanceOf(const E& e) {
        if constexpr (std::is_pointer_v<E> || requires { e.get(); })
            return e->returnChance();
        else
            return e.returnChance();
    }

    template <class C>
    static int Pick(C& vals, int& index) {
        const int n = Count(vals);
        float total = 0;
        for (int i = 0; i < n; ++i) total += ChanceOf(At(vals, i));
        float r = total * static_cast<float>(NextDouble());
        for (int i = 0; i < n; ++i) {
            const float w = ChanceOf(At(vals, i));
            if (r < w) {
                index = i;
                return i;
            }
            r -= w;
        }
        return 0;
    }
};

}  // namespace Framework::Utility
