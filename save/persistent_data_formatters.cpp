/*
 * Translates the saved tree's records to and from MessagePack arrays in which a field is known
 * only by its position. Serializing starts at the root formatter and descends through the options'
 * resolver, which yields the formatter for each nested record, array and date; deserializing
 * follows the same path over an unpacked object tree. The two halves of a formatter must agree on
 * positions, since no names are stored. The lookup table at the end maps types to factories, and
 * the generated resolver is filled from it once, on first use.
 */
#include "save/persistent_data_formatters.hpp"

namespace save {
namespace {

using Options = MessagePackSerializerOptions;

// Fills the positions below a record's first key, or a gap between keys, so the next value lands
// on its own key. With a count of 3 at the start of an array, the next value sits at position 3.
void write_nils(MessagePackWriter& writer, int count) {
    for (int i = 0; i < count; ++i) writer.pack_nil();
}

void write_boolean(MessagePackWriter& writer, bool value) {
    if (value) {
        writer.pack_true();
    } else {
        writer.pack_false();
    }
}

// Nested records are reached by type through the resolver in the options, not by naming a
// formatter class, so a record can be nested only if that resolver knows its shared pointer type.
template <typename R>
const RecordFormatter<R>& record_formatter(const Options& options) {
    return options.resolver->formatter<std::shared_ptr<R>>();
}

// RecordArray is an optional vector, so this formatter also carries the difference between an
// absent array and an empty one.
template <typename R>
const MessagePackFormatter<Records::RecordArray<R>>& array_formatter(const Options& options) {
    return options.resolver->formatter<Records::RecordArray<R>>();
}

const MessagePackFormatter<engine::DateTime>& date_formatter(const Options& options) {
    return options.resolver->formatter<engine::DateTime>();
}

// A value that is no timestamp at all fails here, so the message names the record and position.
engine::DateTime read_date(const msgpack::object& value, Where where, const Options& options) {
    // Called only for its error; the date it would return is dropped. An extension value goes on
    // to the date formatter instead.
    if (value.type != msgpack::type::EXT) read_timestamp(value, where);
    return date_formatter(options).deserialize(value, options);
}

// Nil is an absent record; otherwise each position of the array goes to read_position, which reads
// the positions that are the record's keys and leaves the others alone.
template <typename R, typename ReadPosition>
std::shared_ptr<R> read_record(const MessagePackReader& reader, const char* name, ReadPosition read_position) {
    const msgpack::object_array* array = read_array_or_nil(reader, {name});
    if (array == nullptr) return nullptr;
    // Fields begin at the constructor's values and change only when their position is reached. An
    // array shorter than the record's last key therefore leaves the later fields at those values;
    // a longer one sends its extra positions to the callback, whose default case drops them.
    auto record = std::make_shared<R>();
    for (uint32_t i = 0; i < array->size; ++i) read_position(*record, i, array->ptr[i]);
    return record;
}

}  // namespace

// NotificationTime: [hour, minute, is_on].
void PersistentDataController_NotificationTimeFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::NotificationTime>& value, const Options&) const {
    // The cast to void lets a void function write the nil and leave in one statement. Reading that
    // nil gives the null pointer back.
    if (!value) return void(writer.pack_nil());
    // The count must equal the number of values packed after it. MessagePack arrays carry no end
    // mark, so one value too few or too many would shift everything that follows.
    writer.pack_array(3);
    writer.pack_int32(value->_hour);
    writer.pack_int32(value->_minute);
    write_boolean(writer, value->_is_on);
}

std::shared_ptr<Records::NotificationTime> PersistentDataController_NotificationTimeFormatter::deserialize(
    const MessagePackReader& reader, const Options&) const {
    static constexpr const char* name = "NotificationTime";
    return read_record<Records::NotificationTime>(reader, name, [&](auto& record, uint32_t i, const msgpack::object& v) {
        switch (i) {
            case 0: record._hour = read_int32(v, {name, i}); break;
            case 1: record._minute = read_int32(v, {name, i}); break;
            case 2: record._is_on = read_boolean(v, {name, i}); break;
            default: break;
        }
    });
}

