/*
 * Finds formatters by C++ type and sets up the options the save encodes and decodes with. The
 * first call for the default options runs SerializerInitialize, which chains the generated and
 * built-in resolvers and stores a pointer to that chain in the shared registered_options.
 */
#include "save/formatter_resolver.hpp"

#include <mutex>

#include "save/persistent_data_formatters.hpp"
#include "save/persistent_data_records.hpp"

namespace save {
namespace {
MessagePackSerializerOptions registered_options;
}

const void* FormatterTable::get_formatter(std::type_index type) const {
    const auto found = _formatters.find(type);
    return found == _formatters.end() ? nullptr : found->second.formatter;
}

const void* CompositeResolver::get_formatter(std::type_index type) const {
    for (const FormatterResolver* resolver : _chain) {
        // The first resolver with an answer wins, so chain order decides when two of them know the
        // same type.
        if (const void* found = resolver->get_formatter(type)) return found;
    }
    return nullptr;
}

const FormatterResolver& builtin_resolver() {
    static const FormatterTable resolver = [] {
        FormatterTable table;
        table.add(typeid(engine::DateTime), make_formatter<engine::DateTime, DateTimeFormatter>());
        return table;
    }();
    return resolver;
}

const MessagePackSerializerOptions& default_serializer_options() {
    if (!PersistentDataRecords::serializerRegistered) PersistentDataRecords::SerializerInitialize();
    return registered_options;
}

void set_default_serializer_options(const MessagePackSerializerOptions& options) { registered_options = options; }

}  // namespace save

bool PersistentDataRecords::serializerRegistered = false;

void PersistentDataRecords::SerializerInitialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        // If the flag is already set, the options registered so far stay in place.
        if (serializerRegistered) return;
        // The game's records first, then the serializer's own formatters.
        static const save::CompositeResolver chain({&save::generated_resolver(), &save::builtin_resolver()});
        // The options keep a bare pointer, which stays valid because the chain is static.
        save::set_default_serializer_options({&chain});
        serializerRegistered = true;
    });
}
