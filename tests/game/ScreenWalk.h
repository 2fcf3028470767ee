#pragma once
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/Hints/HintView.h"
#include "game/Level/Hero.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"
#include "game/PlayerPointer.h"
#include "tests/game/MainSceneFixture.h"

// Plays the real main scene as a player would: buttons are found by their object's name and
// pressed with the pointer at their centre through the input feed (PlayerPointer), so a button
// that is hidden, covered, off the screen or not interactable cannot be pressed.
struct ScreenWalk : MainSceneFixture {
    static constexpr double kDt = 1.0 / 60.0;

    // Widgets are clicked as the session runner clicks them.
    PlayerPointer pointer{[] {
        Frames(1);
        return true;
    }};

    // On the current engine: a test may start a fresh one over the fixture's.
    static engine::Engine& E() { return engine::Engine::Current(); }
    static void Frames(int n) { E().RunFrames(n, kDt); }
    static void Seconds(double s) { E().RunSeconds(s, kDt); }

    // The shown screens, e.g. "level win".
    static std::string Screens() { return engine::UiScreen::ShownList(); }

    // Every active object of this name that carries a button.
    static void Collect(engine::SceneObject& o, const std::string& name, std::vector<engine::Button*>& out) {
        if (!o.activeInHierarchy() || o.destroyRequested()) return;
        if (o.name() == name)
            if (auto* b = o.GetComponent<engine::Button>()) out.push_back(b);
        for (int i = 0; i < o.childCount(); ++i) Collect(o.child(i), name, out);
    }
    static std::vector<engine::Button*> Buttons(const std::string& name) {
        std::vector<engine::Button*> found;
        for (const auto& s : E().scenes())
            for (const auto& r : s->roots()) Collect(*r, name, found);
        for (const auto& r : E().persistentScene().roots()) Collect(*r, name, found);
        return found;
    }
    engine::Button* FindButton(const std::string& name) {
        const std::vector<engine::Button*> found = Buttons(name);
        if (found.size() != 1) {
            ADD_FAILURE() << found.size() << " active buttons named \"" << name << "\" (screens: " << Screens() << ")";
            return nullptr;
        }
        return found.front();
    }
    // The one active button of this name, or none, without failing.
    engine::Button* FindButtonQuiet(const std::string& name) {
        const std::vector<engine::Button*> found = Buttons(name);
        return found.size() == 1 ? found.front() : nullptr;
    }
    glm::vec2 Centre(const engine::Button& b) { return b.GetComponent<engine::RectTransform>()->ScreenRect().center(); }

    // Presses the button named `name` like a player; fails the test when a player could not.
    void Click(const std::string& name) {
        SCOPED_TRACE("clicking " + name);
        engine::Button* b = FindButton(name);
        ASSERT_NE(b, nullptr);
        // A player looks before tapping: a screen gets a few frames to settle (the map scrolls
        // to the newest level once its items are laid out).
        Frames(5);
        std::string why;
        const engine::Component* widget = pointer.Clickable(name, why);
        ASSERT_EQ(widget, b) << why;
        const size_t logged = engine::Log::Captured().size();
        ASSERT_TRUE(pointer.Click(*widget, name, why)) << why;
        // What the press set off must not have failed (a listener's or a hook's exception).
        const auto lines = engine::Log::Captured();
        for (size_t i = logged; i < lines.size(); ++i)
            if (lines[i].level == engine::LogLevel::Error &&
                (lines[i].text.rfind("UI listener:", 0) == 0 || lines[i].text.find(" on \"") != std::string::npos))
                ADD_FAILURE() << "after " << name << ": " << lines[i].text;
    }
    // A tap at the button's centre whatever it is: for buttons that must not react.
    void TapAt(const std::string& name) {
        engine::Button* b = FindButton(name);
        ASSERT_NE(b, nullptr);
        pointer.Press(Centre(*b));
    }
    // The object at "Root/Child/…" in the main scene, or none.
    engine::SceneObject* At(const std::string& path) {
        const size_t slash = path.find('/');
        for (const auto& r : main->roots())
            if (r->name() == path.substr(0, slash))
                return slash == std::string::npos ? r.get() : r->FindChild(path.substr(slash + 1));
        return nullptr;
    }
    // A tap at the centre of the widget at `path`: focuses a text field.
    void TapWidget(const std::string& path) {
        engine::SceneObject* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        const glm::vec2 c = o->GetComponent<engine::RectTransform>()->ScreenRect().center();
        ASSERT_TRUE(PlayerPointer::OnScreen(c)) << path;
        pointer.Press(c);
    }
    std::string TextOf(const std::string& path) {
        if (auto* o = At(path))
            if (auto* t = o->GetComponent<engine::Text>()) return t->text;
        ADD_FAILURE() << "no text at " << path;
        return {};
    }