// NotificationWeek: positions 3 to 5.
void PersistentDataController_NotificationWeekFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::NotificationWeek>& value, const Options& options) const {
    if (!value) return void(writer.pack_nil());
    // Six is the last key, 5, plus one: three nils at 0 to 2, then the array, the amount and the
    // flag. The same sum, last key plus one, gives the header of each record here.
    writer.pack_array(6);
    write_nils(writer, 3);
    // An absent array becomes a nil and an absent entry a nil element, so entries keep their
    // indices. The amount in the next field is written as stored, not derived from the array's
    // size.
    array_formatter<Records::NotificationTime>(options).serialize(writer, value->_notification_time_for_week, options);
    writer.pack_uint32(value->_days_amount);
    write_boolean(writer, value->_is_enabled);
}

std::shared_ptr<Records::NotificationWeek> PersistentDataController_NotificationWeekFormatter::deserialize(
    const MessagePackReader& reader, const Options& options) const {
    static constexpr const char* name = "NotificationWeek";
    return read_record<Records::NotificationWeek>(reader, name, [&](auto& record, uint32_t i, const msgpack::object& v) {
        switch (i) {
            // Nil gives no array at all, which is not the same as an empty one. Code using the
            // week must allow for both, and for null entries.
            case 3:
                record._notification_time_for_week =
                    array_formatter<Records::NotificationTime>(options).deserialize(v, options);
                break;
            // Not compared with the number of entries above, so a decoded week can hold an amount
            // that differs from its array's size.
            case 4: record._days_amount = read_uint32(v, {name, i}); break;
            case 5: record._is_enabled = read_boolean(v, {name, i}); break;
            default: break;
        }
    });
}

// LevelMetrics: positions 6 to 9.
void PersistentDataController_LevelMetricsFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::LevelMetrics>& value, const Options& options) const {
    if (!value) return void(writer.pack_nil());
    writer.pack_array(10);
    write_nils(writer, 6);
    writer.pack_uint32(value->_play_time_in_milliseconds);
    writer.pack_uint32(value->_touches_amount);
    writer.pack_uint32(value->_hints_used);
    // read_date takes only the extension type, so the formatter that writes the date has to
    // produce one; a plain number would not load again.
    date_formatter(options).serialize(writer, value->_date_start, options);
}

std::shared_ptr<Records::LevelMetrics> PersistentDataController_LevelMetricsFormatter::deserialize(
    const MessagePackReader& reader, const Options& options) const {
    static constexpr const char* name = "LevelMetrics";
    return read_record<Records::LevelMetrics>(reader, name, [&](auto& record, uint32_t i, const msgpack::object& v) {
        switch (i) {
            case 6: record._play_time_in_milliseconds = read_uint32(v, {name, i}); break;
            case 7: record._touches_amount = read_uint32(v, {name, i}); break;
            case 8: record._hints_used = read_uint32(v, {name, i}); break;
            case 9: record._date_start = read_date(v, {name, i}, options); break;
            default: break;
        }
    });
}

// LevelScore: positions 10 to 15.
void PersistentDataController_LevelScoreFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::LevelScore>& value, const Options& options) const {
    if (!value) return void(writer.pack_nil());
    // One formatter serves all four metrics fields, so it is looked up once.
    const auto& metrics = record_formatter<Records::LevelMetrics>(options);
    writer.pack_array(16);
    write_nils(writer, 10);
    // The format has no references: if two of these fields hold the same object, it is written
    // twice and comes back as two separate ones. A null field becomes a nil, which keeps the later
    // positions in place.
    metrics.serialize(writer, value->_victory_with_minimum_time, options);
    metrics.serialize(writer, value->_victory_with_minimum_touches, options);
    metrics.serialize(writer, value->_total_played, options);
    metrics.serialize(writer, value->_last_game, options);
    writer.pack_uint32(value->_play_attempts);
    writer.pack_uint32(value->_play_victories);
}

