// Damaged content never costs the player what they have. A level pack that did not load leaves the
// saved progress of its mode as it is, in memory and on disk; its menu button stops reacting and
// says why, and restoring the pack brings everything back. A themes file that did not load leaves
// the saved tile looks as they are, and restoring it brings the looks back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <array>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "board/tile_control.hpp"
#include "game_session.hpp"
#include "presentation/tiles_appearance.hpp"
#include "save/persistent_data_encoding.hpp"
#include "save/saved_data_messages.hpp"
#include "ui/ui_controller.hpp"

namespace play_test {
namespace {

namespace fs = std::filesystem;

// Binary mode returns a save file byte for byte, fit for comparing or decoding. A file that cannot
// be opened gives an empty string.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's content with one folder of its own (the levels, by default), which a test may damage.
class ContentCopy {
public:
    // Build it before the GameSession that should see it, since it redirects the engine's assets
    // folder. Other entries are symbolic links into the real content; `_own` is a real copy, so
    // cutting or deleting files in it leaves the original alone.
    explicit ContentCopy(std::string own = "levels") : _original(engine::assets::folder()), _own(std::move(own)) {
        for (const auto& entry : fs::directory_iterator(_original)) {
            if (entry.path().filename() != _own) fs::create_symlink(entry.path(), _folder.path() / entry.path().filename());
        }
        restore();
        engine::assets::set_folder(_folder.path());
    }
    // Runs before `_folder` is destroyed, so the engine points back at the real content before the
    // temporary folder disappears.
    ~ContentCopy() { engine::assets::set_folder(_original); }
    fs::path own() const { return _folder.path() / _own; }
    fs::path levels() const { return own(); }
    void restore() const {
        // Copying onto an existing file without an overwrite option is an error, so the damaged
        // copy goes first. On the constructor's call there is nothing to remove, which remove_all
        // accepts.
        fs::remove_all(own());
        fs::copy(_original / _own, own(), fs::copy_options::recursive);
    }

private:
    fs::path _original;
    std::string _own;
    TemporaryFolder _folder;
};

TEST(DamagedContent, APackThatDidNotLoadKeepsItsProgressAndDisablesItsButton) {
    // `unavailable` holds the mode indices, 0 to 4, whose buttons must go dead; `reason` is the
    // text after the caption's colon; `logged` is part of an error line, so two of them can stop
    // before the temporary path.
    struct Case {
        const char* name;
        std::function<void(const fs::path& levels)> damage;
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
             // The 8 characters are `border` with its two quotes, and the first match is the cell
             // at level 0, row 0, column 0 that the expected message names. The file stays valid
             // JSON, so the cell check has to reject it, not the parser. Were the text absent,
             // replace() would throw and the test would fail.
             text.replace(text.find("\"border\""), 8, "\"@@\"");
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
            GameSession first(data.path(), false);
            levels_five = first.mode_state(GameMode::OmbrevaneFive)._level_scores->size();
            // Progress goes into the pack to be damaged and into another one. Settling after each
            // lets its write finish before the next is asked for.
            first.saved().record_game_started(GameMode::OmbrevaneFive, 7);
            first.settle();
            first.saved().record_game_started(GameMode::OmbrevaneOne, 2);
            first.settle();
        }
        const std::string stored = read_text(save_file);
        // score() does not check its index, so level 7 has to exist in the pack.
        ASSERT_GT(levels_five, 8u);

        c.damage(content.levels());
        // Drops lines of earlier sessions, which could otherwise satisfy the check below.
        engine::log::clear_capture();
        {
            GameSession damaged(data.path(), false);
            EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, c.logged));
            // Though the pack did not load, the saved list must keep its length; shrinking it to
            // fit would lose the score at index 7.
            EXPECT_EQ(damaged.mode_state(GameMode::OmbrevaneFive)._level_scores->size(), levels_five);
            EXPECT_EQ(damaged.score(GameMode::OmbrevaneFive, 7)._play_attempts, 1u);
            EXPECT_EQ(damaged.score(GameMode::OmbrevaneOne, 2)._play_attempts, 1u);

            UIControlMain& menu = *damaged.components()._ui_control_main;
            for (int mode = 0; mode < 5; ++mode) {
                const bool out = std::find(c.unavailable.begin(), c.unavailable.end(), mode) != c.unavailable.end();
                const UIControlMain::PackButton& pack = menu._pack_buttons[static_cast<size_t>(mode)];
                EXPECT_EQ(pack.button->interactable(), !out) << captions[mode];
                // For mode 4 with the cut file this is `Pack Five: damaged file`; a pack that
                // loaded shows the bare caption.
                EXPECT_EQ(pack.caption->text(), out ? std::string(captions[mode]) + ": " + c.reason : captions[mode]);
            }
            // A touch on the disabled button leaves the menu open and starts nothing.
            UIController& ui = *damaged.components()._ui_controller;
            // Pack 4 is unavailable in each of the four cases. The touch enters through the back
            // end at the button's centre, so it meets the button's disabled state as a player's
            // would, unlike a direct call of the handler.
            const engine::UiRect rect = engine::rect_of(menu._pack_buttons[4].button->object()).canvas_rect();
            const engine::Vector2 screen = engine::Canvas::canvas_to_screen(rect.center());
            damaged.backend().press(screen);
            damaged.backend().release(screen);
            damaged.settle();
            EXPECT_TRUE(ui._window_main->active_self());
            EXPECT_EQ(damaged.levels().level_get_current(), -1);
        }
        // Compared after the session's destructor has waited for the workers, so a late write
        // would show too.
        EXPECT_EQ(read_text(save_file), stored);

