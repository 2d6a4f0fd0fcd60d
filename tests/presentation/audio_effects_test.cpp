// Sound effects: which channel and clip row a request plays, at what volume, mute and volume on
// channels 2 to 9 only, the win voice and the character's loss sound, the log lines.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_source.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/shuffler.hpp"

namespace {

using Name = AudioEffects::SoundEffectName;
using Channel = AudioEffects::AudioChannelName;

// Only the name and length are filled in. The tests tell clips apart by name, and the default
// length of one second is longer than the 0.4 s by which the loop test moves the clock.
engine::AudioClipRef clip(const std::string& name, double seconds = 1.0) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->length = seconds;
    return c;
}

// Nine channels with factors 0.1 .. 0.9 (channel n has n / 10) and a small clip table: three
// rows for TileTouched, one for most others, none for the Item* names.
class AudioEffectsTest : public testing::Test {
protected:
    // Builds the component by hand before each test: channels first, then the clip rows, and
    // init() last, because init() works from the row table and a row added later needs another
    // init() to be considered.
    void SetUp() override {
        // Time stands still unless a test advances this clock, so playback positions can be
        // compared exactly.
        engine::install_test_clock();
        engine::log::set_stderr_enabled(false);
        engine::log::clear_capture();
        auto& object = scene.create_object("AudioEffects");
        effects = &object.add_component<AudioEffects>();
        AudioEffects::AudioChannels& c = effects->_audio_channels;
        // The order here must match the numeric values of the channel enum, 1 to 9: source() turns
        // a channel into an index by subtracting one, and the factor below is worked out from the
        // same index.
        AudioEffects::AudioChannel* channels[] = {&c._background_music, &c._background_noise, &c._background_melody,
                                                  &c._background_effect, &c._background_effect_long, &c._character,
                                                  &c._foreground, &c._ui_short, &c._ui_long};
        for (int i = 0; i < 9; ++i) {
            sources[i] = &scene.create_object("Channel" + std::to_string(i + 1), &object).add_component<engine::AudioSource>();
            channels[i]->_audio_source = sources[i];
            // Every channel gets a different factor, so a volume computed with the wrong channel
            // shows up. Foreground is at index 6 and gets 0.7; UIShort is at index 7 and gets 0.8.
            channels[i]->_normalized_volume_multiplier_default = static_cast<float>(i + 1) / 10.0f;
            // The user's volume starts at full, so until a test changes it the expected volume is
            // simply row factor times channel factor.
            channels[i]->_normalized_volume_current_stand_alone = 1.0f;
        }
        // Most rows have volume 1; CityNoise and two of the TileTouched rows have less, so that
        // the row's own factor can be seen in the result. The order of the TileTouched rows
        // matters too: the draw test maps index 0, 1, 2 to tap_1, tap_2, tap_3.
        const struct {
            Name name;
            const char* clip;
            Channel channel;
            float volume;
        } rows[] = {
            {Name::AirplaneFlyNoise, "drone", Channel::BackgroundNoise, 1.0f},
            {Name::CityNoise, "city", Channel::BackgroundEffectLong, 0.5f},
            {Name::ScaryMelody, "scary", Channel::BackgroundMelody, 1.0f},
            {Name::Success, "success", Channel::BackgroundMelody, 1.0f},
            {Name::WinFemale, "win_female", Channel::Character, 1.0f},
            {Name::WinMale, "win_male", Channel::Character, 1.0f},
            {Name::LossFemale, "loss_female", Channel::Character, 1.0f},
            {Name::LossMale, "loss_male", Channel::Character, 1.0f},
            {Name::UIButtonClick, "click", Channel::UIShort, 1.0f},
            {Name::UIWindowChange, "swish", Channel::UILong, 1.0f},
            {Name::ShoppingEffect, "bell", Channel::BackgroundMelody, 1.0f},
            {Name::TaDa, "tada", Channel::BackgroundMelody, 1.0f},
            {Name::Vospen, "vospen", Channel::Character, 1.0f},
            {Name::TileTouched, "tap_1", Channel::Foreground, 1.0f},
            {Name::TileTouched, "tap_2", Channel::Foreground, 0.5f},
            {Name::TileTouched, "tap_3", Channel::Foreground, 0.25f},
            {Name::TileReleased, "settle", Channel::Foreground, 1.0f},
            {Name::TileRotating, "spin", Channel::BackgroundEffect, 1.0f},
            {Name::TileDestroyed, "break", Channel::BackgroundEffectLong, 1.0f},
        };
        for (const auto& row : rows)
            effects->_sound_effect_and_clip_array.push_back({row.name, clip(row.clip), row.channel, row.volume});
        effects->init();
    }

