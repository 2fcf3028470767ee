#include "engine/backend/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
constexpr int kChannels = 32;
// A looped clip whose file is larger than this streams: decoded whole, a 30 s music file at the
// device's rate takes over 10 MB; a sound effect is a few kilobytes.
constexpr std::uintmax_t kStreamFrom = 256 * 1024;

extern "C" void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// The sound library writes its own complaints straight to the terminal (a machine without a sound
// card gets a screenful); the mixer's one line in our log says what matters. The library is the
// one SDL loads itself, so it is only looked up, never linked.
void QuietAlsa() {
#ifdef __EMSCRIPTEN__
    return;  // the browser plays through the page's audio, not ALSA
#endif
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&IgnoreAlsa);
}
}  // namespace

Mixer::Mixer(Engine& engine, std::filesystem::path assetsDir) : engine_(engine), assets_(std::move(assetsDir)) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // A machine without a sound device plays silently; nothing is wrong with the game.
        Log::Infof("no sound device, playing without sound ({})", SDL_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
    engine_.Module<AudioModule>().SetListening(true);
    requests_.reserve(32);
}

Mixer::~Mixer() {
    if (auto* m = engine_.FindModule<AudioModule>()) m->SetListening(false);
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::ChunkFree::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void Mixer::MusicFree::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

std::filesystem::path Mixer::FileOf(const AudioClip& clip) const {
    std::filesystem::path file = assets_ / clip.resourcePath();
    if (file.extension() != ".wav" && file.extension() != ".ogg") file += ".wav";
    return file;
}

Mix_Chunk* Mixer::ChunkFor(const AudioClip& clip) {
    const std::string& path = clip.resourcePath();
    if (path.empty()) return nullptr;  // made by code: nothing to read
    auto it = chunks_.find(path);
    if (it != chunks_.end() && it->second.revision == clip.revision()) return it->second.chunk.get();
    // New, or its file was read again (what still plays the old samples stops with them).
    Mix_Chunk* c = Mix_LoadWAV(FileOf(clip).string().c_str());
    if (!c) Log::Warningf("sound \"{}\" cannot be played: {}", path, Mix_GetError());
    Loaded& l = chunks_[path];
    l.chunk.reset(c);
    l.revision = clip.revision();
    return c;
}

bool Mixer::Stream(const AudioRequest& r) {
    if (r.kind != AudioRequest::Kind::Play || !r.loop || r.clip->resourcePath().empty()) return false;
    // One stream: a second looped clip while the first plays goes to a channel as before.
    if (musicSource_ && musicSource_ != r.source && Mix_PlayingMusic()) return false;
    const std::string& path = r.clip->resourcePath();
    if (path != musicPath_ || r.clip->revision() != musicRevision_) {
        const std::filesystem::path file = FileOf(*r.clip);
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec || size <= kStreamFrom) return false;
        Mix_HaltMusic();
        music_.reset(Mix_LoadMUS(file.string().c_str()));
        musicPath_ = path;
        musicRevision_ = r.clip->revision();
        if (!music_) Log::Warningf("music \"{}\" cannot be streamed: {}", path, Mix_GetError());
    }
    if (!music_) return false;
    Mix_VolumeMusic(0);  // the source's volume comes with this frame's update
    if (Mix_PlayMusic(music_.get(), -1) != 0) return false;
    if (paused_) Mix_PauseMusic();
    musicSource_ = r.source;
    ++started_;
    return true;
}

void Mixer::UpdateStream(const std::vector<AudioSource*>& live) {
    if (!musicSource_) return;
    const auto it = std::find(live.begin(), live.end(), musicSource_);
    if (it == live.end() || !Mix_PlayingMusic()) {
        Mix_HaltMusic();
        musicSource_ = nullptr;
        return;
    }
    Mix_VolumeMusic(static_cast<int>(std::clamp((*it)->volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

long Mixer::decodedBytes() const {
    long bytes = 0;
    for (const auto& [path, loaded] : chunks_)
        if (loaded.chunk) bytes += static_cast<long>(loaded.chunk->alen);
    return bytes;
}

int Mixer::streamVolume() const { return open_ && musicSource_ ? Mix_VolumeMusic(-1) : -1; }

void Mixer::Halt(const AudioSource* s) {
    if (s == musicSource_) {
        Mix_HaltMusic();
        musicSource_ = nullptr;
    }
    for (int i = 0; i < kChannels; ++i)
        if (channels_[static_cast<size_t>(i)].source == s) {
            Mix_HaltChannel(i);
            channels_[static_cast<size_t>(i)].source = nullptr;
        }
}

void Mixer::Update() {
    if (!open_) return;
    auto& module = engine_.Module<AudioModule>();
    module.TakeRequests(requests_);
    for (const AudioRequest& r : requests_) {
        if (r.kind == AudioRequest::Kind::Stop) {
            Halt(r.source);
            continue;
        }
        if (r.kind == AudioRequest::Kind::Play) {
            // A source plays one clip: a new Play replaces it (its one-shots go on).
            if (r.source == musicSource_) {
                Mix_HaltMusic();
                musicSource_ = nullptr;
            }
            for (int i = 0; i < kChannels; ++i)
                if (channels_[static_cast<size_t>(i)].source == r.source && channels_[static_cast<size_t>(i)].volumeScale < 0) {
                    Mix_HaltChannel(i);
                    channels_[static_cast<size_t>(i)].source = nullptr;
                }
        }
        if (!r.clip || Stream(r)) continue;
        Mix_Chunk* c = ChunkFor(*r.clip);
        if (!c) continue;
        const int ch = Mix_PlayChannel(-1, c, r.kind == AudioRequest::Kind::Play && r.loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) continue;
        ++started_;
        // A negative scale marks the source's own clip.
        channels_[static_cast<size_t>(ch)] = {r.source, r.kind == AudioRequest::Kind::Play ? -1.0f : r.volumeScale};
        Mix_Volume(ch, 0);
    }
    // Volumes follow the sources every frame.
    const auto& live = module.sources();
    UpdateStream(live);
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[static_cast<size_t>(i)];
        if (!c.source) continue;
        if (!Mix_Playing(i)) {
            c.source = nullptr;
            continue;
        }
        const auto it = std::find(live.begin(), live.end(), c.source);
        if (it == live.end()) {
            Mix_HaltChannel(i);
            c.source = nullptr;
            continue;
        }
        const float v = std::clamp((*it)->volume * (c.volumeScale < 0 ? 1.0f : c.volumeScale), 0.0f, 1.0f);
        Mix_Volume(i, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
    }
}

void Mixer::SetPaused(bool paused) {
    if (!open_ || paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int Mixer::playingChannels() const { return open_ ? Mix_Playing(-1) + (musicSource_ && Mix_PlayingMusic() ? 1 : 0) : 0; }

}  // namespace engine::sdl
