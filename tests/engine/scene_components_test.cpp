// The drawing and sound components of the scene as the headless back end sees them: textures
// known by size, materials read by the tile shader, particles that end and remove themselves,
// audio sources on the recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio_source.hpp"
#include "engine/clock.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/material.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "tests/support/unique_temp.hpp"

namespace engine {
namespace {

// Appends four bytes, highest first when big is set (PNG), lowest first otherwise (WAV). 640 is
// 0x280, so it becomes 00 00 02 80 or 80 02 00 00.
void put32(std::string& s, uint32_t v, bool big) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (big ? 24 - 8 * i : 8 * i)) & 0xff));
}

// The start of a PNG file: signature and header chunk (enough for the size).
std::filesystem::path write_png_header(const std::filesystem::path& file, uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length of the chunk's data: four bytes each for width and height and the five that
    // follow them.
    put32(s, 13, true);
    s += "IHDR";
    put32(s, w, true);
    put32(s, h, true);
    // The remaining header fields are left at zero, and neither a checksum nor picture data
    // follows, so a loader that reads past the size finds nothing usable.
    s += std::string(5, '\0');
    std::ofstream(file, std::ios::binary) << s;
    return file;
}

// Writes a silent mono file of 16-bit samples, two bytes each. One second gives 8000 samples, so
// 16000 bytes of data and 16036 in the RIFF size field.
std::filesystem::path write_wav(const std::filesystem::path& file, double seconds) {
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::string s = "RIFF";
    put32(s, 36 + bytes, false);
    s += "WAVEfmt ";
    put32(s, 16, false);
    // The length is passed because the literal holds zero bytes; without it the string would end
    // after the first byte. These are format 1 (PCM) and one channel, low byte first.
    s += std::string("\x01\x00\x01\x00", 4);
    put32(s, rate, false);
    put32(s, rate * 2, false);
    // Two bytes per sample frame and 16 bits per sample, in agreement with the doubled byte rate
    // above.
    s += std::string("\x02\x00\x10\x00", 4);
    s += "data";
    put32(s, bytes, false);
    s += std::string(bytes, '\0');
    std::ofstream(file, std::ios::binary) << s;
    return file;
}

TEST(Textures, SizeFromThePngHeaderAndOneErrorForABadFile) {
    const test_support::TemporaryFolder folder;
    auto t = load_texture(write_png_header(folder / "ombrevane_tex.png", 640, 320).string());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 640);
    EXPECT_EQ(t->height, 320);
    // At 100 pixels to a world unit, 640 by 320 pixels come to 6.4 by 3.2 units.
    auto sprite = Sprite::from_texture(t, 100.0f);
    EXPECT_FLOAT_EQ(sprite->world_size().x, 6.4f);
    EXPECT_FLOAT_EQ(sprite->world_size().y, 3.2f);

    // The text is 32 bytes, more than the 24 in which a PNG gives its size, so the file is not
    // merely too short.
    std::ofstream(folder / "ombrevane_tex_bad.png") << "not a picture at all, not at all";
    // Cleared once, before both loads, so the single entry counted below shows that the second
    // failure is not reported again.
    log::clear_capture();
    EXPECT_FALSE(load_texture((folder / "ombrevane_tex_bad.png").string()));
    EXPECT_FALSE(load_texture((folder / "ombrevane_tex_bad.png").string()));
    EXPECT_EQ(log::captured().size(), 1u);
    EXPECT_FALSE(Sprite::from_texture(nullptr));
}

TEST(Materials, TileShaderReadsBaseAndTwoLayers) {
    Material base(Shader{"smooth_with_textures"});
    base.set_color("ColorBase", Color{0.2f, 0.4f, 0.6f});
    base.set_float("Smoothness", 0.65f);
    auto m = Material::copy_of(base);
    m->set_texture("Texture01", tile_shape_texture(TileShape::quarter));
    m->set_color("Color01", Color{0, 0, 0, 0.65f});
    m->set_vector("Offset01", {0.25f, 0.5f, 0, 0});
    // Offsets and tilings are stored as four-part vectors, of which the look takes the first two.
    m->set_vector("Tilling01", {1, 1, 0, 0});
    m->set_texture("Texture02", nullptr);  // cleared
    base.set_color("ColorBase", Color{1, 0, 0});  // the copy is its own
    const TileLook look = read_tile_look(*m);
    EXPECT_EQ(look.base, (Color{0.2f, 0.4f, 0.6f}));
    EXPECT_TRUE(look.layers[0].visible());
    EXPECT_EQ(look.layers[0].offset, (Vector2{0.25f, 0.5f}));
    EXPECT_FALSE(look.layers[1].visible());
    // The test never sets a tiling for the second layer, so one by one is what an unset layer
    // reads as.
    EXPECT_EQ(look.layers[1].tiling, (Vector2{1, 1}));
    // Set on the base alone, so this value can only have come over with the copy.
    EXPECT_FLOAT_EQ(m->get_float("Smoothness"), 0.65f);
    EXPECT_EQ(m->shader().name, "smooth_with_textures");
}

