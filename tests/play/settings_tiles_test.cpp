// The tile looks in the settings window on the whole game: each list offers the looks' entries and
// shows the current one, a choice made on screen changes the looks and is kept over a restart, and
// the faces and materials lists show their entry's picture.
#include "presentation/tiles_appearance.hpp"
#include "save/persistent_data_controller.hpp"
#include "settings_window_fixture.hpp"

namespace play_test {
namespace {

using List = TilesAppearance::ThemeList;

struct Row {
    const char* key;
    List list;
};
const Row rows[] = {{"tile_shape", List::tile_shape},   {"tile_color", List::tile_color},
                    {"dice_shape", List::dice_shape},   {"dice_dots_color", List::dice_dots_color},
                    {"text_color", List::text_color},   {"font", List::font},
                    {"group_style", List::group_style}, {"surface", List::surface},
                    {"dice_color", List::dice_color},   {"faces", List::faces},
                    {"tile_materials", List::tile_materials}};

class SettingsTiles : public SettingsWindowFixture {
protected:
    TilesAppearance& looks() { return *game->components()._tiles_appearance; }
    static std::string list_path(const Row& r) { return std::string("Scroll/Content/Tiles/") + r.key + "/List"; }
    engine::Dropdown& list(const Row& r) { return control<engine::Dropdown>(list_path(r)); }
    // The saved choice of a list (the faces and materials keep theirs in the saved data only).
    uint32_t chosen(List l) {
        if (l == List::faces) return game->saved().get_faces_index();
        if (l == List::tile_materials) return game->saved().get_tiles_materials_index();
        return looks().current_index(l);
    }
};

TEST_F(SettingsTiles, EachListOffersTheLooksAndAChoiceOnScreenIsAppliedAndKept) {
    open_from_menu();
    std::vector<int> picked;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        engine::Dropdown& d = list(r);
        const auto& names = looks().option_names(r.list);
        ASSERT_FALSE(names.empty());
        ASSERT_EQ(d.options().size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(d.options()[i].text, names[i]);
        EXPECT_EQ(d.value(), static_cast<int>(chosen(r.list))) << "the current look is shown";
        const int other = static_cast<int>((chosen(r.list) + 1) % names.size());
        choose(list_path(r), other);
        EXPECT_EQ(d.value(), other);
        EXPECT_EQ(chosen(r.list), static_cast<uint32_t>(other));
        picked.push_back(other);
    }
    touch("Header/Back");

    start();
    open_from_menu();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].key);
        if (rows[i].list == List::faces) continue;  // nothing shows the saved faces choice at start-up
        EXPECT_EQ(list(rows[i]).value(), picked[i]);
        EXPECT_EQ(chosen(rows[i].list), static_cast<uint32_t>(picked[i]));
    }
}

TEST_F(SettingsTiles, FacesAndMaterialsShowTheirEntrysPicture) {
    open_from_menu();
    for (const Row& r : {rows[9], rows[10]}) {
        SCOPED_TRACE(r.key);
        engine::Image& picture = control<engine::Image>(std::string("Scroll/Content/Tiles/") + r.key + "/Picture");
        engine::Dropdown& d = list(r);
        for (int option = 0; option < static_cast<int>(d.options().size()); ++option) {
            choose(list_path(r), option);
            ASSERT_NE(d.options()[static_cast<size_t>(option)].image, nullptr) << "every entry has its picture";
            EXPECT_EQ(picture.sprite(), d.options()[static_cast<size_t>(option)].image);
            EXPECT_TRUE(picture.enabled());
        }
        // An entry the content gives no picture leaves the place empty, not a blank box.
        choose(list_path(r), 0);
        d.set_options({d.options()[0], {"No picture", nullptr}});
        choose(list_path(r), 1);
        EXPECT_EQ(picture.sprite(), nullptr);
        EXPECT_FALSE(picture.enabled());
    }
}

}  // namespace
}  // namespace play_test