    // Valid for the nine real channels only; Channel::Default has no entry in sources.
    engine::AudioSource& source(Channel channel) { return *sources[static_cast<int>(channel) - 1]; }
    // Gives an empty string when the channel holds no clip, so a test can expect "" to mean that
    // nothing was played or that the channel was cleaned.
    std::string clip_on(Channel channel) {
        const auto c = source(channel).clip();
        return c ? c->name : "";
    }
    // The next value the engine generator will give.
    static float next_value() {
        // Drawing from a copy leaves the engine generator where it was, so the code under test
        // receives this same value on its next draw. Call it right before the operation being
        // predicted.
        engine::Xorshift128 copy = engine::random::global();
        return copy.value();
    }

    // The scene holds the objects; the pointers below only refer to components inside it and must
    // not be used beyond the fixture's life.
    engine::Scene scene;
    AudioEffects* effects = nullptr;
    engine::AudioSource* sources[9] = {};
};

// Runs each parameterless operation through a member pointer and checks the source as well as the
// channel's own record of its last effect, since the two are stored separately.
TEST_F(AudioEffectsTest, EachOperationPlaysItsNameOnTheClipRowsOwnChannel) {
    struct Case {
        const char* operation;
        void (AudioEffects::*play)();
        Channel channel;
        const char* clip;
    } cases[] = {
        {"play_ui_click", &AudioEffects::play_ui_click, Channel::UIShort, "click"},
        {"play_ui_windows_change", &AudioEffects::play_ui_windows_change, Channel::UILong, "swish"},
        {"play_shopping_effect", &AudioEffects::play_shopping_effect, Channel::BackgroundMelody, "bell"},
        {"play_vospen_effect", &AudioEffects::play_vospen_effect, Channel::Character, "vospen"},
        {"play_tile_released", &AudioEffects::play_tile_released, Channel::Foreground, "settle"},
        {"play_tile_rotating", &AudioEffects::play_tile_rotating, Channel::BackgroundEffect, "spin"},
        {"play_tile_destroyed", &AudioEffects::play_tile_destroyed, Channel::BackgroundEffectLong, "break"},
        {"audio_effect_play_game_win_melody", &AudioEffects::audio_effect_play_game_win_melody,
         Channel::BackgroundMelody, "success"},
    };
    // Channels are not cleaned between cases. The win melody therefore has to replace the "bell"
    // clip that the shopping effect left on BackgroundMelody.
    for (const Case& c : cases) {
        (effects->*c.play)();
        EXPECT_EQ(clip_on(c.channel), c.clip) << c.operation;
        EXPECT_TRUE(source(c.channel).is_playing()) << c.operation;
        EXPECT_FALSE(source(c.channel).loop()) << c.operation;
        EXPECT_EQ(effects->_map_audio_channel_name_to_audio_channel[c.channel]._last_playing_sound_effect._audio_clip->name,
                  c.clip)
            << c.operation;
    }
    // A named channel wins over the row's own; a new request on a channel replaces what it played.
    effects->audio_effect_play_in_channel(Channel::UIShort, Name::TileReleased, true);
    EXPECT_EQ(clip_on(Channel::UIShort), "settle");
    EXPECT_TRUE(source(Channel::UIShort).loop());
    // The row's volume travels with the effect but the factor belongs to the channel really used:
    // 0.8 for UIShort, not the 0.7 of Foreground, which the row names.
    EXPECT_FLOAT_EQ(source(Channel::UIShort).volume(), 1.0f * 0.8f);
    effects->audio_effect_play_in_default_channel(Name::UIButtonClick, false);
    EXPECT_EQ(clip_on(Channel::UIShort), "click");
    // The loop flag is set anew by each request; the looping effect before it must not leave its
    // flag behind.
    EXPECT_FALSE(source(Channel::UIShort).loop());
}

