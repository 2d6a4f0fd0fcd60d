/*
 * Plays clips through SDL_mixer by mapping voice numbers onto a table of slots, one per mixer
 * channel plus a last one for the music stream. play() picks a slot, start() hands the samples to
 * the mixer, and the later calls find the slot again by its voice number, so a number whose slot
 * was taken over simply no longer matches. Effects report their position from a clock kept in the
 * slot, since the mixer is asked for a position only for music. The device must be open before
 * clips load, because samples are converted to its rate and channel count and lengths are computed
 * from them.
 */
#include "engine/sdl/sdl_audio.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

namespace engine::sdl {
namespace {

// Maps 0..1 onto the mixer's integer range, so 0.5 gives 64 of 128. Clamping matters below zero
// too: the mixer takes a negative volume as a query and would leave the level unchanged.
int mixer_volume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

struct Native {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    ~Native() {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
        if (music != nullptr) Mix_FreeMusic(music);
    }
};

// The mixer converts a clip in a buffer a few times the size of the result and keeps all of it:
// give back what the samples do not use.
void fit_samples(Mix_Chunk& chunk) {
    // Zero in allocated marks a buffer the chunk does not own, which must not be reallocated.
    if (chunk.allocated == 0 || chunk.abuf == nullptr || chunk.alen == 0) return;
    // The buffer may move, so this runs right after loading, before a channel can be reading it.
    // If the reallocation fails, the old buffer is still valid and stays in place.
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk.abuf, chunk.alen))) chunk.abuf = fitted;
}

// The clip must hold a non-null native made by this device, as the cast is unchecked; play() tests
// for null before start() gets here.
const Native& native(const AudioClip& clip) { return *static_cast<const Native*>(clip.native.get()); }

extern "C" void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library prints its own errors on standard error while
// SDL probes it; the game says it once in its log instead. Looked up at run time: ALSA may be absent.
void silence_alsa_errors() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // The handler stays null when the symbol is not found, and nothing is installed.
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) set(quiet_alsa);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    silence_alsa_errors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        log::warning(std::string("audio, no sound device, the game goes on silent, ex: ") + Mix_GetError());
        // The audio subsystem stays up until SDL_Quit: shutting it here waits for SDL's device
        // watcher thread and delays the first frame by up to 100 ms.
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Created only once the device is open, so the closing calls in the destructor always match a
    // successful open.
    std::unique_ptr<SdlAudio> self(new SdlAudio());
    // The open call lets the device change rate and channel count but not the sample format. Ask
    // for what was really granted, since lengths and start offsets are computed from these values.
    Mix_QuerySpec(&self->_frequency, &self->_format, &self->_channels);
    Mix_AllocateChannels(channel_count);
    // Sized once here: index_of() subtracts addresses, so a slot's place in the table is its
    // channel number, with the music stream last.
    self->_slots.resize(channel_count + 1);
    const char* driver = SDL_GetCurrentAudioDriver();
    log::info(std::string("audio, sound device open, driver ") + (driver != nullptr ? driver : "?"));
    return self;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _slots.clear();  // the parts refer to clips' buffers; drop them while the mixer is open
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudio::declare_clip(const std::filesystem::path& file) {
    std::shared_ptr<AudioClip> clip = clip_from_headers(file, false);
    // play() refuses the clip while this is false, so a clip known only by its headers can be
    // handed out before its samples exist.
    if (clip) clip->_ready.store(false);
    return clip;
}

// Reads only the clip's file name and leaves the clip itself alone. The returned untyped pointer
// still frees the samples correctly, because the shared pointer remembers the type it was made
// with.
std::shared_ptr<void> SdlAudio::decode_clip(const AudioClip& clip) {
    auto data = std::make_shared<Native>();
    data->chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (data->chunk == nullptr) {
        log::error("audio, could not load clip " + clip.file.string() + ", ex: " + Mix_GetError());
        return nullptr;
    }
    fit_samples(*data->chunk);
    return data;
}

