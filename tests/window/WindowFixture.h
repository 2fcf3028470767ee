#pragma once
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/Frontend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerRoot.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/core/Scene.h"
#include "game/Components/GlobalVars.h"
#include "game/GameComponents.h"
#include "tests/support/TempSettings.h"

// The game's main scene in a real window (under the test wrapper's private X server).
struct WindowFixture : ::testing::Test {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    WindowFixture() {
        RegisterGameComponents();
        GlobalVars::Vibration = 0;
        engine::Log::ClearCaptured();
        Open(1);
    }
    // Opens the window afresh (the engine stays), at the player's UI scale.
    void Open(float uiScale) {
        window.reset();
        engine::sdl::FrontendOptions o;
        o.dataDir = settings.folder();
        o.vsync = false;
        o.msaa = 0;
        o.width = kWidth;
        o.height = kHeight;
        o.uiScale = uiScale;
        window = std::make_unique<engine::sdl::Frontend>(e, o);
        window->KeepFrames(true);
    }
    ~WindowFixture() override { window.reset(); }

    void StartMain() {
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        Frames(2);
    }
    // Events, a frame of the engine, drawing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            e.Frame(1.0 / 60.0);
            window->DrawFrame();
        }
    }
    template <class T>
    T* Resolve() {
        auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>();
        return root ? root->Resolve<T>() : nullptr;
    }

    // The active button of this name (one only), or none.
    static engine::Button* FindButton(const std::string& name) {
        engine::Button* found = nullptr;
        int count = 0;
        std::vector<const engine::SceneObject*> stack;
        for (const auto& sc : engine::Engine::Current().scenes())
            for (const auto& r : sc->roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            const engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || o->destroyRequested()) continue;
            if (o->name() == name)
                if (auto* b = o->GetComponent<engine::Button>()) {
                    found = b;
                    ++count;
                }
            for (int i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
        }
        return count == 1 ? found : nullptr;
    }
    // A screen rectangle's centre (drawable pixels from the bottom left) in window coordinates.
    glm::ivec2 ToWindow(glm::vec2 p) const {
        const glm::vec2 k = glm::vec2(window->windowSize()) / glm::vec2(window->drawableSize());
        return {static_cast<int>(p.x * k.x), static_cast<int>((static_cast<float>(window->drawableSize().y) - p.y) * k.y)};
    }
    // Clicks with the mouse through the window system, as a player would.
    void ClickAt(glm::vec2 screen) {
        const glm::ivec2 w = ToWindow(screen);
        window->PushMouseMove(w.x, w.y);
        window->PushMouseButton(w.x, w.y, true);
        Frames(1);
        window->PushMouseButton(w.x, w.y, false);
        Frames(2);
    }
    void Click(const std::string& name) {
        engine::Button* b = nullptr;
        for (int i = 0; i < 30 && !(b = FindButton(name)); ++i) Frames(1);
        ASSERT_NE(b, nullptr) << "no single active button named " << name << " (screens: " << engine::UiScreen::ShownList()
                              << ")";
        // A player looks before tapping: the screen settles (layout, scrolling) first.
        Frames(3);
        ASSERT_TRUE(b->interactable) << name;
        ClickAt(b->GetComponent<engine::RectTransform>()->ScreenRect().center());
    }

    struct Rgb {
        int r, g, b;
    };
    // A pixel of the last drawn frame, in drawable pixels from the bottom left (as the UI's).
    Rgb Pixel(int x, int y) const {
        const auto& f = window->lastFrame();
        const glm::ivec2 s = window->drawableSize();
        const size_t at = (static_cast<size_t>(s.y - 1 - y) * static_cast<size_t>(s.x) + static_cast<size_t>(x)) * 4;
        return {f[at], f[at + 1], f[at + 2]};
    }
    // Distinct colours over a coarse grid of the frame.
    int DistinctColours() const {
        const glm::ivec2 s = window->drawableSize();
        std::vector<std::uint32_t> seen;
        for (int y = 0; y < s.y; y += 16)
            for (int x = 0; x < s.x; x += 16) {
                const Rgb p = Pixel(x, y);
                const std::uint32_t k = static_cast<std::uint32_t>(p.r / 8) << 10 | static_cast<std::uint32_t>(p.g / 8) << 5 |
                                        static_cast<std::uint32_t>(p.b / 8);
                if (std::find(seen.begin(), seen.end(), k) == seen.end()) seen.push_back(k);
            }
        return static_cast<int>(seen.size());
    }
    // The window's frame as a PNG under TS_WINDOW_SHOTS (for a person to look at), when set.
    void Keep(const std::string& name) {
        const char* dir = std::getenv("TS_WINDOW_SHOTS");
        if (!dir) return;
        window->RequestScreenshot();
        Frames(1);
        if (!window->screenshots().empty()) {
            std::filesystem::create_directories(dir);
            std::filesystem::copy_file(window->screenshots().back(), std::filesystem::path(dir) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    TempSettings settings;
    engine::Engine e{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    std::unique_ptr<engine::sdl::Frontend> window;
};

inline bool Logged(const std::string& text) {
    for (const auto& l : engine::Log::Captured())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

// Reads a PNG file's size from its header; {0, 0} when it is not a PNG.
inline std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return {0, 0};
    auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
    return {be(16), be(20)};
}
