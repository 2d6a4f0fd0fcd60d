#pragma once
// One formatter per saved record. Each record is an array whose positions are its fields' keys; one
// key numbering runs across the whole tree (0 to 54), so a record's array starts with nils up to its
// first key. An absent record is nil both ways.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "save/formatter_resolver.hpp"
#include "save/persistent_data_records.hpp"

namespace save {

using Records = PersistentDataRecords;

template <typename R>
using RecordFormatter = MessagePackFormatter<std::shared_ptr<R>>;

// Declares PersistentDataController_<Record>Formatter.
#define OMBREVANE_RECORD_FORMATTER(Record)                                                                    \
    class PersistentDataController_##Record##Formatter final : public RecordFormatter<Records::Record> {      \
    public:                                                                                                   \
        void serialize(MessagePackWriter&, const std::shared_ptr<Records::Record>&,                           \
                       const MessagePackSerializerOptions&) const override;                                   \
        std::shared_ptr<Records::Record> deserialize(const MessagePackReader&,                                \
                                                     const MessagePackSerializerOptions&) const override;     \
    };

OMBREVANE_RECORD_FORMATTER(NotificationTime)
OMBREVANE_RECORD_FORMATTER(NotificationWeek)
OMBREVANE_RECORD_FORMATTER(LevelMetrics)
OMBREVANE_RECORD_FORMATTER(LevelScore)
OMBREVANE_RECORD_FORMATTER(GameStateByGameModeSave)
OMBREVANE_RECORD_FORMATTER(GameStateSave)
OMBREVANE_RECORD_FORMATTER(SettingsData)
OMBREVANE_RECORD_FORMATTER(ThemeData)
OMBREVANE_RECORD_FORMATTER(PersistentData)

#undef OMBREVANE_RECORD_FORMATTER

// The general array formatter: nil for an absent array, else the header and each element through
// the element's formatter (an absent element is nil).
template <typename R>
class RecordArrayFormatter final : public MessagePackFormatter<Records::RecordArray<R>> {
public:
    void serialize(MessagePackWriter& writer, const Records::RecordArray<R>& value,
                   const MessagePackSerializerOptions& options) const override {
        if (!value) {
            writer.pack_nil();
            return;
        }
        const auto& element = options.resolver->formatter<std::shared_ptr<R>>();
        writer.pack_array(static_cast<uint32_t>(value->size()));
        for (const auto& item : *value) element.serialize(writer, item, options);
    }
    Records::RecordArray<R> deserialize(const MessagePackReader& reader,
                                        const MessagePackSerializerOptions& options) const override {
        const msgpack::object_array* array = read_array_or_nil(reader, {"array"});
        if (array == nullptr) return std::nullopt;
        const auto& element = options.resolver->formatter<std::shared_ptr<R>>();
        std::vector<std::shared_ptr<R>> items;
        items.reserve(array->size);  // the unpack already bounded it by the input's size
        for (uint32_t i = 0; i < array->size; ++i) items.push_back(element.deserialize(array->ptr[i], options));
        return items;
    }
};

class DateTimeFormatter final : public MessagePackFormatter<engine::DateTime> {
public:
    void serialize(MessagePackWriter& writer, const engine::DateTime& value,
                   const MessagePackSerializerOptions&) const override {
        write_timestamp(writer, value);
    }
    engine::DateTime deserialize(const MessagePackReader& reader, const MessagePackSerializerOptions&) const override {
        return read_timestamp(reader, {"date"});
    }
};

// From each record type and each array-of-records type to the factory of its formatter; built once.
class GeneratedResolverGetFormatterHelper {
public:
    using Factory = MadeFormatter (*)();
    // nullptr for a type this game does not save.
    static Factory get_formatter_factory(std::type_index type);
    static const std::unordered_map<std::type_index, Factory>& lookup();
};

// The game's record formatters, made from the lookup above.
const FormatterResolver& generated_resolver();

}  // namespace save
