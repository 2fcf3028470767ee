/*
 * Works out a clip's length and format by walking the chunks of a WAV file; the samples are
 * measured, not kept. Reload runs the same parser into a temporary clip, so a file that fails to
 * parse throws before the live clip changes.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileRead.h"

namespace engine {

AudioClip::AudioClip(std::string name, double length, int frequency, int channels)
    : name_(std::move(name)), length_(length), frequency_(frequency), channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int frequency, int channels) {
    if (lengthSeconds < 0) throw Error("audio clip \"" + name + "\": the length must not be negative");
    if (frequency <= 0 || channels <= 0) throw Error("audio clip \"" + name + "\": frequency and channels must be positive");
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, frequency, channels);
}

namespace {

// Builds a little-endian value byte by byte, whatever the host's byte order: 44 AC 00 00 gives
// 44100. The caller must make sure that four bytes exist from `at`.
std::uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& b, size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const AssetSource& source) {
    const std::string shown = source.Shown(".wav");
    const std::filesystem::path file = source.File(".wav");
    if (file.extension() != ".wav") throw ContentError(shown + ": only WAV sound files are supported");
    const std::string bytes = ReadFileAs<ContentError>(file, FileKinds::kSound, shown);
    const std::vector<unsigned char> b(bytes.begin(), bytes.end());
    auto fail = [&](const std::string& why) -> ContentError { return ContentError(shown + ": not a readable WAV file: " + why); };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        throw fail("no RIFF/WAVE header");
    int channels = 0, frequency = 0, blockAlign = 0;
    std::uint32_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    // Each turn needs a whole 8-byte chunk header; fewer trailing bytes end the walk. Chunks with
    // other ids are skipped, and format and data may come in either order.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // Both checks are needed: the size is only what the file claims, while the second test
            // keeps the reads below inside the buffer.
            if (size < 16 || body + 16 > b.size()) throw fail("short format chunk");
            channels = U16(b, body + 2);
            frequency = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            haveFormat = true;
        } else if (id == "data") {
            // A truncated file still plays what it holds.
            dataBytes = static_cast<std::uint32_t>(std::min<size_t>(size, b.size() - body));
            haveData = true;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6. Without this, every
        // later header would be read one byte off.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) throw fail("no format chunk");
    if (!haveData) throw fail("no data chunk");
    // Also guards the divisions below, and catches a sample rate too large for an int, which turns
    // negative in the cast.
    if (channels <= 0 || frequency <= 0 || blockAlign <= 0) throw fail("channels, sample rate and block size must be positive");
    // Whole frames only: the integer division drops a cut-off last frame. With 4-byte frames at
    // 44100 Hz, 176402 bytes give 44100 frames, which is 1 second.
    const double frames = static_cast<double>(dataBytes / static_cast<std::uint32_t>(blockAlign));
    std::string name = std::filesystem::path(source.resourcePath).stem().string();
    return std::make_shared<AudioClip>(std::move(name), frames / frequency, frequency, channels);
}

void AudioClip::Reload(const AssetSource& source) {
    auto fresh = LoadAsset(source);
    length_ = fresh->length_;
    frequency_ = fresh->frequency_;
    channels_ = fresh->channels_;
}

}  // namespace engine
