// A level pack that did not load leaves the saved progress of its mode as it is, in memory and on
// disk; its menu button stops reacting and says why, and restoring the pack brings everything back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "game_session.hpp"
#include "ui/ui_controller.hpp"

namespace play_test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as stored, so two reads compare byte for byte. A file that cannot
// be opened reads as an empty string.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's content with a levels folder of its own, which a test may damage.
class ContentCopy {
public:
    // Everything but the levels folder is linked to the original, while the levels are real
    // copies, so damaging them does not reach the game's own content.
    ContentCopy() : _original(engine::assets::folder()) {
        for (const auto& entry : fs::directory_iterator(_original)) {
            if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), _folder.path() / entry.path().filename());
        }
        restore();
        engine::assets::set_folder(_folder.path());
    }
    // The body runs before the members are destroyed, so the engine is pointed back to the
    // original while the temporary folder object still exists.
    ~ContentCopy() { engine::assets::set_folder(_original); }
    fs::path levels() const { return _folder.path() / "levels"; }
    void restore() const {
        // Clearing first matters: a plain copy reports an error for a file that already exists,
        // and a damaged one would stay.
        fs::remove_all(levels());
        fs::copy(_original / "levels", levels());
    }

private:
    fs::path _original;
    TemporaryFolder _folder;
};

// Each case runs three sessions on one data folder: with whole content to record progress, with
// damaged content to check that nothing is lost, and with restored content to check that the mode
// is back.
TEST(DamagedContent, APackThatDidNotLoadKeepsItsProgressAndDisablesItsButton) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& levels)> damage;
        // Zero-based modes, used as indices into both the captions and the menu's pack buttons.
        // Damage to one pack takes out mode 4 alone; without the catalogue all five go.
        std::vector<int> unavailable;
        const char* reason;
        const char* logged;
    };
    const Case cases[] = {
        {"a cut pack file", [](const fs::path& l) { fs::resize_file(l / "ombrevane_five.json", 1000); }, {4},
         "damaged file", "LevelPackFile, ombrevane_five.json: not valid JSON."},
        {"a missing pack file", [](const fs::path& l) { fs::remove(l / "ombrevane_five.json"); }, {4}, "missing file",
         "LevelPackFile, ombrevane_five.json: cannot be read from "},
        {"one impossible level",
         [](const fs::path& l) {
             std::string text = read_text(l / "ombrevane_five.json");
             // The 8 characters are the word with its two quotes. The file stays valid JSON, so
             // the error has to come from checking the cell and not from the parser.
             text.replace(text.find("\"border\""), 8, "\"@@\"");
             // The temporary stream is closed at the end of this statement, so the changed file is
             // complete before a session opens it.
             std::ofstream(l / "ombrevane_five.json", std::ios::binary) << text;
         },
         {4}, "damaged file", "LevelPackFile, ombrevane_five.json, level 0: row 0, column 0: \"@@\" is not a cell the game knows."},
        {"no catalogue", [](const fs::path& l) { fs::remove(l / "levels.json"); }, {0, 1, 2, 3, 4}, "missing file",
         "LevelPackFile, levels.json: cannot be read from "},
    };
    const char* captions[] = {"Pack One", "Pack Two", "Pack Three", "Pack Four", "Pack Five"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy content;
        TemporaryFolder data;
        const fs::path save_file = data.path() / "b50ab2be3875eee6";
        size_t levels_five = 0;
        {
            // The session lives in its own block and is gone before the save file is read as the
            // reference. It records one attempt in the pack to be damaged and one in a pack that
            // three of the four cases leave intact.
            GameSession first(data.path(), false);
            levels_five = first.mode_state(GameMode::OmbrevaneFive)._level_scores->size();
            first.saved().record_game_started(GameMode::OmbrevaneFive, 7);
            first.settle();
            first.saved().record_game_started(GameMode::OmbrevaneOne, 2);
            first.settle();
        }
        const std::string stored = read_text(save_file);
        // Makes sure that level 7, used above, really exists in the pack.
        ASSERT_GT(levels_five, 8u);

        c.damage(content.levels());
        // Drops earlier messages, so the expected error can only come from the damaged session.
        engine::log::clear_capture();
        {
            GameSession damaged(data.path(), false);
            EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, c.logged));
            // The count was taken while the pack was whole; an unreadable pack must not shrink the
            // list of scores.
            EXPECT_EQ(damaged.mode_state(GameMode::OmbrevaneFive)._level_scores->size(), levels_five);
            EXPECT_EQ(damaged.score(GameMode::OmbrevaneFive, 7)._play_attempts, 1u);
            EXPECT_EQ(damaged.score(GameMode::OmbrevaneOne, 2)._play_attempts, 1u);

            UIControlMain& menu = *damaged.components()._ui_control_main;
            for (int mode = 0; mode < 5; ++mode) {
                const bool out = std::find(c.unavailable.begin(), c.unavailable.end(), mode) != c.unavailable.end();
                const UIControlMain::PackButton& pack = menu._pack_buttons[static_cast<size_t>(mode)];
                EXPECT_EQ(pack.button->interactable(), !out) << captions[mode];
                // An unavailable pack reads "Pack Five: damaged file", for example; the others
                // keep their plain caption.
                EXPECT_EQ(pack.caption->text(), out ? std::string(captions[mode]) + ": " + c.reason : captions[mode]);
            }
            // A touch on the disabled button leaves the menu open and starts nothing.
            UIController& ui = *damaged.components()._ui_controller;
            // Mode 4 is unavailable in every case. The touch is sent to the button's centre in
            // screen coordinates, so it goes through input handling instead of calling the
            // button's handler directly.
            const engine::UiRect rect = engine::rect_of(menu._pack_buttons[4].button->object()).canvas_rect();
            const engine::Vector2 screen = engine::Canvas::canvas_to_screen(rect.center());
            damaged.backend().press(screen);
            damaged.backend().release(screen);
            damaged.settle();
            EXPECT_TRUE(ui._window_main->active_self());
            EXPECT_EQ(damaged.levels().level_get_current(), -1);
        }
        // Compared after the damaged session has ended, so a write during its start, the touch or
        // its shutdown would show.
        EXPECT_EQ(read_text(save_file), stored);

        content.restore();
        // The same data folder with whole levels again: the attempt recorded in the first session
        // must still be there.
        GameSession restored(data.path(), false);
        EXPECT_EQ(restored.score(GameMode::OmbrevaneFive, 7)._play_attempts, 1u);
        EXPECT_TRUE(restored.components()._ui_control_main->_pack_buttons[4].button->interactable());
    }
}

}  // namespace
}  // namespace play_test