std::shared_ptr<Records::LevelScore> PersistentDataController_LevelScoreFormatter::deserialize(
    const MessagePackReader& reader, const Options& options) const {
    static constexpr const char* name = "LevelScore";
    // Does by hand what read_record does, because the four metrics must be cleared between making
    // the record and visiting the array.
    const msgpack::object_array* array = read_array_or_nil(reader, {name});
    if (array == nullptr) return nullptr;
    const auto& metrics = record_formatter<Records::LevelMetrics>(options);
    // A score read from a file has only the metrics the file holds, not the constructor's zeros.
    auto record = std::make_shared<Records::LevelScore>();
    // With an array of 12 values, for example, positions 10 and 11 are read and the other two
    // metrics stay null, while attempts and victories keep their constructor values.
    record->_victory_with_minimum_time = nullptr;
    record->_victory_with_minimum_touches = nullptr;
    record->_total_played = nullptr;
    record->_last_game = nullptr;
    for (uint32_t i = 0; i < array->size; ++i) {
        const msgpack::object& v = array->ptr[i];
        switch (i) {
            case 10: record->_victory_with_minimum_time = metrics.deserialize(v, options); break;
            case 11: record->_victory_with_minimum_touches = metrics.deserialize(v, options); break;
            case 12: record->_total_played = metrics.deserialize(v, options); break;
            case 13: record->_last_game = metrics.deserialize(v, options); break;
            case 14: record->_play_attempts = read_uint32(v, {name, i}); break;
            case 15: record->_play_victories = read_uint32(v, {name, i}); break;
            default: break;
        }
    }
    return record;
}

// GameStateByGameModeSave: positions 16 to 21.
void PersistentDataController_GameStateByGameModeSaveFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::GameStateByGameModeSave>& value,
    const Options& options) const {
    if (!value) return void(writer.pack_nil());
    writer.pack_array(22);
    write_nils(writer, 16);
    // Scores are written in vector order with nils for absent ones, so a score's index survives
    // the round trip.
    array_formatter<Records::LevelScore>(options).serialize(writer, value->_level_scores, options);
    // The two last-level ids are signed, unlike the minimum id after them, so both halves use the
    // int32 calls for these and the uint32 calls for the rest.
    writer.pack_int32(value->_last_played_level_id);
    writer.pack_int32(value->_last_won_level_id);
    writer.pack_uint32(value->_minimum_not_won_level_id);
    writer.pack_uint32(value->_levels_amount);
    writer.pack_uint32(value->_play_time_in_milliseconds);
}

std::shared_ptr<Records::GameStateByGameModeSave> PersistentDataController_GameStateByGameModeSaveFormatter::deserialize(
    const MessagePackReader& reader, const Options& options) const {
    static constexpr const char* name = "GameStateByGameModeSave";
    return read_record<Records::GameStateByGameModeSave>(reader, name, [&](auto& record, uint32_t i, const msgpack::object& v) {
        switch (i) {
            // Nil leaves the mode without an array even when the levels amount at 20 is not zero;
            // the two are not reconciled here.
            case 16: record._level_scores = array_formatter<Records::LevelScore>(options).deserialize(v, options); break;
            case 17: record._last_played_level_id = read_int32(v, {name, i}); break;
            case 18: record._last_won_level_id = read_int32(v, {name, i}); break;
            case 19: record._minimum_not_won_level_id = read_uint32(v, {name, i}); break;
            case 20: record._levels_amount = read_uint32(v, {name, i}); break;
            case 21: record._play_time_in_milliseconds = read_uint32(v, {name, i}); break;
            default: break;
        }
    });
}

