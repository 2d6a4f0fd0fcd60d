// The theme choices: start-up loads of the saved choices, the drop-down handlers, the bloom, and
// the faces and tile-materials choices. Every index from outside (the save file, an adopted cloud
// copy, a drop-down) is checked against its list before it is used.
#include "engine/log.hpp"
#include "engine/post_processing.hpp"
#include "engine/redraw.hpp"
#include "engine/text_format.hpp"
#include "engine/ui_controls.hpp"
#include "presentation/presentation_registry.hpp"
#include "presentation/tiles_appearance.hpp"
#include "save/persistent_data_controller.hpp"

namespace {

using ThemeList = TilesAppearance::ThemeList;

// How a theme's choice is read from and recorded in the saved data.
struct SavedChoice {
    // Pointers to member functions, so theme_load and theme_choose can read and record any list's
    // choice with the same code, calling them on the controller with ->*.
    uint32_t (PersistentDataController::*get)() const;
    void (PersistentDataController::*record)(uint32_t, bool);
};

// The one place that ties a list to its getter and recorder. Both pointers on a row must belong to
// the same choice, or a theme would be saved under one name and loaded from another.
SavedChoice saved_choice(ThemeList list) {
    using P = PersistentDataController;
    switch (list) {
        case ThemeList::tile_shape: return {&P::get_theme_tiles_shape, &P::record_theme_tiles_shape};
        case ThemeList::tile_color: return {&P::get_theme_tiles_color, &P::record_theme_tiles_color};
        case ThemeList::dice_shape: return {&P::get_theme_dice_shape, &P::record_theme_dice_shape};
        case ThemeList::dice_dots_color: return {&P::get_theme_dice_dots_colors, &P::record_theme_dice_dots_colors};
        case ThemeList::text_color: return {&P::get_theme_text_color, &P::record_theme_text_color};
        case ThemeList::font: return {&P::get_theme_font, &P::record_theme_font};
        case ThemeList::group_style: return {&P::get_theme_group_style, &P::record_theme_group_style};
        case ThemeList::surface: return {&P::get_theme_surface, &P::record_theme_surface};
        case ThemeList::dice_color: return {&P::get_theme_dice_colors, &P::record_theme_dice_colors};
        case ThemeList::faces: return {&P::get_faces_index, &P::record_faces_index};
        case ThemeList::tile_materials: return {&P::get_tiles_materials_index, &P::record_tiles_materials_index};
    }
    // A value with no case gets two null member pointers, and the callers use them without a test.
    // A new list therefore needs its own case above before theme_load or theme_choose is called
    // with it.
    return {};
}

// Gives the default as it is declared, without comparing it to the list's present length;
// checked_index does that comparison before it falls back on the value.
uint32_t default_index(ThemeList list) {
    switch (list) {
        case ThemeList::tile_shape: return TilesAppearance::_theme_tile_shape_default_index_in_list;
        case ThemeList::tile_color: return TilesAppearance::_theme_tile_color_default_index_in_list;
        case ThemeList::dice_shape: return TilesAppearance::_theme_dice_shape_default_index_in_list;
        case ThemeList::dice_dots_color: return TilesAppearance::_theme_dice_dots_color_default_index_in_list;
        case ThemeList::text_color: return TilesAppearance::_theme_text_color_default_index_in_list;
        case ThemeList::font: return TilesAppearance::_theme_font_default_index_in_list;
        case ThemeList::group_style: return TilesAppearance::_theme_group_style_default_index_in_list;
        case ThemeList::surface: return TilesAppearance::_theme_surface_default_index_in_list;
        case ThemeList::dice_color: return TilesAppearance::_theme_dice_color_default_index_in_list;
        // Faces and tile materials take their defaults from the saved data's class, the other
        // lists from TilesAppearance itself.
        case ThemeList::faces: return PersistentDataController::_default_faces_index;
        case ThemeList::tile_materials: return PersistentDataController::_default_tiles_materials_index;
    }
    return 0;
}

}  // namespace

// Returns the address of the field so that theme_apply can write any list's index without a switch
// of its own. Faces and tile materials give null: their change handlers keep the chosen entry
// itself in a member, so theme_apply has no index to store for them.
uint32_t* TilesAppearance::current_index_field(ThemeList list) {
    switch (list) {
        case ThemeList::tile_shape: return &_theme_tile_shape_current_index_in_list;
        case ThemeList::tile_color: return &_theme_tile_color_current_index_in_list;
        case ThemeList::dice_shape: return &_theme_dice_shape_current_index_in_list;
        case ThemeList::dice_dots_color: return &_theme_dice_dots_color_current_index_in_list;
        case ThemeList::text_color: return &_theme_text_color_current_index_in_list;
        case ThemeList::font: return &_theme_font_current_index_in_list;
        case ThemeList::group_style: return &_theme_group_style_current_index_in_list;
        case ThemeList::surface: return &_theme_surface_current_index_in_list;
        case ThemeList::dice_color: return &_theme_dice_color_current_index_in_list;
        default: return nullptr;
    }
}