    LevelLoader& Loader() { return *root->Resolve<LevelLoader>(); }
    // The level clone under the level folder, or none.
    engine::SceneObject* Level() {
        engine::SceneObject& folder = Loader().levelFolder->gameObject();
        for (int i = folder.childCount(); i-- > 0;)
            if (!folder.child(i).destroyRequested()) return &folder.child(i);
        return nullptr;
    }
    std::string LevelName() {
        engine::SceneObject* l = Level();
        return l ? l->name() : std::string("none");
    }

    // Taps the level's hinted blocks in hint order and waits for the win popup.
    void WinLevel() {
        SCOPED_TRACE("winning " + LevelName());
        std::vector<std::pair<int, engine::Ref<engine::SceneObject>>> hinted;
        for (HintView* v : Level()->GetComponentsInChildren<HintView>(true))
            if (v->hintViewIsActive()) hinted.emplace_back(v->numberOfHit, engine::Ref<engine::SceneObject>(&v->gameObject()));
        std::stable_sort(hinted.begin(), hinted.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // A level whose solution is timed says when each hinted tap goes, from the level's start.
        std::vector<double> times;
        const int number = root->Resolve<LevelModel>()->CurrentLevel();
        std::ifstream file(std::string(TS_SOURCE_ASSETS_DIR) + "/Levels/" + std::to_string(number) + ".json");
        const auto doc = nlohmann::json::parse(file, nullptr, false);
        if (doc.is_object() && doc.contains("verify") && doc["verify"].contains("hintTimes"))
            times = doc["verify"]["hintTimes"].get<std::vector<double>>();
        const double start = engine::Time::time();
        if (times.empty()) Seconds(0.5);
        for (size_t i = 0; i < hinted.size(); ++i) {
            auto& block = hinted[i].second;
            if (i < times.size())
                while (engine::Time::time() - start < times[i] - kDt / 2) Frames(1);
            if (engine::UiScreen::IsShown("win") || !block) break;
            const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(block->transform().position());
            // A player's tap there would press the widget instead.
            if (const engine::Graphic* ui = engine::EventSystem::current().Raycast({s.x, s.y})) {
                ADD_FAILURE() << "hinted block \"" << block->name() << "\" lies under \"" << ui->gameObject().Path() << "\"";
                return;
            }
            engine::InputFeed::PointerDown(s.x, s.y);
            Frames(1);
            engine::InputFeed::PointerUp(s.x, s.y);
            if (times.empty()) Seconds(0.6);
        }
        for (int i = 0; i < 20 * 60 && !engine::UiScreen::IsShown("win"); ++i) Frames(1);
        ASSERT_TRUE(engine::UiScreen::IsShown("win")) << "screens: " << Screens();
    }
    // The hero falls off the level.
    void LoseLevel() {
        Hero* hero = Level()->GetComponentInChildren<Hero>();
        ASSERT_NE(hero, nullptr);
        hero->transform().SetPosition({0, -20, 0});
        for (int i = 0; i < 120 && !engine::UiScreen::IsShown("lose"); ++i) Frames(1);
        ASSERT_TRUE(engine::UiScreen::IsShown("lose")) << "screens: " << Screens();
    }
};
