#pragma once
// The operating system's share sheet: a request with files, a subject and a text, shown to the
// player, who picks an application; the result comes later with that application's name.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

enum class ShareResultState { Unknown, Shared, NotShared };
const char* share_result_name(ShareResultState state);

struct ShareRequest {
    std::vector<std::filesystem::path> files;
    std::string subject;
    std::string text;
    std::function<void(ShareResultState, const std::string& selected_app)> callback;

    ShareRequest& add_file(std::filesystem::path file) {
        files.push_back(std::move(file));
        return *this;
    }
    ShareRequest& set_subject(std::string value) {
        subject = std::move(value);
        return *this;
    }
    ShareRequest& set_text(std::string value) {
        text = std::move(value);
        return *this;
    }
    ShareRequest& set_callback(std::function<void(ShareResultState, const std::string&)> value) {
        callback = std::move(value);
        return *this;
    }
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Throws when the request cannot even be handed over.
    virtual void show(const ShareRequest& request) = 0;
};
