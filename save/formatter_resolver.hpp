#pragma once
// Formatters and the resolver chain: a formatter writes one value of its type and reads it back; a
// record's formatter finds the formatters of its children (records, arrays of records, dates)
// through the options' resolver, which asks each resolver of its chain in turn.
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "save/message_pack.hpp"

namespace save {

class FormatterResolver;

struct MessagePackSerializerOptions {
    const FormatterResolver* resolver = nullptr;
};

template <typename T>
class MessagePackFormatter {
public:
    virtual ~MessagePackFormatter() = default;
    virtual void serialize(MessagePackWriter& writer, const T& value,
                           const MessagePackSerializerOptions& options) const = 0;
    virtual T deserialize(const MessagePackReader& reader, const MessagePackSerializerOptions& options) const = 0;
};

class FormatterResolver {
public:
    virtual ~FormatterResolver() = default;
    // The formatter of the type, or nullptr when this resolver has none (the chain asks the next).
    virtual const void* get_formatter(std::type_index type) const = 0;

    template <typename T>
    const MessagePackFormatter<T>& formatter() const {
        const void* found = get_formatter(std::type_index(typeid(T)));
        if (found == nullptr) throw std::logic_error(std::string("no formatter for ") + typeid(T).name());
        return *static_cast<const MessagePackFormatter<T>*>(found);
    }
};

// A formatter made by a factory: the pointer the resolver hands out, and its owner.
struct MadeFormatter {
    const void* formatter = nullptr;
    std::shared_ptr<void> owner;
};

template <typename T, typename Formatter>
MadeFormatter make_formatter() {
    auto owned = std::make_shared<Formatter>();
    const MessagePackFormatter<T>* as_base = owned.get();
    return {as_base, owned};
}

// A resolver holding formatters made once, by type.
class FormatterTable : public FormatterResolver {
public:
    const void* get_formatter(std::type_index type) const override;
    void add(std::type_index type, MadeFormatter made) { _formatters[type] = std::move(made); }

private:
    std::unordered_map<std::type_index, MadeFormatter> _formatters;
};

class CompositeResolver final : public FormatterResolver {
public:
    explicit CompositeResolver(std::vector<const FormatterResolver*> chain) : _chain(std::move(chain)) {}
    const void* get_formatter(std::type_index type) const override;

private:
    std::vector<const FormatterResolver*> _chain;
};

// The serializer's own formatters: dates.
const FormatterResolver& builtin_resolver();

// The options every encode and decode of the save uses; registers the chain on first use.
const MessagePackSerializerOptions& default_serializer_options();
void set_default_serializer_options(const MessagePackSerializerOptions& options);

}  // namespace save
