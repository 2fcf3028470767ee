#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine::di {
template <class T>
class Needs;
}

// The current visual style (0 … MaxStyle). Every assignment announces STYLE_CHANGED; nothing is
// stored, so each run starts with style 0.
class StyleModel final : public engine::Object {
  public:
    // STYLE_CHANGED: raised by every assignment.
    engine::Signal<> styleChanged;

    static void Dependencies(engine::di::Needs<StyleModel>&) {}

    int MaxStyle() const { return maxStyleNumb; }
    void SetMaxStyle(int value) { maxStyleNumb = value; }
    int CurrentStyle() const { return styleNumb; }
    // No range check: callers keep the number inside every switcher's list.
    void SetCurrentStyle(int value);

    void loadNextStyle();
    void loadPrevStyle();
    void SwitchStyle(int newStyleNumb) { SetCurrentStyle(newStyleNumb); }
    // A number in 0 … MaxStyle − 1 from a freshly seeded generator.
    void SwitchRandomStyle();
    void Dispose() {}

  private:
    int maxStyleNumb = 2;
    int styleNumb = 0;
};