AudioClipRef SdlAudio::load_clip(const std::filesystem::path& file, bool streamed) {
    auto data = std::make_shared<Native>();
    const std::string name = file.string();
    if (streamed) data->music = Mix_LoadMUS(name.c_str());
    else if ((data->chunk = Mix_LoadWAV(name.c_str())) != nullptr) fit_samples(*data->chunk);
    if (data->music == nullptr && data->chunk == nullptr) {
        log::error("audio, could not load clip " + name + ", ex: " + Mix_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->file = file;
    clip->streamed = streamed;
    if (data->chunk != nullptr) {
        const int frame_bytes = (SDL_AUDIO_BITSIZE(_format) / 8) * _channels;
        // The samples are already in the device's layout: 176400 bytes of 16-bit stereo at 44100
        // Hz are 4 bytes a frame, hence 1.0 second.
        clip->length = static_cast<double>(data->chunk->alen) / (static_cast<double>(frame_bytes) * _frequency);
    } else {
        // The mixer reports an unknown duration as negative; it becomes 0, which position() treats
        // as no known length.
        clip->length = std::max(0.0, Mix_MusicDuration(data->music));
    }
    clip->native = data;
    return clip;
}

SdlAudio::Slot* SdlAudio::slot_of(VoiceId voice) {
    // Stopped slots carry no_voice, so without this test the search would return an idle slot.
    if (voice == no_voice) return nullptr;
    for (auto& s : _slots)
        if (s.voice == voice) return &s;
    return nullptr;
}
const SdlAudio::Slot* SdlAudio::slot_of(VoiceId voice) const { return const_cast<SdlAudio*>(this)->slot_of(voice); }

// Seconds into the sound, not wrapped for loops: the offset at the last start or resume plus the
// time since. With offset 2.0 and 1500 ms gone it gives 3.5; while paused, the offset alone.
double SdlAudio::elapsed(const Slot& s) const {
    double t = s.offset;
    if (!s.paused) t += static_cast<double>(SDL_GetTicks64() - s.started_ms) / 1000.0;
    return t;
}

bool SdlAudio::start(int index, const AudioClipRef& clip, bool loop, double from_seconds) {
    Slot& slot = _slots[static_cast<size_t>(index)];
    const Native& data = native(*clip);
    slot.part.reset();
    if (index == music_slot) {
        // The two play calls count differently: 1 plays music once, while a channel takes 0 extra
        // repeats. -1 loops for ever in both.
        if (Mix_PlayMusic(data.music, loop ? -1 : 1) != 0) return false;
        if (from_seconds > 0.0) Mix_SetMusicPosition(from_seconds);
    } else {
        Mix_Chunk* chunk = data.chunk;
        if (from_seconds > 0.0) {
            // The mixer plays chunks from their start only: play a chunk that views the clip's
            // samples from the wanted position.
            const int frame_bytes = (SDL_AUDIO_BITSIZE(_format) / 8) * _channels;
            // Whole frames are counted before multiplying, so the cut never falls inside a frame:
            // 0.5 s at 44100 Hz with 4-byte frames skips 22050 * 4 = 88200 bytes. A start beyond
            // the end is limited to the clip's length.
            const Uint32 skip = std::min<Uint32>(
                chunk->alen, static_cast<Uint32>(from_seconds * _frequency) * static_cast<Uint32>(frame_bytes));
            slot.part.reset(Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip), Mix_FreeChunk);
            if (!slot.part) return false;
            chunk = slot.part.get();
        }
        if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) < 0) return false;
    }
    // Holding the clip keeps its samples alive while the mixer reads them, also for a part, which
    // only points into them.
    slot.clip = clip;
    slot.loop = loop;
    slot.paused = false;
    slot.offset = std::max(0.0, from_seconds);
    slot.started_ms = SDL_GetTicks64();
    return true;
}

VoiceId SdlAudio::play(const AudioClipRef& clip, bool loop, float volume, double from_seconds) {
    if (!clip || !clip->is_ready() || !clip->native) return no_voice;
    int index = music_slot;
    if (!clip->streamed) {
        // A free channel: neither sounding nor held paused by a source.
        index = -1;
        for (int i = 0; i < channel_count; ++i)
            if (Mix_Playing(i) == 0 && !_slots[static_cast<size_t>(i)].paused) {
                index = i;
                break;
            }
        if (index < 0) {
            log::warning("audio, every channel is busy, clip not played: " + clip->name);
            return no_voice;
        }
    }
    if (!start(index, clip, loop, from_seconds)) {
        log::warning("audio, could not play clip " + clip->name + ", ex: " + Mix_GetError());
        return no_voice;
    }
    Slot& slot = _slots[static_cast<size_t>(index)];
    // The new number replaces that of a finished sound or of the previous song, whose holder then
    // finds no slot. It must be set before set_volume(), which looks the slot up by it.
    slot.voice = _next++;
    set_volume(slot.voice, volume);
    return slot.voice;
}