// GameStateSave: positions 22 and 23.
void PersistentDataController_GameStateSaveFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::GameStateSave>& value, const Options& options) const {
    if (!value) return void(writer.pack_nil());
    writer.pack_array(24);
    write_nils(writer, 22);
    // From here the write descends to the modes, their scores and the scores' metrics, each
    // through its own formatter. The modes amount that follows is written as stored, whatever the
    // array's size.
    array_formatter<Records::GameStateByGameModeSave>(options).serialize(writer, value->_save, options);
    writer.pack_uint32(value->_game_modes_amount);
}

std::shared_ptr<Records::GameStateSave> PersistentDataController_GameStateSaveFormatter::deserialize(
    const MessagePackReader& reader, const Options& options) const {
    static constexpr const char* name = "GameStateSave";
    return read_record<Records::GameStateSave>(reader, name, [&](auto& record, uint32_t i, const msgpack::object& v) {
        switch (i) {
            // An error thrown at any depth below leaves through this call, so the half-built
            // record is dropped and does not reach the caller.
            case 22: record._save = array_formatter<Records::GameStateByGameModeSave>(options).deserialize(v, options); break;
            case 23: record._game_modes_amount = read_uint32(v, {name, i}); break;
            default: break;
        }
    });
}

// SettingsData: positions 28 to 34, then 43 and 44.
void PersistentDataController_SettingsDataFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::SettingsData>& value, const Options& options) const {
    if (!value) return void(writer.pack_nil());
    // 28 nils, seven values at 28 to 34, eight nils at 35 to 42 and two values at 43 and 44 make
    // 45.
    writer.pack_array(45);
    write_nils(writer, 28);
    writer.pack_float(value->_music_volume);
    write_boolean(writer, value->_music_pause);
    writer.pack_float(value->_audio_effects_volume);
    write_boolean(writer, value->_audio_effects_pause);
    record_formatter<Records::NotificationWeek>(options).serialize(writer, value->_notifications, options);
    writer.pack_float(value->_difficulty);
    writer.pack_uint32(value->_theme_index);
    // Positions 35 to 42 are the root record's keys in the shared numbering, so the settings leave
    // them nil. The theme index sits at 34, and skipping eight puts the faces index at 43.
    write_nils(writer, 8);
    writer.pack_uint32(value->_faces_index);
    writer.pack_uint32(value->_tiles_materials_index);
}

std::shared_ptr<Records::SettingsData> PersistentDataController_SettingsDataFormatter::deserialize(
    const MessagePackReader& reader, const Options& options) const {
    static constexpr const char* name = "SettingsData";
    return read_record<Records::SettingsData>(reader, name, [&](auto& record, uint32_t i, const msgpack::object& v) {
        switch (i) {
            case 28: record._music_volume = read_float32(v, {name, i}); break;
            case 29: record._music_pause = read_boolean(v, {name, i}); break;
            case 30: record._audio_effects_volume = read_float32(v, {name, i}); break;
            case 31: record._audio_effects_pause = read_boolean(v, {name, i}); break;
            // A nil here makes the week null, while an array that ends before 32 keeps whatever
            // the constructor put there.
            case 32: record._notifications = record_formatter<Records::NotificationWeek>(options).deserialize(v, options); break;
            case 33: record._difficulty = read_float32(v, {name, i}); break;
            case 34: record._theme_index = read_uint32(v, {name, i}); break;
            // The jump from 34 to 43 mirrors the eight nils in serialize. A number changed on one
            // side only would read a nil or another field's value.
            case 43: record._faces_index = read_uint32(v, {name, i}); break;
            case 44: record._tiles_materials_index = read_uint32(v, {name, i}); break;
            default: break;
        }
    });
}

// ThemeData: positions 46 to 54.
void PersistentDataController_ThemeDataFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::ThemeData>& value, const Options&) const {
    if (!value) return void(writer.pack_nil());
    writer.pack_array(55);
    write_nils(writer, 46);
    // The list order is the key order, from tiles shape at 46 to surface at 54. Dice color comes
    // at 53, not beside the dots color at 49, so regrouping the list by subject would change the
    // file format.
    for (uint32_t field : {value->_tiles_shape, value->_tiles_color, value->_dice_shape, value->_dice_dots_color,
                           value->_text_color, value->_font, value->_group_style, value->_dice_color,
                           value->_surface}) {
        writer.pack_uint32(field);
    }
}

