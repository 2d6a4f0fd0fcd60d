#pragma once
// Hands content to the share sheet: a text, or a screenshot of the whole screen with the same
// text. The screenshot is read at the end of the frame in which it is asked for, written as a PNG
// file in the cache folder, and then shared; while one is being taken, another request is ignored.
#include <string>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "services/share_sheet.hpp"

class ServicesRegistry;

class Share : public engine::Component {
public:
    static constexpr const char* screenshot_file_name = "shared img.png";

    // Set by the scene: the sheet, and the subject and text (settings).
    ShareSheet* _share_sheet = nullptr;
    std::string _subject;
    std::string _text;
    bool is_sharing_now = false;

    void share_text();
    void share_picture();
    // The registry, kept like every service's; sharing needs nothing from it.
    void set_components(ServicesRegistry* components) { _components = components; }

private:
    ServicesRegistry* _components = nullptr;
    engine::Routine<> take_screenshot_and_share();
    ShareRequest request() const;
    static void on_share_result(ShareResultState result, const std::string& selected_app);
};