TEST(Particles, BurstFliesFadesAndRemovesItsObjectWithoutTheGlobalGenerator) {
    Scene scene;
    auto& effect = scene.create_template("Smoke");
    auto& emitter = effect.add_component<ParticleEmitter>();
    emitter._burst_count = 12;
    // Equal bounds fix every particle's life at 0.5 s: the first step of 0.25 s ends halfway
    // through it, and the further 0.4 s goes past its end.
    emitter._lifetime_min = emitter._lifetime_max = 0.5f;
    scene.start();
    HeadlessBackend backend(scene);
    // Read after the scene and back end are set up, so the comparison at the end covers just the
    // copy's burst and flight.
    const uint64_t draws = random::draw_count();
    auto& copy = scene.instantiate_world(effect, nullptr, {1, 2, 0}, {});
    auto* running = copy.get_component<ParticleEmitter>();
    // The whole burst exists as soon as the copy is made, before any frame has run.
    ASSERT_EQ(running->particles().size(), 12u);
    backend.step_seconds(0.25);
    ASSERT_TRUE(scene.find("Smoke"));
    const auto& p = running->particles().front();
    EXPECT_NE(p.position, (Vector3{1, 2, 0}));
    EXPECT_LT(running->color_of(p).a, 0.6f);
    backend.step_seconds(0.4);
    // The template bears the same name and was not removed, so find() must pass over it and look
    // only at live objects. From here on the running pointer must not be used.
    EXPECT_EQ(scene.find("Smoke"), nullptr);
    EXPECT_EQ(random::draw_count(), draws);
}

class AudioSources : public ::testing::Test {
protected:
    void SetUp() override {
        // Done first, so that the calls recorded by an earlier test do not show up in this one's
        // list.
        set_audio_device(nullptr);  // a fresh recording device
        // Playing time moves only when a test advances this clock, which makes the positions exact
        // without any real waiting.
        clock = &install_test_clock();
        // The length of one second is what the tests below count on when they let a clip run out
        // or loop.
        clip = load_audio_clip(write_wav(folder / "ombrevane_src.wav", 1.0).string());
        ASSERT_TRUE(clip);
        source = &scene.create_object("Channel").add_component<AudioSource>();
        scene.start();
    }
    // Declared before the other members, so the folder is removed after they are gone.
    const test_support::TemporaryFolder folder;
    Scene scene;
    TestClock* clock = nullptr;
    AudioClipRef clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSources, PlayPauseResumeStopAndTime) {
    source->set_clip(clip);
    source->set_volume(0.5f);
    source->play();
    clock->advance(0.3);
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    source->pause();
    // The two seconds pass while paused and must not count: the position stays at 0.3.
    clock->advance(2.0);
    EXPECT_FALSE(source->is_playing());
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    source->un_pause();
    EXPECT_TRUE(source->is_playing());
    source->set_time(0.0);
    EXPECT_NEAR(source->time(), 0.0, 1e-6);
    // Playing on from 0, 1.1 s goes past the clip's one second, so the source ends without a
    // stop().
    clock->advance(1.1);
    EXPECT_FALSE(source->is_playing());  // the clip ended
    source->set_loop(true);
    source->play();
    // The same clip would have ended after one second; looping carries it through two and a half
    // rounds.
    clock->advance(2.5);
    EXPECT_TRUE(source->is_playing());
    source->stop();
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioSources, MuteKeepsTheVolumeAndPlaysSilently) {
    source->set_clip(clip);
    source->set_volume(0.8f);
    source->set_mute(true);
    source->play();
    auto* device = recording_audio_device();
    ASSERT_NE(device, nullptr);
    // The volume and mute set beforehand travel with the play call, so it is the last one recorded
    // and carries 0, while volume() still gives 0.8.
    EXPECT_EQ(device->calls().back().operation, "play");
    EXPECT_FLOAT_EQ(device->calls().back().value, 0.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    // The voice is already sounding, so unmuting sends it a new volume and does not start it
    // again.
    source->set_mute(false);
    EXPECT_EQ(device->calls().back().operation, "volume");
    EXPECT_FLOAT_EQ(device->calls().back().value, 0.8f);
}

TEST_F(AudioSources, NoClipPlaysNothingAndACopyHasItsOwnVoice) {
    source->play();
    EXPECT_FALSE(source->is_playing());
    source->set_clip(clip);
    source->play();
    // Copied while the original is playing: the clip comes along, the playing state does not.
    auto& copy = scene.instantiate(source->object(), nullptr);
    auto* other = copy.get_component<AudioSource>();
    EXPECT_EQ(other->clip(), clip);
    EXPECT_FALSE(other->is_playing());
    source->object().destroy();
    // destroy() alone is not relied on to end the sound; the stop is checked after the scene has
    // carried out its destructions. The copy never played, so that stop belongs to the original's
    // voice.
    scene.run_destruction();
    EXPECT_EQ(recording_audio_device()->calls().back().operation, "stop");
}

}  // namespace
}  // namespace engine
