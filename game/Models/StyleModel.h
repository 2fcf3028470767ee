#pragma once

namespace engine::di {
template <class T>
class Needs;
}
namespace Framework::Managers::Event {
class EventManager;
}

// The current visual style (0 … MaxStyle). Every assignment announces STYLE_CHANGED; nothing is
// stored, so each run starts with style 0.
class StyleModel {
public:
    Framework::Managers::Event::EventManager* eventManager = nullptr;

    static void Dependencies(engine::di::Needs<StyleModel>& n);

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
    void Dispose() { eventManager = nullptr; }

private:
    int maxStyleNumb = 2;
    int styleNumb = 0;
};