std::shared_ptr<Records::ThemeData> PersistentDataController_ThemeDataFormatter::deserialize(
    const MessagePackReader& reader, const Options&) const {
    static constexpr const char* name = "ThemeData";
    const msgpack::object_array* array = read_array_or_nil(reader, {name});
    if (array == nullptr) return nullptr;
    // Choices the file lacks read as 0, not as the looks' defaults.
    auto record = std::make_shared<Records::ThemeData>();
    // Must name the same fields in the same order as the list in serialize: entry n holds key 46 +
    // n.
    uint32_t* fields[] = {&record->_tiles_shape, &record->_tiles_color, &record->_dice_shape,
                          &record->_dice_dots_color, &record->_text_color, &record->_font,
                          &record->_group_style, &record->_dice_color, &record->_surface};
    for (uint32_t* field : fields) *field = 0;
    // Position 50, for example, fills entry 4, the text color. The bound of 55 keeps the index
    // within the nine pointers when the array is longer; with 46 values or fewer the loop does not
    // run and the fields stay 0.
    for (uint32_t i = 46; i < array->size && i < 55; ++i) *fields[i - 46] = read_uint32(array->ptr[i], {name, i});
    return record;
}

// PersistentData, the root: positions 35 to 45; 37 is reserved and skipped.
void PersistentDataController_PersistentDataFormatter::serialize(
    MessagePackWriter& writer, const std::shared_ptr<Records::PersistentData>& value, const Options& options) const {
    if (!value) return void(writer.pack_nil());
    // 35 nils, eight positions from 35 to 42, two nils at 43 and 44 and the theme at 45 make 46.
    writer.pack_array(46);
    write_nils(writer, 35);
    writer.pack_uint32(value->_header);
    writer.pack_uint32(value->_persistent_data_version);
    // Fills the reserved position 37, so the settings stay at 38.
    writer.pack_nil();
    record_formatter<Records::SettingsData>(options).serialize(writer, value->_settings, options);
    record_formatter<Records::GameStateSave>(options).serialize(writer, value->_game_state_save, options);
    date_formatter(options).serialize(writer, value->_save_date, options);
    // The flag goes out as it stands at the moment of encoding, so a tree encoded while dirty also
    // decodes as dirty.
    write_boolean(writer, value->_is_dirty);
    writer.pack_uint32(value->_footer);
    // 43 and 44 are settings keys in the shared numbering; the root passes over them to reach 45.
    write_nils(writer, 2);
    record_formatter<Records::ThemeData>(options).serialize(writer, value->_theme, options);
}

std::shared_ptr<Records::PersistentData> PersistentDataController_PersistentDataFormatter::deserialize(
    const MessagePackReader& reader, const Options& options) const {
    static constexpr const char* name = "PersistentData";
    return read_record<Records::PersistentData>(reader, name, [&](auto& record, uint32_t i, const msgpack::object& v) {
        switch (i) {
            // Header, version and footer are stored as read and not judged here, so a decoded tree
            // still has to be checked by its user.
            case 35: record._header = read_uint32(v, {name, i}); break;
            case 36: record._persistent_data_version = read_uint32(v, {name, i}); break;
            case 38: record._settings = record_formatter<Records::SettingsData>(options).deserialize(v, options); break;
            case 39: record._game_state_save = record_formatter<Records::GameStateSave>(options).deserialize(v, options); break;
            case 40: record._save_date = read_date(v, {name, i}, options); break;
            case 41: record._is_dirty = read_boolean(v, {name, i}); break;
            case 42: record._footer = read_uint32(v, {name, i}); break;
            // A nil at 45 makes the theme null, whereas a root array that ends earlier leaves the
            // constructor's value. Code after decoding must expect either, as it must for the
            // settings at 38 and the game state at 39.
            case 45: record._theme = record_formatter<Records::ThemeData>(options).deserialize(v, options); break;
            default: break;
        }
    });
}