// Predicts every play from a copy of the generator taken just before it. An expected index of 2,
// for example, means tap_3 at 0.25 × 0.7 = 0.175.
TEST_F(AudioEffectsTest, OneRowIsDrawnPerPlayFromTheEngineGenerator) {
    const std::map<std::string, float> volumes = {{"tap_1", 1.0f}, {"tap_2", 0.5f}, {"tap_3", 0.25f}};
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        engine::Xorshift128 copy = engine::random::global();
        // The upper bound is exclusive, so the result is 0, 1 or 2, an index into the three rows
        // in table order.
        const int expected = copy.range(0, 3);
        effects->play_tile_touched();
        const std::string name = clip_on(Channel::Foreground);
        EXPECT_EQ(name, "tap_" + std::to_string(expected + 1));
        EXPECT_FLOAT_EQ(source(Channel::Foreground).volume(), volumes.at(name) * 0.7f);
        drawn.insert(name);
    }
    // Makes sure the loop really met all three rows. With even draws, the chance that 60 plays
    // miss one is about 8 in 100 billion.
    EXPECT_EQ(drawn.size(), 3u);
}

// Covers three ways for a request to find nothing to play: no row for the name, a row whose
// channel is Default, and a name missing from the map. None may throw, start a clip or use up a
// random number.
TEST_F(AudioEffectsTest, NamesWithoutRowsPlayNothingAndRowsWithoutAChannelAreLeftOut) {
    effects->_sound_effect_and_clip_array.push_back({Name::ItemValid, clip("valid"), Channel::Default, 1.0f});
    effects->init();
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "AudioEffects, init"));
    engine::log::clear_capture();
    // Counted after init(), so that only the calls below are measured.
    const uint64_t draws = engine::random::draw_count();
    for (auto play : {&AudioEffects::play_item_touch, &AudioEffects::play_item_leave, &AudioEffects::play_item_breaking,
                      &AudioEffects::play_item_rotating, &AudioEffects::play_item_valid,
                      &AudioEffects::play_item_not_valid, &AudioEffects::play_item_notice})
        (effects->*play)();
    effects->play_scary_melody(false);
    // Stopping must also cope with a name that has no data, so the city noise entry is removed
    // before its stop is requested.
    effects->_map_sound_effect_name_to_sound_effect_data.erase(Name::CityNoise);
    effects->play_city_noise(false);
    for (engine::AudioSource* s : sources) EXPECT_FALSE(s->clip());
    // A draw made for a missing name would shift the random sequence for everything else that uses
    // the engine generator.
    EXPECT_EQ(engine::random::draw_count(), draws);
    // Only play_item_touch says anything.
    const auto lines = engine::log::captured();
    // The error from init() was cleared above, so the single line left comes from the seven item
    // calls and the two stops.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "play_item_touch");
}

// The three loops do not stop alike: background noise is paused and keeps its clip, while city
// noise and the scary melody clear their channels.
TEST_F(AudioEffectsTest, LoopsStartOnTheirChannelsAndStopAsTheyShould) {
    effects->background_noise_play(true);
    effects->play_city_noise(true);
    effects->play_scary_melody(true);
    EXPECT_EQ(clip_on(Channel::BackgroundNoise), "drone");
    EXPECT_EQ(clip_on(Channel::BackgroundEffectLong), "city");
    EXPECT_EQ(clip_on(Channel::BackgroundMelody), "scary");
    for (Channel c : {Channel::BackgroundNoise, Channel::BackgroundEffectLong, Channel::BackgroundMelody}) {
        EXPECT_TRUE(source(c).loop());
        EXPECT_TRUE(source(c).is_playing());
    }
    // Row volume 0.5 times the channel's factor 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(source(Channel::BackgroundEffectLong).volume(), 0.5f * 0.5f);

    effects->background_noise_play(false);  // paused, clip kept
    EXPECT_FALSE(source(Channel::BackgroundNoise).is_playing());
    EXPECT_EQ(clip_on(Channel::BackgroundNoise), "drone");
    effects->play_city_noise(false);  // the channel is cleaned
    EXPECT_FALSE(source(Channel::BackgroundEffectLong).clip());
    effects->play_scary_melody(false);
    EXPECT_FALSE(source(Channel::BackgroundMelody).clip());

    // The cast holds because SetUp installed the test clock. The time passes while the noise is
    // paused, so a position that had kept running would read 0.4 below instead of 0.
    static_cast<engine::TestClock&>(engine::clock()).advance(0.4);
    effects->background_noise_play(true);  // starts again from the beginning
    EXPECT_TRUE(source(Channel::BackgroundNoise).is_playing());
    EXPECT_NEAR(source(Channel::BackgroundNoise).time(), 0.0, 1e-9);
}

