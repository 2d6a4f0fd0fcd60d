#pragma once
// The two analytics clients the game reports to. The custom-event client takes an event name and
// named values boxed with their own types; the app-analytics client takes the same names with
// every integer as a signed 64-bit value and every float as a double. The game never reads
// anything back from either.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using CustomEventValue = std::variant<uint32_t, int32_t, bool, float>;
struct CustomEventParameter {
    std::string name;
    CustomEventValue value;
    bool operator==(const CustomEventParameter&) const = default;
};

using AppAnalyticsValue = std::variant<int64_t, double>;
struct AppAnalyticsParameter {
    std::string name;
    AppAnalyticsValue value;
    bool operator==(const AppAnalyticsParameter&) const = default;
};

class CustomEventClient {
public:
    virtual ~CustomEventClient() = default;
    // The values in the order the event lists them.
    virtual void custom_event(const std::string& name, const std::vector<CustomEventParameter>& values) = 0;
};

class AppAnalyticsClient {
public:
    virtual ~AppAnalyticsClient() = default;
    virtual void log_event(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) = 0;
};