// Null for faces and tile materials, and also for a theme whose drop-down pointer is not set, so
// the result has to be tested before use.
engine::Dropdown* TilesAppearance::dropdown(ThemeList list) const {
    switch (list) {
        case ThemeList::tile_shape: return _theme_tile_shape_dropdown;
        case ThemeList::tile_color: return _theme_tile_color_dropdown;
        case ThemeList::dice_shape: return _theme_dice_shape_dropdown;
        case ThemeList::dice_dots_color: return _theme_dice_dots_dropdown;
        case ThemeList::text_color: return _theme_text_color_dropdown;
        case ThemeList::font: return _theme_font_dropdown;
        case ThemeList::group_style: return _theme_group_style_dropdown;
        case ThemeList::surface: return _theme_surface_dropdown;
        case ThemeList::dice_color: return _theme_dice_color_dropdown;
        default: return nullptr;
    }
}

// Turns an index from outside into one that fits the list, or into the fallback with a warning.
// The parameter is 64-bit so that a saved uint32_t arrives unchanged: 4294967295 stays a large
// positive number and is refused, where 32 signed bits would make it -1. With 4 entries and a
// default of 2, index 3 is kept and index 4 becomes 2.
uint32_t TilesAppearance::checked_index(ThemeList list, int64_t index, const char* operation) const {
    const size_t length = list_length(list);
    if (index >= 0 && static_cast<size_t>(index) < length) return static_cast<uint32_t>(index);
    // The default is held to the same limit: with 3 entries and a default of 5 the result is 0. An
    // empty list also gives 0, which is no valid entry there, so a caller that indexes a list with
    // the result must compare it with the size once more.
    const uint32_t fallback = default_index(list) < length ? default_index(list) : 0;
    if (length == 0)
        engine::log::warning(engine::format_text("TilesAppearance, {0}, the list of {1} is empty.", operation, list_name(list)));
    else
        engine::log::warning(engine::format_text("TilesAppearance, {0}, index {1} out of range of {2} ({3} entries), using {4}.",
                                                 operation, index, list_name(list), length, fallback));
    return fallback;
}

// Dice dots are loaded before dice colour, and both can set the one bloom intensity. When both
// entries carry a bloom, the dice colour's value is the one that remains after start-up, so
// swapping the two calls would change the glow.
void TilesAppearance::init() {
    theme_load_tiles_shapes();
    theme_load_tiles_colors();
    theme_load_dice_shape();
    theme_load_dice_dots_color();
    theme_load_text_color();
    theme_load_font();
    theme_load_group_style();
    theme_load_surface();
    theme_load_dice_color();
}

// Start-up path of one theme: saved index, range check, drop-down, then theme_apply. Without saved
// data the default is taken and nothing is logged.
void TilesAppearance::theme_load(ThemeList list) {
    PersistentDataController* saved = _components ? _components->_persistent_data_controller : nullptr;
    // The fallback for a saved choice that does not fit is for this run only: recording it would
    // overwrite the player's choice because of a list that is short today.
    const uint32_t index = saved ? checked_index(list, (saved->*saved_choice(list).get)(), "theme_load") : default_index(list);
    // Set without notifying, because this is a stored choice being shown and not the player making
    // one; the change handler would record it again.
    if (engine::Dropdown* d = dropdown(list)) d->set_value_without_notify(static_cast<int>(index));
    theme_apply(list, index);
}

// Path of a choice made by the player. Faces and tile materials leave early to their own handlers,
// which check, apply and record by themselves; the other lists are recorded here, and only after
// theme_change has accepted the option.
void TilesAppearance::theme_choose(ThemeList list, int32_t option) {
    buttons_common_start();
    // The checked variant is called because buttons_common_start has already run above; the plain
    // handler would run it a second time.
    if (list == ThemeList::faces) return from_ui_tiles_identifiers_appearance_change_checked(option);
    if (list == ThemeList::tile_materials) return tiles_materials_change(option);
    if (!theme_change(list, option, "from_ui_theme_change")) return;
    if (PersistentDataController* saved = _components ? _components->_persistent_data_controller : nullptr)
        (saved->*saved_choice(list).record)(static_cast<uint32_t>(option), false);
}

// Unlike checked_index, a bad option is refused and not replaced by a default, so the current
// theme stays as it was. The false result keeps the caller from recording it. The negative test
// comes first, since a cast of -1 to size_t would give a huge number.
bool TilesAppearance::theme_change(ThemeList list, int32_t option, const char* operation) {
    if (option < 0 || static_cast<size_t>(option) >= list_length(list)) {
        // A drop-down offers only its list's entries; anything else is not a choice.
        engine::log::warning(engine::format_text("TilesAppearance, {0}, option {1} out of range of {2}, ignored.", operation,
                                                 option, list_name(list)));
        return false;
    }
    theme_apply(list, static_cast<uint32_t>(option));
    return true;
}

