#include <vector>

#include "engine/backend/sdl/Atlas.h"
#include "engine/backend/sdl/Gl.h"
#include "tests/window/WindowFixture.h"

namespace {
// The atlas texture's texel at an atlas coordinate, read back from the GPU.
std::vector<unsigned char> TexelsOf(const engine::sdl::Atlas& a) {
    const glm::ivec2 s = a.size();
    std::vector<unsigned char> px(static_cast<size_t>(s.x) * static_cast<size_t>(s.y) * 4);
    glBindTexture(GL_TEXTURE_2D, a.texture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}
const unsigned char* At(const std::vector<unsigned char>& px, const engine::sdl::Atlas& a, glm::vec2 uv) {
    const glm::vec2 t = uv * a.uvScale() * glm::vec2(a.size());
    return &px[(static_cast<size_t>(t.y) * static_cast<size_t>(a.size().x) + static_cast<size_t>(t.x)) * 4];
}
}  // namespace

// The atlas starts small and grows on the GPU: what it held before a growth is still where its
// coordinates say, and the coordinates handed out before stay right.
TEST_F(WindowFixture, TheUiAtlasGrowsOnDemandAndKeepsWhatItHeld) {
    engine::sdl::Atlas atlas;
    EXPECT_EQ(atlas.size(), glm::ivec2(engine::sdl::Atlas::kStart));
    std::vector<unsigned char> red(40 * 30 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    const auto first = atlas.Add(40, 30, red.data());
    ASSERT_TRUE(first.ok);
    std::vector<unsigned char> green(300 * 200 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    engine::sdl::Atlas::Region last;
    for (int i = 0; i < 40; ++i) ASSERT_TRUE((last = atlas.Add(300, 200, green.data())).ok) << i;
    EXPECT_GT(atlas.size().x * atlas.size().y, engine::sdl::Atlas::kStart * engine::sdl::Atlas::kStart);
    EXPECT_LE(atlas.size().x * atlas.size().y, 4 * 40 * 302 * 202) << "grown far beyond what it holds";
    const auto px = TexelsOf(atlas);
    const unsigned char* r = At(px, atlas, (first.uv0 + first.uv1) * 0.5f);
    EXPECT_TRUE(r[0] == 255 && r[1] == 0 && r[3] == 255) << int(r[0]) << " " << int(r[1]) << " " << int(r[3]);
    const unsigned char* g = At(px, atlas, (last.uv0 + last.uv1) * 0.5f);
    EXPECT_TRUE(g[0] == 0 && g[1] == 255 && g[3] == 255);
    const unsigned char* w = At(px, atlas, atlas.whiteUv());
    EXPECT_TRUE(w[0] == 255 && w[1] == 255 && w[2] == 255 && w[3] == 255);
}

// A menu and a running level hold a few hundred kilotexels of pictures and glyphs: the atlas is
// the size of that, not of the largest it could be.
TEST_F(WindowFixture, TheUiAtlasOfAMenuAndALevelIsSizedToWhatItHolds) {
    StartMain();
    Click("Play");
    Click("Level 1");
    Frames(10);
    const auto& s = window->stats();
    EXPECT_GT(s.atlasWidth, 0);
    EXPECT_LE(static_cast<long>(s.atlasWidth) * s.atlasHeight, 2048L * 2048L) << s.atlasWidth << "x" << s.atlasHeight;
    EXPECT_LT(s.atlasWidth * s.atlasHeight, engine::sdl::Atlas::kSize * engine::sdl::Atlas::kSize);
    Keep("atlas-level-1");
}
