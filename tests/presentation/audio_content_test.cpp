// The sound content: the shipped clip table, songs and store fit what the code expects, and a
// malformed file is reported entry by entry without taking the rest down.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets.hpp"
#include "engine/audio_device.hpp"
#include "engine/content_file.hpp"
#include "engine/log.hpp"
#include "presentation/audio_content.hpp"
#include "services/asset_catalogue.hpp"
#include "services/asset_transfer.hpp"
#include "services/remote_asset_loader.hpp"

namespace {

using Name = AudioEffects::SoundEffectName;
using Channel = AudioEffects::AudioChannelName;

// Collects the channels of each sound name over all rows first, because the later checks compare
// whole names rather than single rows.
TEST(AudioContent, TheShippedClipTableGivesEveryReachableSoundAChannelThatFitsIt) {
    const auto content = sound_effects_content_load(engine::assets::path("sounds/sound_effects.json"));
    EXPECT_TRUE(content.errors.empty());
    // A set per name, so two rows of one name on the same channel count once and a stray row on
    // another channel raises the size to 2.
    std::map<Name, std::set<Channel>> channels;
    for (const SoundClipContent& clip : content.clips) {
        channels[clip.name].insert(clip.channel);
        // The volume and mute of the effects pass over the BackgroundMusic channel, so a clip
        // placed there would ignore the player's effect settings.
        EXPECT_NE(clip.channel, Channel::BackgroundMusic) << clip.file;
        const auto loaded = engine::RecordingAudioDevice().load_clip(engine::assets::path(clip.file), false);
        ASSERT_TRUE(loaded) << clip.file;
        // These two names are the looping ones. A loop must last between 4 and 30 seconds, while a
        // sound played once must last between 0.02 and 3.
        const bool loop = clip.name == Name::AirplaneFlyNoise || clip.name == Name::CityNoise;
        EXPECT_GT(loaded->length, loop ? 4.0 : 0.02) << clip.file;
        EXPECT_LT(loaded->length, loop ? 30.0 : 3.0) << clip.file;
    }
    for (Name reached : {Name::AirplaneFlyNoise, Name::CityNoise, Name::Success, Name::WinFemale, Name::WinMale,
                         Name::UIButtonClick, Name::UIWindowChange, Name::ShoppingEffect, Name::TileTouched,
                         Name::TileReleased, Name::TileRotating})
        EXPECT_TRUE(channels.contains(reached)) << "sound effect " << static_cast<int>(reached);
    // Stopping a loop cleans its first row's channel: all rows of a name share one.
    for (const auto& [name, used] : channels) EXPECT_EQ(used.size(), 1u) << "sound effect " << static_cast<int>(name);
    // Reads the first channel of the set, which stands for the whole name once each set is known
    // to hold one channel.
    auto channel_of = [&](Name n) { return *channels[n].begin(); };
    // Sounds that play together need channels of their own.
    EXPECT_NE(channel_of(Name::CityNoise), Channel::BackgroundNoise);
    // A new request on a channel replaces what it was playing, so a win voice sharing the melody's
    // channel would cut the melody off.
    EXPECT_NE(channel_of(Name::Success), channel_of(Name::WinFemale));
    EXPECT_NE(channel_of(Name::Success), channel_of(Name::WinMale));
    EXPECT_NE(channel_of(Name::UIButtonClick), channel_of(Name::UIWindowChange));
    EXPECT_NE(channel_of(Name::ShoppingEffect), channel_of(Name::UIWindowChange));
    EXPECT_NE(channel_of(Name::TileTouched), channel_of(Name::TileRotating));
}

// Follows a downloadable song the way its data is linked: the key in music.json finds a catalogue
// entry, and the entry names the file inside the store folder.
TEST(AudioContent, TheSongsAreLongEnoughAndTheStoreHoldsTheDownloadableOnesComplete) {
    const auto music = music_content_load(engine::assets::path("music/music.json"));
    EXPECT_TRUE(music.errors.empty());
    ASSERT_EQ(music.shipped.size(), 3u);
    ASSERT_EQ(music.downloadable.size(), 2u);
    // For shipped songs file_or_key is an asset path that can be opened directly; for downloadable
    // ones it is a key that means nothing without the catalogue.
    for (const SongContent& song : music.shipped)
        EXPECT_GE(engine::sound_file_length(engine::assets::path(song.file_or_key)), 60.0) << song.file_or_key;
    const std::filesystem::path store = engine::assets::path("music/store");
    const auto text = engine::content::read_file_text(store / "catalogue.json");
    ASSERT_TRUE(text);
    const AssetCatalogue catalogue = asset_catalogue_parse(*text, "catalogue.json");
    EXPECT_TRUE(catalogue.errors.empty());
    for (const SongContent& song : music.downloadable) {
        EXPECT_TRUE(is_valid_runtime_key(song.file_or_key)) << song.file_or_key;
        const AssetCatalogueEntry* entry = catalogue.find(song.file_or_key);
        // This has to be an assertion that ends the test, since the entry is dereferenced in the
        // checks that follow.
        ASSERT_NE(entry, nullptr) << song.file_or_key;
        // Compares the file in the store with its own catalogue entry, so replacing a song without
        // updating the catalogue can fail here.
        EXPECT_TRUE(asset_transfer::is_complete(store / entry->file, *entry)) << entry->file;
        EXPECT_GE(engine::sound_file_length(store / entry->file), 60.0) << entry->file;
    }
}

// Mixes good and bad entries in one text, so that the good ones prove parsing goes on after an
// error.
TEST(AudioContent, MalformedEntriesAreReportedAndLeftOut) {
    engine::log::set_stderr_enabled(false);
    const auto effects = sound_effects_content_parse(R"({
        "channels": {"Foreground": {"volume": 0.5, "initial_volume": 0.25}, "Default": {"volume": 1},
                     "Nowhere": {}, "UIShort": {"volume": 3}},
        "clips": [
          {"name": "TileTouched", "file": "a.ogg", "channel": "Foreground", "volume": 0.5},
          {"name": "NoSuchSound", "file": "b.ogg", "channel": "Foreground"},
          {"name": "TileTouched", "channel": "Foreground"},
          {"name": "TileTouched", "file": "c.ogg", "channel": "Upstairs"},
          {"name": "TileTouched", "file": "d.ogg", "channel": "Foreground", "volume": -1},
          "not an entry",
          {"name": "Success", "file": "e.ogg", "channel": "BackgroundMelody"}
        ]})", "effects.json");
    // Three errors come from the channels (Default, Nowhere, and the volume of 3) and five from
    // the clips: unknown name, no file, unknown channel, negative volume, and an entry that is no
    // object. Only a.ogg and e.ogg remain of seven clips.
    EXPECT_EQ(effects.errors.size(), 8u);
    ASSERT_EQ(effects.clips.size(), 2u);
    EXPECT_EQ(effects.clips[0].file, "a.ogg");
    EXPECT_FLOAT_EQ(effects.clips[0].volume, 0.5f);
    EXPECT_EQ(effects.clips[1].name, Name::Success);
    // The Success row gives no volume, and a missing volume counts as 1.
    EXPECT_FLOAT_EQ(effects.clips[1].volume, 1.0f);
    // Channel values start at 1 with BackgroundMusic, while the array starts at 0, hence the
    // subtraction.
    EXPECT_FLOAT_EQ(effects.channels[static_cast<size_t>(Channel::Foreground) - 1].volume, 0.5f);
    EXPECT_FLOAT_EQ(effects.channels[static_cast<size_t>(Channel::Foreground) - 1].initial_volume, 0.25f);
    EXPECT_FLOAT_EQ(effects.channels[static_cast<size_t>(Channel::UIShort) - 1].volume, 1.0f);

    const auto music = music_content_parse(
        R"({"shipped": [{"file": "a.ogg", "name": "A"}, {"file": "b.ogg"}], "downloadable": "none"})", "music.json");
    // One error is for b.ogg, which has no name, and one for "downloadable" being a string instead
    // of a list. Neither costs the valid first song.
    EXPECT_EQ(music.errors.size(), 2u);
    ASSERT_EQ(music.shipped.size(), 1u);
    EXPECT_EQ(music.shipped[0].name, "A");
    EXPECT_TRUE(music.downloadable.empty());
    // A root of the wrong kind gives a single error for the whole text, not one for each element.
    EXPECT_EQ(sound_effects_content_parse("[1, 2]", "list.json").errors.size(), 1u);
    // A file that can't be read is also reported through the error list, so callers need no
    // separate check.
    EXPECT_EQ(music_content_load("/nonexistent/music.json").errors.size(), 1u);
}

}  // namespace
