/*
 * Turns the JSON text of the sound settings and the song lists into plain structs. A load function
 * reads the file and passes its text and bare file name to the matching parse function, which
 * checks the root and then walks the lists entry by entry. The small readers return false or an
 * empty optional, and the caller, which knows the entry's place, words the error. Errors collect
 * in the returned content itself, so good entries and problems arrive together.
 */
#include "presentation/audio_content.hpp"

#include <nlohmann/json.hpp>

#include "engine/content_file.hpp"
#include "engine/text_format.hpp"

namespace {

using nlohmann::json;

// The position in this table becomes the enum value, because enum_from_text casts the index. The
// order must therefore match AudioEffects::SoundEffectName; a name inserted in the middle shifts
// the meaning of those after it.
constexpr std::string_view sound_effect_names[AudioEffects::sound_effect_names_amount] = {
    "AirplaneFlyNoise", "Success",      "TaDa",        "WinFemale",   "WinMale",      "UIButtonClick",
    "UIWindowChange",   "ItemTouch",    "ItemLeave",   "ItemBreaking", "ItemRotating", "ItemValid",
    "ItemNotValid",     "ItemNotice",   "CityNoise",   "ScaryMelody", "LossFemale",   "LossMale",
    "ShoppingEffect",   "Vospen",       "TileTouched", "TileReleased", "TileRotating", "TileDestroyed"};

// Also indexed by enum value: Default is 0, BackgroundMusic 1 and UILong 9. The channel array
// filled in sound_effects_content_parse relies on this numbering.
constexpr std::string_view channel_names[] = {"Default",    "BackgroundMusic", "BackgroundNoise",
                                              "BackgroundMelody", "BackgroundEffect", "BackgroundEffectLong",
                                              "Character",  "Foreground",      "UIShort",
                                              "UILong"};

void report(std::vector<std::string>& errors, const std::string& where, const std::string& problem) {
    engine::content::report(errors, "AudioContent", where, problem);
}

// Bad syntax and a root of another type both come back as a discarded value, so callers need just
// one check.
json parse_object(std::string_view text, const std::string& name, std::vector<std::string>& errors) {
    // The nullptr means no parser callback, and false turns exceptions off, so bad syntax gives a
    // discarded value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report(errors, name, "not a JSON object");
        return json(json::value_t::discarded);
    }
    return root;
}

// The list under key, or an empty one after reporting.
json list_of(const json& root, const char* key, const std::string& name, std::vector<std::string>& errors) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        report(errors, name, std::string("\"") + key + "\" is missing or not a list");
        // An empty array lets callers run their loop zero times without a special case.
        return json::array();
    }
    return *it;
}

// A value that is missing, not a string or empty counts as absent, and out then stays as it was.
bool read_text(const json& entry, const char* key, std::string& out) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

// A factor from 0 to 1 under key; missing keeps the default.
bool read_factor(const json& entry, const char* key, float& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return true;
    // Both ends are allowed: 0 and 1 pass, while 1.5 or a quoted number fails and leaves out
    // unchanged.
    if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 1.0) return false;
    out = it->get<float>();
    return true;
}

// The match is exact and case-sensitive, and the index found is the enum value.
template <typename Enum, size_t N>
std::optional<Enum> enum_from_text(const std::string_view (&names)[N], std::string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<Enum>(i);
    return std::nullopt;
}

// Content must be named at the call, as it can't be deduced from the arguments. An unreadable file
// still yields a Content, with its defaults and one error.
template <typename Content, typename Parse>
Content load(const std::filesystem::path& file, Parse parse) {
    const std::string name = file.filename().string();
    const auto text = engine::content::read_file_text(file);
    if (!text) {
        Content content;
        report(content.errors, name, "cannot be read");
        return content;
    }
    return parse(*text, name);
}

// Stops at the first problem, so a bad clip gives one error line. The comma expressions report and
// then yield nullopt; text is scratch space for both name lookups.
std::optional<SoundClipContent> clip_of(const json& entry, const std::string& where, std::vector<std::string>& errors) {
    SoundClipContent clip;
    std::string text;
    if (!entry.is_object()) return report(errors, where, "not an object"), std::nullopt;
    const auto name = read_text(entry, "name", text) ? sound_effect_name_from_text(text) : std::nullopt;
    if (!name) return report(errors, where, "\"name\" is not a sound effect"), std::nullopt;
    if (!read_text(entry, "file", clip.file)) return report(errors, where, "\"file\" is missing"), std::nullopt;
    const auto channel = read_text(entry, "channel", text) ? audio_channel_name_from_text(text) : std::nullopt;
    if (!channel) return report(errors, where, "\"channel\" is not a channel"), std::nullopt;
    if (!read_factor(entry, "volume", clip.volume))
        return report(errors, where, "\"volume\" is not a number from 0 to 1"), std::nullopt;
    clip.name = *name;
    clip.channel = *channel;
    return clip;
}

