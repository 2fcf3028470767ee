// The game's sounds as the content script writes them: effects at one level that leaves room for
// two of them over the music without clipping, and music that goes on for over a minute before it
// comes round again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Wav {
    int rate = 0;
    std::vector<float> samples;  // -1 … 1
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
    float peak() const {
        float p = 0;
        for (float s : samples) p = std::max(p, std::abs(s));
        return p;
    }
};

// 16-bit mono PCM, as the script writes it.
Wav Read(const std::string& name) {
    std::ifstream in(std::string(TS_SOURCE_ASSETS_DIR) + "/Sounds/" + name + ".wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return w;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        const std::string id(&bytes[at], 4);
        if (id == "fmt ") {
            std::uint32_t rate;
            std::memcpy(&rate, &bytes[at + 12], 4);
            w.rate = static_cast<int>(rate);
        } else if (id == "data") {
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2) {
                std::int16_t v;
                std::memcpy(&v, &bytes[i], 2);
                w.samples.push_back(static_cast<float>(v) / 32767.0f);
            }
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

const char* const kEffects[] = {"Tap", "Click", "BlockGone", "Explosion", "Clunk", "Star", "Tick", "Win", "Lose"};
constexpr float kMusicVolume = 0.6f;  // the music source's volume in the main scene

TEST(SoundContent, EffectsShareOneLevelAndTwoOverTheMusicStayBelowFullScale) {
    const Wav music = Read("Music");
    ASSERT_GT(music.samples.size(), 0u);
    float loudest = 0, second = 0, quietest = 1;
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const Wav w = Read(name);
        ASSERT_GT(w.samples.size(), 0u);
        const float p = w.peak();
        EXPECT_LT(p, 0.999f) << "no sample at full scale";
        if (p > loudest) {
            second = loudest;
            loudest = p;
        } else {
            second = std::max(second, p);
        }
        quietest = std::min(quietest, p);
    }
    // Normalised: within a decibel of each other.
    EXPECT_LT(20 * std::log10(loudest / quietest), 1.0f);
    EXPECT_LT(loudest + second + music.peak() * kMusicVolume, 1.0f);
}

TEST(SoundContent, TheMusicPlaysOverAMinuteBeforeItRepeats) {
    const Wav music = Read("Music");
    ASSERT_GT(music.rate, 0);
    EXPECT_GE(music.seconds(), 60.0);
    // No stretch of ten seconds comes again a whole number of bars later within the minute.
    const double bar = 4 * 60.0 / 96;
    const auto window = static_cast<size_t>(10 * music.rate);
    double own = 0;
    for (size_t i = 0; i < window; ++i) own += std::abs(music.samples[i]);
    for (int k = 1; k * bar < 60; ++k) {
        SCOPED_TRACE(k);
        const auto shift = static_cast<size_t>(k * bar * music.rate);
        double diff = 0;
        for (size_t i = 0; i < window; ++i) {
            const size_t j = (i + shift) % music.samples.size();
            diff += std::abs(music.samples[i] - music.samples[j]);
        }
        EXPECT_GT(diff / own, 0.2) << "the music repeats after " << k << " bars";
    }
}

}  // namespace
