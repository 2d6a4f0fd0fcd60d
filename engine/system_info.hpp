#pragma once
// What the game tells about itself and the machine it runs on (the contact mail lists it). Read
// once from the system on first use; tests and the program may set their own.
#include <string>

namespace engine {

struct SystemInfo {
    std::string product_name;
    std::string version;
    std::string engine_version;
    std::string system_language;  // an English name: "English", "French"...; "Unknown" when not known
    std::string operating_system;  // "Linux 6.1.0-13-amd64"
    std::string device_model;
};

const SystemInfo& system_info();
void set_system_info(SystemInfo info);

// The language name for a locale such as "fr_FR.UTF-8" ("C" and "POSIX" are English).
std::string language_name_of_locale(const std::string& locale);

}  // namespace engine