void SdlAudio::pause(VoiceId voice) {
    Slot* s = slot_of(voice);
    if (s == nullptr || s->paused || !is_playing(voice)) return;
    // Taken before the flag is set, because elapsed() stops counting the running time once the
    // slot is paused.
    s->offset = elapsed(*s);
    s->paused = true;
    if (index_of(s) == music_slot) Mix_PauseMusic();
    else Mix_Pause(index_of(s));
}

void SdlAudio::resume(VoiceId voice) {
    Slot* s = slot_of(voice);
    if (s == nullptr || !s->paused) return;
    s->paused = false;
    // Restarting the clock here leaves the time spent paused out of the position.
    s->started_ms = SDL_GetTicks64();
    if (index_of(s) == music_slot) Mix_ResumeMusic();
    else Mix_Resume(index_of(s));
}

void SdlAudio::stop(VoiceId voice) {
    Slot* s = slot_of(voice);
    if (s == nullptr) return;
    if (index_of(s) == music_slot) Mix_HaltMusic();
    else Mix_HaltChannel(index_of(s));
    s->voice = no_voice;
    // A slot left marked as paused would never be picked as a free channel again.
    s->paused = false;
}

void SdlAudio::set_volume(VoiceId voice, float volume) {
    Slot* s = slot_of(voice);
    if (s == nullptr) return;
    if (index_of(s) == music_slot) Mix_VolumeMusic(mixer_volume(volume));
    else Mix_Volume(index_of(s), mixer_volume(volume));
}

bool SdlAudio::is_playing(VoiceId voice) const {
    const Slot* s = slot_of(voice);
    if (s == nullptr || s->paused) return false;
    return index_of(s) == music_slot ? Mix_PlayingMusic() != 0 : Mix_Playing(index_of(s)) != 0;
}

double SdlAudio::position(VoiceId voice) const {
    const Slot* s = slot_of(voice);
    if (s == nullptr || (!s->paused && !is_playing(voice))) return 0.0;
    if (index_of(s) == music_slot) {
        const double p = Mix_GetMusicPosition(native(*s->clip).music);
        if (p >= 0.0) return p;
    }
    const double t = elapsed(*s);
    const double length = s->clip->length;
    if (length <= 0.0) return t;
    // With a length of 2.5 and 6.0 seconds elapsed, a loop is at 1.0 and a single play stays at
    // 2.5.
    return s->loop ? std::fmod(t, length) : std::min(t, length);
}

void SdlAudio::set_position(VoiceId voice, double seconds) {
    Slot* s = slot_of(voice);
    if (s == nullptr) return;
    seconds = std::max(0.0, seconds);
    const bool was_paused = s->paused;
    if (index_of(s) == music_slot && !was_paused) {
        Mix_SetMusicPosition(seconds);
        s->offset = seconds;
        s->started_ms = SDL_GetTicks64();
        return;
    }
    // Restart from the position, keeping the channel's volume and its paused state.
    const int index = index_of(s);
    // A volume of -1 only reads the current level.
    const int volume = index == music_slot ? Mix_VolumeMusic(-1) : Mix_Volume(index, -1);
    const VoiceId keep = s->voice;
    const AudioClipRef clip = s->clip;
    if (index == music_slot) Mix_HaltMusic();
    else Mix_HaltChannel(index);
    if (!start(index, clip, s->loop, seconds)) {
        // The channel was already halted, so after a failed restart the voice is given up.
        s->voice = no_voice;
        return;
    }
    s->voice = keep;
    if (index == music_slot) Mix_VolumeMusic(volume);
    else Mix_Volume(index, volume);
    if (was_paused) {
        // start() left the sound running, and pause() acts only on a playing voice, so the number
        // had to be restored first. pause() then stores a slightly later offset, which the exact
        // position replaces.
        s->paused = false;
        pause(keep);
        s->offset = seconds;
    }
}

}  // namespace engine::sdl

namespace engine::sdl {

bool install_sdl_audio() {
    auto device = SdlAudio::open();
    if (!device) return false;
    set_audio_device(std::move(device));
    return true;
}

}  // namespace engine::sdl
