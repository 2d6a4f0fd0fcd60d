// Sharing: the text alone, and the screenshot read at the end of the frame, written as a PNG of
// the screen's size in the cache folder and handed to the desktop share sheet's outbox.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/folders.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/worker_pool.hpp"
#include "services/local_share_sheet.hpp"
#include "services/share.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

namespace fs = std::filesystem;

// Builds a small scene with a Share wired to a LocalShareSheet, drawn by a headless backend and
// writing into a temporary cache folder. A test asks for a share, steps frames so that the
// screenshot, the worker jobs and the sheet's answer can happen, then reads the outbox files and
// the captured log. The cache folder setting, the log capture and the worker pool belong to the
// whole process, so the constructor and destructor reset what one test could leave to the next.
struct ShareWorld {
    ShareWorld() {
        engine::log::set_stderr_enabled(false);
        engine::log::clear_capture();
        // The folder's name depends only on the process id, so each ShareWorld of a run gets the
        // same one and has to empty it first.
        fs::remove_all(cache);
        fs::create_directories(cache);
        engine::folders::set_cache_folder(cache);
        sheet = &scene.create_object("Sheet").add_component<LocalShareSheet>();
        sheet->_outbox_folder = cache / "share";
        share = &scene.create_object("Share").add_component<Share>();
        share->_share_sheet = sheet;
        share->_subject = "Look at this";
        share->_text = "My board";
        backend = std::make_unique<engine::HeadlessBackend>(scene);
        scene.start();
    }
    ~ShareWorld() {
        // Workers must be idle before the folder goes, or a late job could still write into it.
        engine::workers().wait_idle();
        engine::folders::set_cache_folder({});
        fs::remove_all(cache);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Waiting before each step lets the jobs queued by one frame finish before the next
            // begins, so a frame count means the same on a slow machine. The wait after the loop
            // covers the last frame's jobs.
            engine::workers().wait_idle();
            backend->step_frame();
        }
        engine::workers().wait_idle();
    }
    std::vector<fs::path> outbox() const {
        std::vector<fs::path> entries;
        // Iterating a folder that does not exist would throw; here it counts as an empty outbox.
        if (fs::exists(cache / "share"))
            for (const auto& e : fs::directory_iterator(cache / "share")) entries.push_back(e.path().filename());
        // Directory order is unspecified, so names are sorted for comparison. "1 shared img.png"
        // comes before "1.txt" because a space sorts before a dot.
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    static std::string text_of(const fs::path& file) {
        // Binary mode keeps PNG bytes unchanged. A file that cannot be opened reads as an empty
        // string, which png_size turns into 0 by 0.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Width and height from the PNG's header, after checking the signature and the RGB colour type.
    static std::pair<uint32_t, uint32_t> png_size(const fs::path& file) {
        const std::string bytes = text_of(file);
        // 33 bytes are the 8-byte signature plus the whole IHDR chunk: length 4, type 4, data 13,
        // checksum 4. Width starts at byte 16, height at 20, and the colour type is byte 25.
        if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0 ||
            bytes[25] != 2)
            return {0, 0};
        auto u32 = [&](size_t at) {
            uint32_t v = 0;
            // PNG numbers are big-endian: 00 00 07 80 gives 7 * 256 + 128 = 1920. Without the
            // cast, a signed char 0x80 would widen to a negative number and fill the upper bits.
            for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
            return v;
        };
        return {u32(16), u32(20)};
    }

    const fs::path cache = test_support::unique_temp_folder("ombrevane-share");
    engine::Scene scene;
    LocalShareSheet* sheet = nullptr;
    Share* share = nullptr;
    // Declared after the scene it was built from, so it is destroyed first.
    std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST(Share, TwoScreenshotRequestsInOneFrameShareOnePicture) {
    ShareWorld world;
    world.share->share_picture();
    world.share->share_picture();
    // The flag is up as soon as the request is made, before any frame has run.
    EXPECT_TRUE(world.share->is_sharing_now);
    world.frames(4);
    EXPECT_FALSE(world.share->is_sharing_now);
    EXPECT_EQ(world.outbox(), (std::vector<fs::path>{"1 shared img.png", "1.txt"}));
    EXPECT_EQ(ShareWorld::text_of(world.cache / "share" / "1.txt"),
              "Subject: Look at this\nFile: 1 shared img.png\n\nMy board\n");
    EXPECT_TRUE(engine::log::captured_contains("Share result: Shared, selected app: local-outbox"));
    EXPECT_EQ(ShareWorld::text_of(world.cache / "shared img.png"), ShareWorld::text_of(world.cache / "share" / "1 shared img.png"));
}

TEST(Share, ThePictureHasTheScreensSizeOfTheFrame) {
    ShareWorld world;
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{333, 601}}) {
        // The same world is resized between shares, so a size remembered from an earlier picture
        // would fail here.
        world.backend->set_screen_size(width, height);
        world.share->share_picture();
        world.frames(4);
        EXPECT_EQ(ShareWorld::png_size(world.cache / "shared img.png"),
                  (std::pair<uint32_t, uint32_t>(static_cast<uint32_t>(width), static_cast<uint32_t>(height))));
    }
    // Three shares leave a picture and a text each, while the cache's own picture is overwritten
    // every time.
    EXPECT_EQ(world.outbox().size(), 6u);
}