// A channel's volume is the product of the row's factor, the channel's factor and the user's
// volume. The music channel takes no part in this or in the effects mute.
TEST_F(AudioEffectsTest, VolumeAndMuteReachChannelsTwoToNineOnly) {
    // Differs from the channel's factor of 0.1, so any recalculation of the music volume by the
    // effects code would be noticed.
    source(Channel::BackgroundMusic).set_volume(0.9f);
    effects->play_tile_released();  // Foreground, clip factor 1
    effects->audio_effects_volume_update(0.5f);
    // Playing: clip × channel × user at once. Silent: channel × user, remembered for the next clip.
    EXPECT_FLOAT_EQ(source(Channel::Foreground).volume(), 1.0f * 0.7f * 0.5f);
    // Nothing has played on UIShort, so there is no clip factor: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(source(Channel::UIShort).volume(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(source(Channel::BackgroundMusic).volume(), 0.9f);
    for (const auto& [name, channel] : effects->_map_audio_channel_name_to_audio_channel)
        EXPECT_FLOAT_EQ(channel._normalized_volume_current_stand_alone, name == Channel::BackgroundMusic ? 1.0f : 0.5f);
    effects->play_city_noise(true);
    // The new clip picks up the remembered user volume: 0.5 × 0.5 × 0.5 = 0.125.
    EXPECT_FLOAT_EQ(source(Channel::BackgroundEffectLong).volume(), 0.5f * 0.5f * 0.5f);
    // A change while that half-volume clip plays keeps its factor.
    effects->audio_effects_volume_update(0.25f);
    // Comes to 0.0625. If the update dropped the row's factor, the result would be 0.125, the same
    // as before the change.
    EXPECT_FLOAT_EQ(source(Channel::BackgroundEffectLong).volume(), 0.5f * 0.5f * 0.25f);

    // At 0 effects still start, silently, and become the channel's last effect.
    effects->audio_effects_volume_update(0.0f);
    effects->play_ui_windows_change();
    // Checked apart from the volume, because a request ignored at volume 0 would be just as
    // silent.
    EXPECT_TRUE(source(Channel::UILong).is_playing());
    EXPECT_FLOAT_EQ(source(Channel::UILong).volume(), 0.0f);
    EXPECT_EQ(effects->_map_audio_channel_name_to_audio_channel[Channel::UILong]._last_playing_sound_effect._audio_clip->name,
              "swish");

    effects->audio_effects_mute(true);
    // Index 0 is the music channel, the one that stays audible.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(sources[i]->mute(), i != 0) << "channel " << i + 1;
    // The effects mute has to be lifted first; otherwise the last loop could not show that the
    // noise mute touches index 1, BackgroundNoise, alone.
    effects->audio_effects_mute(false);
    effects->background_noise_mute(true);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(sources[i]->mute(), i == 1) << "channel " << i + 1;
}

// Reads the coming draw for each seed and works out the voice from it. The bound is strict: a draw
// below 0.33 gives the male voice, 0.33 itself the female one.
TEST_F(AudioEffectsTest, TheWinVoiceIsMaleBelowAThirdOfTheDrawAndLogsItsLines) {
    int male = 0, female = 0;
    for (int seed = 0; seed < 80; ++seed) {
        // Seeding each round makes the run repeatable and spreads the draws over both sides of the
        // bound.
        engine::random::init_state(seed);
        const float r = next_value();
        effects->audio_effect_play_character_win();
        const std::string expected = r < 0.33f ? "win_male" : "win_female";
        EXPECT_EQ(clip_on(Channel::Character), expected) << "r = " << r;
        (r < 0.33f ? male : female)++;
    }
    // Without these two checks the loop could pass having seen only one voice.
    EXPECT_GT(male, 0);
    EXPECT_GT(female, 0);
    engine::log::clear_capture();
    effects->audio_effect_play_game_win_melody();
    effects->audio_effect_play_character_win();
    const auto lines = engine::log::captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "audio_effect_play_game_win_melody");
    EXPECT_EQ(lines[1].text, "audio_effect_play_character_win");
}

