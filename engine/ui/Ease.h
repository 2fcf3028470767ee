#pragma once
#include <string>
#include <string_view>

#include "engine/assets/FieldCodec.h"

namespace engine {

// Easing curves of a movement, in, out and in-out for each family.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", … "easeInOutBounce"; the short forms
// "Linear", "InQuad", "OutBack", … are taken too. An unknown name is an error listing the names.
Ease EaseFromName(std::string_view name);
const char* EaseName(Ease ease);
// The eased progress at `t` (clamped to 0…1), from tweeny's curves: 0 at the start, exactly 1 at
// the end; back and elastic curves overshoot in between.
float EaseValue(Ease ease, float t);

// An editor field of easing type: read by name (either form) or number, written by name.
template <>
struct FieldCodec<Ease> {
    static void Read(const Json& j, Ease& v, ReadContext& c);
    static Json Write(const Ease& v, WriteContext&) { return EaseName(v); }
    static void Copy(const Ease& s, Ease& d, const CopyContext&) { d = s; }
};

}  // namespace engine