// Matches the exact type with no fallback: asking for a bare record type instead of its shared
// pointer gives nullptr, so the result needs a check before it is called.
GeneratedResolverGetFormatterHelper::Factory GeneratedResolverGetFormatterHelper::get_formatter_factory(
    std::type_index type) {
    const auto& table = lookup();
    const auto found = table.find(type);
    return found == table.end() ? nullptr : found->second;
}

const std::unordered_map<std::type_index, GeneratedResolverGetFormatterHelper::Factory>&
GeneratedResolverGetFormatterHelper::lookup() {
    using R = Records;
    // Nine shared pointers to records and three arrays of records. A new record, or an array of
    // another record, needs its entry here, or the resolver built from this table will not know
    // it. Dates have no entry, so the options' resolver has to find their formatter outside this
    // table.
    static const std::unordered_map<std::type_index, Factory> table = {
        {typeid(std::shared_ptr<R::PersistentData>),
         &make_formatter<std::shared_ptr<R::PersistentData>, PersistentDataController_PersistentDataFormatter>},
        {typeid(std::shared_ptr<R::SettingsData>),
         &make_formatter<std::shared_ptr<R::SettingsData>, PersistentDataController_SettingsDataFormatter>},
        {typeid(std::shared_ptr<R::ThemeData>),
         &make_formatter<std::shared_ptr<R::ThemeData>, PersistentDataController_ThemeDataFormatter>},
        {typeid(std::shared_ptr<R::GameStateSave>),
         &make_formatter<std::shared_ptr<R::GameStateSave>, PersistentDataController_GameStateSaveFormatter>},
        {typeid(std::shared_ptr<R::GameStateByGameModeSave>),
         &make_formatter<std::shared_ptr<R::GameStateByGameModeSave>,
                         PersistentDataController_GameStateByGameModeSaveFormatter>},
        {typeid(std::shared_ptr<R::LevelScore>),
         &make_formatter<std::shared_ptr<R::LevelScore>, PersistentDataController_LevelScoreFormatter>},
        {typeid(std::shared_ptr<R::LevelMetrics>),
         &make_formatter<std::shared_ptr<R::LevelMetrics>, PersistentDataController_LevelMetricsFormatter>},
        {typeid(std::shared_ptr<R::NotificationWeek>),
         &make_formatter<std::shared_ptr<R::NotificationWeek>, PersistentDataController_NotificationWeekFormatter>},
        {typeid(std::shared_ptr<R::NotificationTime>),
         &make_formatter<std::shared_ptr<R::NotificationTime>, PersistentDataController_NotificationTimeFormatter>},
        {typeid(R::RecordArray<R::GameStateByGameModeSave>),
         &make_formatter<R::RecordArray<R::GameStateByGameModeSave>, RecordArrayFormatter<R::GameStateByGameModeSave>>},
        {typeid(R::RecordArray<R::LevelScore>),
         &make_formatter<R::RecordArray<R::LevelScore>, RecordArrayFormatter<R::LevelScore>>},
        {typeid(R::RecordArray<R::NotificationTime>),
         &make_formatter<R::RecordArray<R::NotificationTime>, RecordArrayFormatter<R::NotificationTime>>},
    };
    return table;
}

const FormatterResolver& generated_resolver() {
    // The lambda runs once, at the first call, and C++ makes that initialization safe when several
    // threads arrive together. Later calls return the same table.
    static const FormatterTable resolver = [] {
        FormatterTable table;
        // The map's order is unspecified, which does no harm: each type is a key once, so no entry
        // can replace another.
        for (const auto& [type, factory] : GeneratedResolverGetFormatterHelper::lookup()) table.add(type, factory());
        return table;
    }();
    return resolver;
}

}  // namespace save
