/*
 * Turns JSON text into an AdvertisementsSettings value, keeping the struct's defaults for whatever
 * the text leaves out or gets wrong. The loader reads the file and hands its text to the parser,
 * which checks each field by itself, so one bad value costs that field and not the others.
 * Malformed text does not throw: problems become lines in the result's errors list, and the caller
 * gets a filled-in value either way.
 */
#include "services/advertisements_settings.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content_file.hpp"

namespace {

using nlohmann::json;

void report(AdvertisementsSettings& settings, const std::string& where, const std::string& problem) {
    engine::content::report(settings.errors, "AdvertisementsSettings", where, problem);
}

// Times up to an hour; anything else is not a time a person set on purpose.
bool is_sensible_seconds(const json& value) {
    // The type is tested first because get<double> throws on a value that is not a number.
    if (!value.is_number()) return false;
    const double seconds = value.get<double>();
    // Both ends count as valid: 0 and 3600 pass, -0.5 and 3600.5 do not.
    return std::isfinite(seconds) && seconds >= 0.0 && seconds <= 3600.0;
}

}  // namespace

AdvertisementsSettings advertisements_settings_parse(std::string_view text, const std::string& name) {
    AdvertisementsSettings settings;
    // With exceptions switched off by the last argument, a syntax error comes back as a discarded
    // value, which the next test catches.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report(settings, name, "not a JSON object");
        return settings;
    }
    const auto text_field = [&](const char* key, std::string& out) {
        const auto it = root.find(key);
        // An absent key is no error: out keeps the default it already holds.
        if (it == root.end()) return;
        if (it->is_string()) {
            out = it->get<std::string>();
        } else {
            report(settings, name + ", " + key, "not text");
        }
    };
    const auto seconds_field = [&](const char* key, double& out) {
        const auto it = root.find(key);
        if (it == root.end()) return;
        if (is_sensible_seconds(*it)) {
            out = it->get<double>();
        } else {
            report(settings, name + ", " + key, "not a number of seconds from 0 to 3600");
        }
    };
    text_field("game_id_google", settings.game_id_google);
    text_field("game_id_apple", settings.game_id_apple);
    if (const auto it = root.find("test_mode"); it != root.end()) {
        if (it->is_boolean()) {
            settings.test_mode = it->get<bool>();
        } else {
            report(settings, name + ", test_mode", "not true or false");
        }
    }
    seconds_field("simulated_loading_seconds", settings.simulated_loading_seconds);
    seconds_field("simulated_playing_seconds", settings.simulated_playing_seconds);
    return settings;
}

AdvertisementsSettings advertisements_settings_load(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const auto text = engine::content::read_file_text(file);
    if (!text) {
        AdvertisementsSettings settings;
        report(settings, name, "cannot be read");
        return settings;
    }
    return advertisements_settings_parse(*text, name);
}
