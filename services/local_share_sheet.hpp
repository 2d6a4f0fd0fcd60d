#pragma once
// The desktop's share sheet: an outbox folder. Each share copies its files there and writes its
// subject and text beside them ("<n>.txt", files as "<n> <name>"); the answer, "Shared" with the
// application "local-outbox", follows in the next frame (or once the copy is done).
#include <filesystem>

#include "services/service_stand_in.hpp"
#include "services/share_sheet.hpp"

class LocalShareSheet final : public ServiceStandIn, public ShareSheet {
public:
    static constexpr const char* selected_app = "local-outbox";
    // Empty: the "share" folder in the cache folder.
    std::filesystem::path _outbox_folder;

    void show(const ShareRequest& request) override;
};
