/*
 * Gathers the program's names and versions, the system language and a description of the machine
 * into one SystemInfo kept for the whole process. The first call to system_info reads the system
 * and stores the result, and later calls return that same object. set_system_info replaces it, and
 * when it comes first the system is not read at all. The language is taken from the environment's
 * locale variables, the rest from uname and a file under /sys.
 */
#include "engine/system_info.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr const char* product_name = "Ombrevane";
constexpr const char* product_version = "1.0";
constexpr const char* engine_version = "1.0";

struct LanguageCode {
    const char* code;
    const char* name;
};

constexpr LanguageCode languages[] = {
    {"en", "English"},   {"fr", "French"},     {"de", "German"},  {"es", "Spanish"},   {"it", "Italian"},
    {"pt", "Portuguese"}, {"nl", "Dutch"},     {"sv", "Swedish"}, {"da", "Danish"},    {"nb", "Norwegian"},
    {"no", "Norwegian"}, {"fi", "Finnish"},    {"pl", "Polish"},  {"cs", "Czech"},     {"hu", "Hungarian"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"uk", "Ukrainian"}, {"el", "Greek"},   {"tr", "Turkish"},
    {"he", "Hebrew"},    {"ar", "Arabic"},     {"ja", "Japanese"}, {"ko", "Korean"},   {"zh", "Chinese"},
    {"id", "Indonesian"}, {"vi", "Vietnamese"}, {"th", "Thai"},
};

// The first variable that is set and not empty wins, so an empty LC_ALL falls through to
// LC_MESSAGES and then LANG.
std::string locale_from_environment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

std::string trimmed_first_line(const char* file) {
    std::ifstream stream(file);
    std::string line;
    if (!stream || !std::getline(stream, line)) return "";
    // A line of blanks alone gives npos here and so an empty result, which lets the caller use its
    // fallback.
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

SystemInfo read_system_info() {
    SystemInfo info;
    info.product_name = product_name;
    info.version = product_version;
    info.engine_version = engine_version;
    info.system_language = language_name_of_locale(locale_from_environment());
    utsname names{};
    if (uname(&names) == 0) {
        info.operating_system = std::string(names.sysname) + " " + names.release;
        info.device_model = trimmed_first_line("/sys/class/dmi/id/product_name");
        if (info.device_model.empty()) info.device_model = std::string(names.machine) + " desktop";
    } else {
        info.operating_system = "Linux";
        info.device_model = "desktop";
    }
    return info;
}

std::optional<SystemInfo>& stored() {
    static std::optional<SystemInfo> info;
    return info;
}

}  // namespace

std::string language_name_of_locale(const std::string& locale) {
    // The prefix test catches forms such as "C.UTF-8", which the table lookup below would report
    // as "Unknown".
    if (locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX") return "English";
    // "fr_FR.UTF-8" is cut at the underscore to "fr"; with no separator, npos makes substr keep
    // the whole text.
    const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const LanguageCode& language : languages)
        if (code == language.code) return language.name;
    return "Unknown";
}

const SystemInfo& system_info() {
    if (!stored()) stored() = read_system_info();
    return *stored();
}

void set_system_info(SystemInfo info) { stored() = std::move(info); }

}  // namespace engine
