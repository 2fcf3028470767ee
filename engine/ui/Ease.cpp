/*
 * Shapes linear progress into eased progress and converts easings between enum value, name and
 * number. A single constant table drives the conversions: names are looked up in it in both
 * directions, the error text lists it, and its size bounds the numbers accepted from JSON. The
 * curves are chosen separately, by a switch that hands the work to tweeny, so a new easing needs
 * both a table row and a case. Nothing here keeps state between calls.
 */
#include "engine/ui/Ease.h"

#include <algorithm>
#include <array>

#include <tweeny.h>

#include "engine/core/Error.h"

namespace engine {

namespace {

struct EaseEntry {
    Ease ease;
    const char* name;
    const char* shortName;
};

// The size must equal the number of rows: spare rows would hold null names, which the lookups
// below read as strings. It must also match the enumerators, which count up from 0, because the
// codec accepts a number by comparing it with this size.
constexpr std::array<EaseEntry, 31> kEases{{
    {Ease::Linear, "linear", "Linear"},
    {Ease::InQuad, "easeInQuad", "InQuad"},
    {Ease::OutQuad, "easeOutQuad", "OutQuad"},
    {Ease::InOutQuad, "easeInOutQuad", "InOutQuad"},
    {Ease::InCubic, "easeInCubic", "InCubic"},
    {Ease::OutCubic, "easeOutCubic", "OutCubic"},
    {Ease::InOutCubic, "easeInOutCubic", "InOutCubic"},
    {Ease::InQuart, "easeInQuart", "InQuart"},
    {Ease::OutQuart, "easeOutQuart", "OutQuart"},
    {Ease::InOutQuart, "easeInOutQuart", "InOutQuart"},
    {Ease::InQuint, "easeInQuint", "InQuint"},
    {Ease::OutQuint, "easeOutQuint", "OutQuint"},
    {Ease::InOutQuint, "easeInOutQuint", "InOutQuint"},
    {Ease::InSine, "easeInSine", "InSine"},
    {Ease::OutSine, "easeOutSine", "OutSine"},
    {Ease::InOutSine, "easeInOutSine", "InOutSine"},
    {Ease::InExpo, "easeInExpo", "InExpo"},
    {Ease::OutExpo, "easeOutExpo", "OutExpo"},
    {Ease::InOutExpo, "easeInOutExpo", "InOutExpo"},
    {Ease::InCirc, "easeInCirc", "InCirc"},
    {Ease::OutCirc, "easeOutCirc", "OutCirc"},
    {Ease::InOutCirc, "easeInOutCirc", "InOutCirc"},
    {Ease::InBack, "easeInBack", "InBack"},
    {Ease::OutBack, "easeOutBack", "OutBack"},
    {Ease::InOutBack, "easeInOutBack", "InOutBack"},
    {Ease::InElastic, "easeInElastic", "InElastic"},
    {Ease::OutElastic, "easeOutElastic", "OutElastic"},
    {Ease::InOutElastic, "easeInOutElastic", "InOutElastic"},
    {Ease::InBounce, "easeInBounce", "InBounce"},
    {Ease::OutBounce, "easeOutBounce", "OutBounce"},
    {Ease::InOutBounce, "easeInOutBounce", "InOutBounce"},
}};

// Joins the long names for the error text as "linear, easeInQuad, ..."; the separator is left out
// while the result is still empty.
std::string AllNames() {
    std::string all;
    for (const auto& e : kEases) all += (all.empty() ? "" : ", ") + std::string(e.name);
    return all;
}

}  // namespace

// Matching is exact and case-sensitive: "easeInQuad" and "InQuad" both give InQuad, while "inQuad"
// throws.
Ease EaseFromName(std::string_view name) {
    for (const auto& e : kEases)
        if (name == e.name || name == e.shortName) return e.ease;
    throw Error("unknown easing \"" + std::string(name) + "\" (one of: " + AllNames() + ")");
}

const char* EaseName(Ease ease) {
    for (const auto& e : kEases)
        if (e.ease == ease) return e.name;
    // Reached only by a value outside the enum, such as one cast from a number.
    return "linear";
}

float EaseValue(Ease ease, float t) {
    // The negated test also catches NaN, which fails every comparison, so it gives 0 instead of
    // reaching a curve.
    if (!(t > 0)) return 0;
    // Both ends are answered here, so the curves see only values strictly between 0 and 1 and
    // rounding in them cannot spoil the final 1.
    if (t >= 1) return 1;
    using E = tweeny::easing;
    // Always from 0 to 1: tweeny's bounce curves are only right from a start of zero, and the
    // caller scales the result to its own start and end.
    switch (ease) {
        case Ease::Linear:
            // The float ends set tweeny's result type; integer ends would lose the fraction.
            return E::linear.run(t, 0.0f, 1.0f);
        // At t = 0.5 the quadratic pair gives 0.25 for the in curve and 0.75 for the out curve:
        // one starts slowly, the other ends slowly.
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return E::circularInOut.run(t, 0.0f, 1.0f);
        // The result is not clamped: InBack at 0.5 is about -0.09, so callers must cope with
        // values outside 0 to 1.
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // A value without a case falls back to linear progress, in line with the name EaseName gives
    // it.
    return t;
}

void FieldCodec<Ease>::Read(const Json& j, Ease& v, ReadContext& c) {
    if (j.is_string()) {
        // The lookup throws before the assignment, so a bad name leaves v as it was; the message
        // goes on through the read context.
        try {
            v = EaseFromName(j.get<std::string>());
        } catch (const Error& e) { c.Fail(e.what()); }
        return;
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Read into a wide signed type so that the range is checked before the cast: 30 is
        // InOutBounce, while -1 and 31 are refused.
        const auto n = ReadNumber<long long>(j, c);
        if (n < 0 || n >= static_cast<long long>(kEases.size())) c.Fail("no easing numbered " + std::to_string(n));
        v = static_cast<Ease>(n);
        return;
    }
    // Fractional numbers end here too, as do booleans, null, arrays and objects.
    c.Fail(std::string("expected an easing name, got ") + JsonKind(j));
}

}  // namespace engine