// When the chosen option and the slot both have sounds, a draw below 0.8 takes the option's and
// the rest take the slot's. With option sounds only, the chance is 1. Without a valid option, the
// slot's sounds are used with no chance involved.
TEST_F(AudioEffectsTest, TheLossSoundTakesTheChosenOptionsSoundsOrTheSlots) {
    using Collection = AudioEffects::SoundEffectsCollection;
    // Builds a slot with one part enabled, the image or the sprite renderer, and gives the slot's
    // own sounds to that part. The chosen index counts from 0 and is stored unchecked, so a case
    // can point past the end of the options.
    auto slot_with = [](bool image, Collection own, std::vector<Collection> options, int chosen) {
        Shuffler::GraphicToOptions slot;
        (image ? slot._graphic_image._is_enabled : slot._graphic_sprite_renderer._is_enabled) = true;
        (image ? slot._graphic_image._effects_collection : slot._graphic_sprite_renderer._effects_collection) = own;
        for (auto& o : options) {
            Shuffler::SpriteAndTransform option;
            option._effects_collection = o;
            slot._options.push_back(option);
        }
        slot._last_chosen_option = chosen;
        return slot;
    };
    // Option and slot use different voices wherever the source matters, so the clip name alone
    // tells which of them was played.
    const Collection female{{Name::LossFemale}}, male{{Name::LossMale}}, none{};
    struct Case {
        const char* what;
        Shuffler::GraphicToOptions slot;
        float p;              // the chance of the option's sounds; 0: no draw
        const char* option;   // played when the draw is below p
        const char* fallback;  // played otherwise ("" = nothing)
    } cases[] = {
        {"option and slot sounds", slot_with(true, female, {none, male}, 1), 0.8f, "loss_male", "loss_female"},
        {"sprite part", slot_with(false, female, {male}, 0), 0.8f, "loss_male", "loss_female"},
        {"no slot sounds", slot_with(true, none, {male}, 0), 1.0f, "loss_male", ""},
        {"option without sounds", slot_with(true, female, {none}, 0), 0.8f, "loss_female", "loss_female"},
        {"chosen beyond the options", slot_with(true, female, {male}, 1), 0.0f, "", "loss_female"},
        {"no options", slot_with(true, female, {}, 0), 0.0f, "", "loss_female"},
        {"nothing at all", slot_with(true, none, {none}, 0), 1.0f, "", ""},
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 12; ++seed) {
            engine::random::init_state(seed);
            // Without this, a clip from the previous seed would still be on the channel and a case
            // that expects nothing would fail.
            effects->audio_effect_clean_channel(Channel::Character);
            const float r = next_value();
            const uint64_t draws = engine::random::draw_count();
            effects->play_effect_for_graphic_last_chosen_option(c.slot);
            // In the first case a draw of 0.5 is below 0.8 and gives loss_male, while 0.9 gives
            // the slot's loss_female.
            const std::string expected = c.p > 0.0f && r < c.p ? c.option : c.fallback;
            EXPECT_EQ(clip_on(Channel::Character), expected) << c.what << ", r = " << r;
            if (c.p == 0.0f && expected.empty()) {
                EXPECT_EQ(engine::random::draw_count(), draws) << c.what;
            }
        }
    }
    // The level-failure window's call reads the fail character slot.
    Shuffler& shuffler = scene.create_object("Shuffler").add_component<Shuffler>();
    // The slot has no sounds of its own, which is the case with chance 1 in the table above, so no
    // seed is needed here.
    shuffler._graphic_to_options_fail_character = slot_with(true, none, {female}, 0);
    effects->_shuffler = &shuffler;
    effects->play_character_loss();
    // The last case of the table left this channel empty, so the clip can only come from the call
    // above.
    EXPECT_EQ(clip_on(Channel::Character), "loss_female");
}

}  // namespace
