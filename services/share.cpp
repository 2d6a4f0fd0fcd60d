/*
 * Sends the subject and text to the share sheet directly, or first runs a routine that turns the
 * current frame into a PNG. The routine and a worker job meet in one shared PictureWrite: the job
 * encodes and writes, then raises the flag the routine polls. Both paths build their request the
 * same way and end in the log if they throw.
 */
#include "services/share.hpp"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "engine/folders.hpp"
#include "engine/log.hpp"
#include "engine/png_writer.hpp"
#include "engine/screen.hpp"
#include "engine/worker_pool.hpp"
#include "save/file_replace.hpp"

namespace {

// The picture's encoding and writing, done on the worker so the frame never waits on them.
struct PictureWrite {
    std::atomic<bool> done{false};
    std::string error;
};

}  // namespace

ShareRequest Share::request() const {
    ShareRequest request;
    request.set_subject(_subject).set_text(_text).set_callback(on_share_result);
    return request;
}

// Static, so the callback stored in a request holds no pointer to the component and stays callable
// after it is gone.
void Share::on_share_result(ShareResultState result, const std::string& selected_app) {
    engine::log::info(std::string("Share result: ") + share_result_name(result) + ", selected app: " + selected_app);
}

void Share::share_text() {
    try {
        if (_share_sheet) _share_sheet->show(request());
    } catch (const std::exception& e) {
        engine::log::error(std::string("share_text, exception: ") + e.what());
    }
}

void Share::share_picture() {
    if (is_sharing_now) return;
    is_sharing_now = true;
    // Asked now, so the back end keeps this frame's pixels for the end of the frame.
    engine::screen::request_read_back();
    start_routine(take_screenshot_and_share());
}

engine::Routine<> Share::take_screenshot_and_share() {
    co_await engine::wait_end_of_frame();
    try {
        std::optional<engine::screen::Pixels> pixels = engine::screen::take_read_back();
        if (!pixels || pixels->rgb.empty()) throw std::runtime_error("the screen could not be read back");
        const std::filesystem::path file = engine::folders::cache_folder() / screenshot_file_name;

        auto write = std::make_shared<PictureWrite>();
        // The job owns a share of the state and of the pixels, so both outlive this call, and
        // copying the lambda copies pointers instead of the picture.
        engine::workers().run([write, file, pixels = std::make_shared<engine::screen::Pixels>(std::move(*pixels))] {
            try {
                save::write_file_replacing(file.string(), engine::encode_png_rgb(pixels->width, pixels->height, pixels->rgb));
            } catch (const std::exception& e) {
                // An exception here cannot reach the routine's catch on the other thread, so its
                // text is carried across and thrown again there.
                write->error = e.what();
            }
            // Raised after a failure too, or the routine would wait forever. The release store
            // pairs with the acquire load, which makes the error text visible once the flag is
            // seen.
            write->done.store(true, std::memory_order_release);
        });
        PictureWrite* state = write.get();
        auto until_written = engine::wait_until([state] { return state->done.load(std::memory_order_acquire); });
        co_await until_written;
        if (!write->error.empty()) throw std::runtime_error(write->error);

        if (!_share_sheet) throw std::runtime_error("there is no share sheet");
        ShareRequest shared = request();
        shared.add_file(file);
        _share_sheet->show(shared);
    } catch (const std::exception& e) {
        engine::log::error(std::string("TakeScreenshotAndShare, exception: ") + e.what());
    }
    // Placed after the catch, so a failed picture also lets the next request in.
    is_sharing_now = false;
}
