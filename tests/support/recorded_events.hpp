#pragma once
// A custom-event analytics client that keeps what the game sent, in order, for a test to read.
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/analytics_clients.hpp"

// Failure messages show a value as name=value.
inline void PrintTo(const CustomEventParameter& parameter, std::ostream* out) {
    *out << parameter.name << "=";
    std::visit([out](auto v) { *out << +v; }, parameter.value);
}

namespace test_support {

class RecordedEvents : public CustomEventClient {
public:
    void custom_event(const std::string& name, const std::vector<CustomEventParameter>& values) override {
        events.emplace_back(name, values);
    }
    // The values of each event of that name, in the order sent.
    std::vector<std::vector<CustomEventParameter>> named(const std::string& name) const {
        std::vector<std::vector<CustomEventParameter>> found;
        for (const auto& [event, values] : events)
            if (event == name) found.push_back(values);
        return found;
    }
    std::vector<std::pair<std::string, std::vector<CustomEventParameter>>> events;
};

}  // namespace test_support
