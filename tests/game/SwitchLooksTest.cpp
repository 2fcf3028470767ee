// The settings panel's switches as they are drawn: the ON / OFF caption beside the knob, never
// under it. The knob's place is read from the switch sprites themselves (their white disc).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/PlayerPointer.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Starts inside out, so the first pixel found sets both ends. If none is found, min stays above
// max, which the test takes as "no knob".
struct Span {
    float min = 1e9f, max = -1e9f;
};

// The knob's horizontal extent in the sprite, as a part of its width (0…1).
Span KnobInSprite(const std::string& file) {
    const auto tex = engine::Texture::FromPng(TS_SOURCE_ASSETS_DIR "/Sprites/UI/" + file, file);
    Span s;
    const auto& px = tex->pixels();
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            // Four bytes a pixel, row after row: in a sprite 100 wide, the pixel at x 3, y 2
            // starts at (2 × 100 + 3) × 4 = 812.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(tex->width()) + static_cast<size_t>(x)) * 4;
            // Colour and alpha must all be nearly full, which leaves out the blended pixels at the
            // disc's edge.
            if (px[i] > 245 && px[i + 1] > 245 && px[i + 2] > 245 && px[i + 3] > 245) {
                s.min = std::min(s.min, static_cast<float>(x) / static_cast<float>(tex->width()));
                // x + 1 is the pixel's right edge: white from column 60 to 89 of 100 gives 0.6 to
                // 0.9.
                s.max = std::max(s.max, static_cast<float>(x + 1) / static_cast<float>(tex->width()));
            }
        }
    return s;
}

struct SwitchLooks : MainSceneFixture {};

TEST_F(SwitchLooks, TheOnAndOffCaptionsStayClearOfTheKnob) {
    Start();
    const struct {
        const char* state;
        const char* sprite;
    } states[] = {{"On", "toggle_on.png"}, {"Off", "toggle_off.png"}};
    int checked = 0;
    for (const char* name : {"Sound", "Vibration", "Motion"}) {
        for (const auto& st : states) {
            SCOPED_TRACE(std::string(name) + " " + st.state);
            const auto found = PlayerPointer::Named(std::string(name) + "/" + st.state);
            ASSERT_EQ(found.size(), 1u);
            const engine::UiRect track = found[0]->GetComponent<engine::RectTransform>()->ScreenRect();
            const Span k = KnobInSprite(st.sprite);
            ASSERT_LT(k.min, k.max) << "no knob in " << st.sprite;
            // Scales the sprite's fractions to the drawn track: a track at x 200, 80 wide, with a
            // knob from 0.5 to 0.9 puts it at 240 to 272.
            const float knobMin = track.min.x + k.min * track.size.x, knobMax = track.min.x + k.max * track.size.x;
            const auto label = PlayerPointer::Named(std::string(name) + "/" + st.state + "/Label");
            ASSERT_EQ(label.size(), 1u);
            const engine::UiRect box = label[0]->GetComponent<engine::RectTransform>()->ScreenRect();
            // The caption must end before the knob starts or start after it ends; touching edges
            // pass.
            EXPECT_TRUE(box.max().x <= knobMin || box.min.x >= knobMax)
                << "caption " << box.min.x << "…" << box.max().x << ", knob " << knobMin << "…" << knobMax;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6);
}

}  // namespace