TEST(Share, AFailedScreenshotIsLoggedAndTheNextOneIsCarriedOut) {
    ShareWorld world;
    fs::create_directories(world.cache / "shared img.png" / "in the way");  // the picture cannot replace a folder
    world.share->share_picture();
    world.frames(4);
    EXPECT_FALSE(world.share->is_sharing_now);
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "TakeScreenshotAndShare, exception: "));
    // The failure comes before the sheet is given anything, so not even the text entry appears.
    EXPECT_TRUE(world.outbox().empty());

    fs::remove_all(world.cache / "shared img.png");
    world.share->share_picture();
    world.frames(4);
    EXPECT_EQ(world.outbox().size(), 2u);
}

TEST(Share, TheTextIsSharedAloneInTheNextFrame) {
    ShareWorld world;
    world.share->share_text();
    EXPECT_FALSE(engine::log::captured_contains("Share result:")) << "the sheet answers later";
    world.frames(2);
    EXPECT_EQ(world.outbox(), (std::vector<fs::path>{"1.txt"}));
    // With no picture there is no File line, only the subject, a blank line and the text.
    EXPECT_EQ(ShareWorld::text_of(world.cache / "share" / "1.txt"), "Subject: Look at this\n\nMy board\n");
    EXPECT_TRUE(engine::log::captured_contains("Share result: Shared, selected app: local-outbox"));
}

// Whatever stands where the picture and the outbox entry go, the share ends without waiting on it:
// our own picture and its temporary file are replaced (a folder at the temporary's name is passed
// by), an outbox entry in the way fails the share (logged) or is passed by, never written into.
TEST(Share, AnythingButARegularFileInThePicturesOrTheOutboxsPlaceEndsTheShare) {
    using test_support::OddFile;
    struct Case {
        const char* place;
        // The first flag is the outcome for a FIFO or a link to /dev/zero, the second for a
        // folder. For "shared img.png" the first two are replaced and the share succeeds, but a
        // folder there makes it fail.
        bool shared_unless_folder, shared_if_folder;
    } cases[] = {
        {"shared img.png", true, false},
        {"shared img.png.writing", true, true},  // a folder stays; the picture goes through another name
        {"share/1 shared img.png", false, false},
        {"share/1.txt", true, true},
    };
    for (const Case& c : cases) {
        for (const OddFile kind : test_support::all_odd_files) {
            SCOPED_TRACE(std::string(c.place) + " is " + test_support::odd_file_name(kind));
            // Made before the world and so destroyed after it, the watchdog also covers the wait
            // for workers in the world's destructor. Each of the 12 combinations gets its own time
            // limit.
            test_support::Watchdog watchdog(std::string("sharing with ") + c.place + " " + test_support::odd_file_name(kind));
            ShareWorld world;
            // This has to follow the world's construction, which empties the cache folder.
            test_support::put_odd_file(kind, world.cache / c.place);
            world.share->share_picture();
            world.frames(6);
            EXPECT_FALSE(world.share->is_sharing_now);
            const bool shared = kind == OddFile::folder ? c.shared_if_folder : c.shared_unless_folder;
            // Checks both ways: an expected failure must not log a result. The world's constructor
            // cleared the capture, so a success from the previous combination cannot count.
            EXPECT_EQ(engine::log::captured_contains("Share result: Shared, selected app: local-outbox"), shared);
            if (!shared) {
                EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "exception: ") ||
                            engine::log::captured_contains(engine::log::Level::error, "could not fill the outbox"));
            }
        }
    }
}

}  // namespace