std::vector<SongContent> songs_of(const json& root, const char* key, const char* id_key, const std::string& name,
                                  std::vector<std::string>& errors) {
    std::vector<SongContent> songs;
    const json list = list_of(root, key, name, errors);
    for (size_t i = 0; i < list.size(); ++i) {
        SongContent song;
        // The id key differs by list, "file" or "key", but either text ends up in file_or_key.
        if (!list[i].is_object() || !read_text(list[i], id_key, song.file_or_key) || !read_text(list[i], "name", song.name)) {
            // The index counts from zero over the JSON list, skipped entries included, so 2 means
            // the third entry as written.
            report(errors, engine::format_text("{0}, {1} {2}", name, key, i),
                   std::string("needs the texts \"") + id_key + "\" and \"name\"");
            continue;
        }
        songs.push_back(std::move(song));
    }
    return songs;
}

}  // namespace

std::optional<AudioEffects::SoundEffectName> sound_effect_name_from_text(std::string_view text) {
    return enum_from_text<AudioEffects::SoundEffectName>(sound_effect_names, text);
}

// The text "Default" is a valid name here, so a caller that needs a real channel must exclude it
// itself.
std::optional<AudioEffects::AudioChannelName> audio_channel_name_from_text(std::string_view text) {
    return enum_from_text<AudioEffects::AudioChannelName>(channel_names, text);
}

SoundEffectsContent sound_effects_content_parse(std::string_view text, const std::string& name) {
    SoundEffectsContent content;
    const json root = parse_object(text, name, content.errors);
    if (root.is_discarded()) return content;
    // Channel settings are optional: without the key each factor stays at 1 and no error is added.
    // Only a value of the wrong type is reported.
    const auto channels = root.find("channels");
    if (channels != root.end() && channels->is_object()) {
        for (const auto& [channel_text, entry] : channels->items()) {
            const std::string where = name + ", channel " + channel_text;
            const auto channel = audio_channel_name_from_text(channel_text);
            if (!channel || *channel == AudioEffects::AudioChannelName::Default) {
                report(content.errors, where, "not a channel");
                continue;
            }
            // Read into a local first, so a good "volume" beside a bad "initial_volume" doesn't
            // half-change the channel.
            SoundChannelContent read;
            if (!entry.is_object() || !read_factor(entry, "volume", read.volume) ||
                !read_factor(entry, "initial_volume", read.initial_volume)) {
                report(content.errors, where, "\"volume\" and \"initial_volume\" must be numbers from 0 to 1");
                continue;
            }
            // Channel 1 sits at index 0 and channel 9 at index 8. Default, being 0, would wrap
            // around to a huge index, which is why it is refused above.
            content.channels[static_cast<size_t>(*channel) - 1] = read;
        }
    } else if (channels != root.end()) {
        report(content.errors, name, "\"channels\" is not an object");
    }
    // Unlike the channels, the clip list is required. Clips keep their file order, and several may
    // share one effect name.
    const json clips = list_of(root, "clips", name, content.errors);
    for (size_t i = 0; i < clips.size(); ++i)
        if (auto clip = clip_of(clips[i], engine::format_text("{0}, clip {1}", name, i), content.errors))
            content.clips.push_back(std::move(*clip));
    return content;
}

SoundEffectsContent sound_effects_content_load(const std::filesystem::path& file) {
    return load<SoundEffectsContent>(file, sound_effects_content_parse);
}

MusicContent music_content_parse(std::string_view text, const std::string& name) {
    MusicContent content;
    const json root = parse_object(text, name, content.errors);
    if (root.is_discarded()) return content;
    // The two lists are read independently: if one is missing it is reported and stays empty, and
    // the other still loads.
    content.shipped = songs_of(root, "shipped", "file", name, content.errors);
    content.downloadable = songs_of(root, "downloadable", "key", name, content.errors);
    return content;
}

MusicContent music_content_load(const std::filesystem::path& file) {
    return load<MusicContent>(file, music_content_parse);
}
