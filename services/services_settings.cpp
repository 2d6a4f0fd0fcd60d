/*
 * Turns the services' JSON text into a ServicesSettings, collecting problems in its errors list
 * instead of stopping at the first. Loading reads the file and hands the text to the parser, which
 * goes through three sections with a small reader. A field that is missing or of the wrong kind
 * keeps its default, so the caller gets a complete object even from an unreadable file and must
 * look at errors to learn what went wrong.
 */
#include "services/services_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/content_file.hpp"

namespace {

using nlohmann::json;

// Holds a reference to the settings it reports into, so they must outlive it.
class Reader {
public:
    Reader(ServicesSettings& settings, const std::string& name) : _settings(settings), _name(name) {}

    void report(const std::string& where, const std::string& problem) {
        engine::content::report(_settings.errors, "ServicesSettings", _name + ", " + where, problem);
    }

    // The object under key, or null after reporting.
    const json* section(const json& root, const char* key) {
        // The pointer returned leads into root, which must stay alive and unchanged while the
        // section is read.
        const auto it = root.find(key);
        if (it == root.end() || !it->is_object()) {
            report(key, "missing or not an object");
            return nullptr;
        }
        return &*it;
    }

    void text(const json* section, const char* where, const char* key, std::string& out) {
        // A null section was already reported by section(), so its fields stay silent: one error,
        // not one per key.
        if (!section) return;
        const auto it = section->find(key);
        if (it == section->end() || !it->is_string()) report(std::string(where) + "." + key, "missing or not text");
        else out = it->get<std::string>();
    }

    void seconds(const json* section, const char* where, const char* key, double& out) {
        if (!section) return;
        const auto it = section->find(key);
        // The type check comes first because get<double>() throws on text. Both ends count: 0 and
        // 60 pass, -1 and 60.5 are reported.
        if (it == section->end() || !it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= 60.0))
            report(std::string(where) + "." + key, "missing or not a number of seconds from 0 to 60");
        else out = it->get<double>();
    }

private:
    ServicesSettings& _settings;
    std::string _name;
};

}  // namespace

std::filesystem::path ServicesSettings::cloud_folder_in(const std::filesystem::path& data_folder) const {
    // With the data folder "/data", "cloud" gives "/data/cloud", while "/srv/cloud" stays as it
    // is.
    return cloud_folder.is_absolute() ? cloud_folder : data_folder / cloud_folder;
}

ServicesSettings services_settings_parse(std::string_view text, const std::string& name) {
    ServicesSettings settings;
    Reader reader(settings, name);
    // The last argument turns exceptions off: malformed text yields a discarded value, tested
    // next.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.report("the file", "not a JSON object");
        return settings;
    }
    const json* play = reader.section(root, "play_services");
    reader.text(play, "play_services", "leaderboard_id", settings.leaderboard_id);
    // Starts from the default, so a missing key leaves it in place. An empty text is refused
    // because cloud_folder_in would then yield the data folder itself.
    std::string folder = settings.cloud_folder.string();
    reader.text(play, "play_services", "cloud_folder", folder);
    if (folder.empty()) reader.report("play_services.cloud_folder", "empty");
    else settings.cloud_folder = folder;
    reader.seconds(play, "play_services", "sign_in_delay_seconds", settings.sign_in_delay_seconds);
    // Seeded with the default's name, so a missing key is reported once and then converts back to
    // the default without a second error.
    std::string result = status_name(settings.sign_in_result);
    reader.text(play, "play_services", "sign_in_result", result);
    if (!sign_in_status_from_name(result, settings.sign_in_result))
        reader.report("play_services.sign_in_result", "not Success, Canceled or InternalError");

    const json* share = reader.section(root, "share");
    reader.text(share, "share", "subject", settings.share_subject);
    reader.text(share, "share", "text", settings.share_text);

    const json* application = reader.section(root, "application");
    reader.text(application, "application", "name_lowercase_underscores", settings.app_name_lowercase_underscores);
    reader.text(application, "application", "name_uppercase_spaces", settings.app_name_uppercase_spaces);
    return settings;
}

ServicesSettings services_settings_load(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const auto text = engine::content::read_file_text(file);
    if (!text) {
        ServicesSettings settings;
        engine::content::report(settings.errors, "ServicesSettings", name, "cannot be read");
        return settings;
    }
    return services_settings_parse(*text, name);
}
