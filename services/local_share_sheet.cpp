/*
 * Shares by copying a request's files and a text entry into an outbox folder, then reports the
 * outcome through the request's callback. show picks the folder and hands the filling over as
 * work, whose bool result decides the reported state. The text file is written after the copies
 * and marks the entry's number as taken.
 */
#include "services/local_share_sheet.hpp"

#include <stdexcept>

#include "engine/file_read.hpp"
#include "engine/folders.hpp"
#include "engine/log.hpp"

const char* share_result_name(ShareResultState state) {
    switch (state) {
        case ShareResultState::Unknown: return "Unknown";
        case ShareResultState::Shared: return "Shared";
        case ShareResultState::NotShared: return "NotShared";
    }
    return "Unknown";
}

namespace {

namespace fs = std::filesystem;

// The first number with no entry in the outbox yet.
int next_entry_number(const fs::path& outbox) {
    // Only the .txt counts: with 1.txt and 3.txt present the result is 2.
    int n = 1;
    std::error_code error;
    while (fs::exists(outbox / (std::to_string(n) + ".txt"), error)) ++n;
    return n;
}

bool put_in_outbox(const fs::path& outbox, const ShareRequest& request) {
    try {
        fs::create_directories(outbox);
        const std::string entry = std::to_string(next_entry_number(outbox));
        std::string listing;
        for (const fs::path& file : request.files) {
            const fs::path copy = outbox / (entry + " " + file.filename().string());
            // An entry that failed before its text was written leaves copies under a number that
            // is used again, so overwriting must be allowed.
            fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
            listing += "File: " + copy.filename().string() + "\n";
        }
        const fs::path text = outbox / (entry + ".txt");
        const std::string problem =
            engine::append_to_regular_file(text, "Subject: " + request.subject + "\n" + listing + "\n" + request.text + "\n");
        // Thrown so that this failure is logged in the same place as the filesystem ones.
        if (!problem.empty()) throw std::runtime_error(text.string() + " " + problem);
        return true;
    } catch (const std::exception& e) {
        engine::log::error(std::string("LocalShareSheet, show, could not fill the outbox, ex: ") + e.what() + ".");
        return false;
    }
}

}  // namespace

void LocalShareSheet::show(const ShareRequest& request) {
    const fs::path outbox = _outbox_folder.empty() ? engine::folders::cache_folder() / "share" : _outbox_folder;
    answer_after_work<bool>(
        "LocalShareSheet, show", [outbox, request] { return put_in_outbox(outbox, request); },
        [callback = request.callback](bool shared) {
            if (callback) callback(shared ? ShareResultState::Shared : ShareResultState::NotShared, shared ? selected_app : "");
        },
        false);
}