// Shared end of loading and choosing. It expects an index that was already checked, and it records
// nothing, which lets theme_load use a fallback without touching the saved choice.
void TilesAppearance::theme_apply(ThemeList list, uint32_t index) {
    // Stored before anything else: current_entry below receives only the list, so it cannot learn
    // the new index from its arguments.
    if (uint32_t* current = current_index_field(list)) *current = index;
    if (list == ThemeList::dice_dots_color || list == ThemeList::dice_color) {
        const ThemeAppearance* entry = current_entry(list);
        // A missing entry or an entry without a colour leaves the bloom at its previous intensity.
        const auto& bloom = entry ? (list == ThemeList::dice_dots_color ? entry->_dice_dots_color : entry->_dice_color) : nullptr;
        if (bloom) bloom_change(bloom->_bloom);
    }
    update_tile_appearance_all();
}

// Does nothing when post-processing, its profile or the profile's bloom setting is absent, so
// themes still apply in a scene without glow.
void TilesAppearance::bloom_change(float intensity) {
    if (!_post_processing || !_post_processing->_shared_profile) return;
    engine::BloomSetting* bloom = nullptr;
    // The glow is drawn from the setting: a new value changes the picture.
    if (_post_processing->_shared_profile->try_get_bloom(bloom)) engine::redraw::assign(bloom->_intensity, intensity);
}

void TilesAppearance::tiles_identifiers_appearance_init(int64_t identifiers_appearance_index) {
    // Like the theme loads: a saved index that does not fit falls back in memory only.
    const uint32_t index = checked_index(ThemeList::faces, identifiers_appearance_index, "tiles_identifiers_appearance_init");
    // checked_index answers 0 for an empty list, and 0 is not below a size of 0, so the method
    // leaves here with the current faces and the flag unchanged.
    if (index >= _identifiers_appearance_list.size()) return;
    _is_using_identifiers_appearance = true;
    _current_identifiers_appearance = _identifiers_appearance_list[index];
}

void TilesAppearance::from_ui_tiles_identifiers_appearance_change(int32_t identifiers_appearance_index) {
    buttons_common_start();
    from_ui_tiles_identifiers_appearance_change_checked(identifiers_appearance_index);
}

// Expects buttons_common_start to have run already. A refused option returns before any member
// changes, so the picture and the saved index stay in step.
void TilesAppearance::from_ui_tiles_identifiers_appearance_change_checked(int32_t identifiers_appearance_index) {
    if (identifiers_appearance_index < 0 || static_cast<size_t>(identifiers_appearance_index) >= _identifiers_appearance_list.size()) {
        engine::log::warning(engine::format_text(
            "TilesAppearance, from_ui_tiles_identifiers_appearance_change, option {0} out of range of faces, ignored.",
            identifiers_appearance_index));
        return;
    }
    _is_using_identifiers_appearance = true;
    _current_identifiers_appearance = _identifiers_appearance_list[static_cast<size_t>(identifiers_appearance_index)];
    // The update takes no argument, so the flag and the new faces have to be in place before it is
    // called.
    update_tile_appearance_all();
    if (PersistentDataController* saved = _components ? _components->_persistent_data_controller : nullptr)
        saved->record_faces_index(static_cast<uint32_t>(identifiers_appearance_index), false);
}

// Sets the material in memory only: it neither redraws nor records. With an empty list the size
// test fails and the current material is kept.
void TilesAppearance::tiles_materials_init(int64_t materials_index) {
    const uint32_t index = checked_index(ThemeList::tile_materials, materials_index, "tiles_materials_init");
    if (index < _tile_materials_list.size()) _current_tile_material_appearance = _tile_materials_list[index];
}

// Called from theme_choose after buttons_common_start, which is why it does not call that itself.
// Index and material are set together, then drawn, then recorded.
void TilesAppearance::tiles_materials_change(int32_t materials_index) {
    if (materials_index < 0 || static_cast<size_t>(materials_index) >= _tile_materials_list.size()) {
        engine::log::warning(engine::format_text(
            "TilesAppearance, tiles_materials_change, option {0} out of range of tile materials, ignored.", materials_index));
        return;
    }
    _material_index_current = materials_index;
    _current_tile_material_appearance = _tile_materials_list[static_cast<size_t>(materials_index)];
    update_tile_appearance_all();
    if (PersistentDataController* saved = _components ? _components->_persistent_data_controller : nullptr)
        saved->record_tiles_materials_index(static_cast<uint32_t>(materials_index), false);
}

// Only records the number; no theme list, drop-down or tile is touched here.
void TilesAppearance::tiles_theme_change(int32_t tiles_theme_index) {
    if (PersistentDataController* saved = _components ? _components->_persistent_data_controller : nullptr)
        saved->record_theme_index(static_cast<uint32_t>(tiles_theme_index), false);
}