        content.restore();
        GameSession restored(data.path(), false);
        EXPECT_EQ(restored.score(GameMode::OmbrevaneFive, 7)._play_attempts, 1u);
        EXPECT_TRUE(restored.components()._ui_control_main->_pack_buttons[4].button->interactable());
    }
}

// The nine theme choices, the faces and the tile material, as the save file holds them.
using SavedLooks = std::array<uint32_t, 11>;

// The test indexes the result by position: 0 is the tile shape, 10 the tile material. The file
// must hold a save that decodes, as the tree is dereferenced directly.
SavedLooks saved_looks(const fs::path& save_file) {
    const std::string text = read_text(save_file);
    const auto tree = save::decode_persistent_data(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    const auto& t = *tree->_theme;
    return {t._tiles_shape, t._tiles_color, t._dice_shape, t._dice_dots_color, t._text_color, t._font,
            t._group_style, t._surface, t._dice_color, tree->_settings->_faces_index, tree->_settings->_tiles_materials_index};
}

TEST(DamagedContent, ABrokenThemesFileLeavesTheSavedLooksAsTheyAre) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
    };
    // The last case is well-formed JSON, so the types of its values have to give it away, not the
    // parser. The four end alike, in an empty list of fonts.
    const Case cases[] = {
        {"an empty file", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
        {"a missing file", [](const fs::path& f) { fs::remove(f); }},
        {"a cut file", [](const fs::path& f) { fs::resize_file(f, 300); }},
        {"a file of the wrong shape", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << R"({"tile_shapes": 4, "fonts": {}})"; }},
    };
    using List = TilesAppearance::ThemeList;
    // The player's choices, none of them a list's first entry where the list has more than one.
    const std::pair<List, int32_t> chosen[] = {
        {List::tile_shape, 2}, {List::tile_color, 5}, {List::dice_dots_color, 10}, {List::text_color, 1},
        {List::font, 2},       {List::surface, 4},    {List::dice_color, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With `themes` as the own folder, the levels are links to the intact originals, so a
        // level can still be played.
        ContentCopy content("themes");
        TemporaryFolder data;
        const fs::path save_file = data.path() / "b50ab2be3875eee6";
        {
            GameSession first(data.path(), false);
            TilesAppearance& looks = *first.components()._tiles_appearance;
            for (const auto& [list, option] : chosen) looks.from_ui_theme_change(list, option);
            first.saved().record_game_started(GameMode::OmbrevaneOne, 0);  // written at once
            first.settle();
        }
        const SavedLooks stored = saved_looks(save_file);
        // Shows that a chosen look reached the disk; with defaults stored, the later comparison
        // could pass without proving anything. The material is not among the choices, so it keeps
        // its default.
        ASSERT_EQ(stored[0], 2u);
        ASSERT_EQ(stored[10], PersistentDataController::_default_tiles_materials_index);

        c.damage(content.own() / "tile_themes.json");
        engine::log::clear_capture();
        {
            // A level starts, which writes the save at once; the session ends with a save if dirty.
            GameSession damaged(data.path());
            EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning,
                                                       "TilesAppearance, theme_load, the list of fonts is empty."));
            EXPECT_GT(damaged.board()._tiles_list->size(), 0u) << "the level plays with the template's look";
            // Had the broken file reset an index in memory, this save could carry it to disk,
            // where the comparison below would find it.
            engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty());
            damaged.settle();
        }
        // The looks are compared, not the file's bytes, because starting the level wrote to the
        // save.
        EXPECT_EQ(saved_looks(save_file), stored);

        content.restore();
        GameSession restored(data.path());
        TilesAppearance& looks = *restored.components()._tiles_appearance;
        for (const auto& [list, option] : chosen)
            EXPECT_EQ(looks.current_index(list), static_cast<uint32_t>(option)) << TilesAppearance::list_name(list);
        // Entry 2 is the option chosen for List::font above; the two must change together.
        const engine::FontRef font = looks._theme_font_list[2]->_text_font;
        // Tiles without a label or text are skipped, so the count keeps the loop from passing with
        // nothing checked.
        int tiles_with_text = 0;
        for (TileControl* tile : *restored.board()._tiles_list) {
            if (!tile->_text_label || tile->_text_label->text().empty()) continue;
            ++tiles_with_text;
            EXPECT_EQ(tile->_text_label->font(), font);
        }
        EXPECT_GT(tiles_with_text, 0);
    }
}

}  // namespace
}  // namespace play_test
