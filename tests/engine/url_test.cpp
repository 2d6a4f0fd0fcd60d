/*
 * Checks which links url::open passes to the installed opener, and what it records and logs. The
 * opener, the list of opened links and the captured log are shared by the whole process, so the
 * fixture clears the last two before each test and removes the opener afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/url.hpp"

using namespace engine;

namespace {

// An opener that writes down what reached it and answers as told.
struct FakeOpener {
    std::vector<std::string> received;
    bool succeeds = true;
    // The returned function holds a pointer to this object, which must therefore stay alive and in
    // place while links may be opened through it.
    url::Opener opener() {
        return [this](const std::string& link, std::string& error) {
            received.push_back(link);
            if (!succeeds) error = "no handler";
            return succeeds;
        };
    }
};

class UrlOpen : public ::testing::Test {
protected:
    void SetUp() override {
        url::clear_opened();
        log::clear_capture();
    }
    void TearDown() override { url::set_opener(nullptr); }
};

}  // namespace

TEST_F(UrlOpen, OnlyWebAndMailLinksReachTheOpener) {
    struct Case {
        std::string link;
        bool opens;
    };
    // The scheme must stand at the very start, in upper or lower case: a leading space or a longer
    // word such as httpsx is refused. The last link holds a line break to test the log.
    const std::vector<Case> cases{
        {"https://store.example/app?id=1", true},
        {"http://store.example/", true},
        {"mailto:team@example.com?subject=App%20Ombrevane", true},
        {"HTTPS://store.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"store.example/app", false},
        {" https://store.example/", false},
        {"httpsx://store.example/", false},
        {"", false},
        {"javascript:x\n[info] a line of our own", false},
    };
    FakeOpener fake;
    url::set_opener(fake.opener());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        fake.received.clear();
        log::clear_capture();
        EXPECT_EQ(url::may_open(c.link), c.opens);
        url::open(c.link);
        // An accepted link arrives unchanged, with the case of its scheme kept.
        EXPECT_EQ(fake.received, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        EXPECT_EQ(log::captured_contains(log::Level::warning, "open url, refused"), !c.opens);
        // What is logged of a link stays on its one line.
        for (const auto& line : log::captured()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    }
    // Every link asked for is recorded, refused or not.
    EXPECT_EQ(url::opened().size(), cases.size());
}

TEST_F(UrlOpen, AFailureIsLoggedOnceAndLaterLinksStillGo) {
    FakeOpener fake;
    fake.succeeds = false;
    url::set_opener(fake.opener());
    url::open("https://store.example/a");
    url::open("https://store.example/b");
    EXPECT_EQ(fake.received, (std::vector<std::string>{"https://store.example/a", "https://store.example/b"}));
    int failures = 0;
    for (const auto& line : log::captured())
        if (line.text.find("could not open") != std::string::npos) ++failures;
    // Both links reached the opener and both failed, yet only one line says so.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log::captured_contains(log::Level::warning, "no handler"));
}

TEST_F(UrlOpen, HeadlessRunsRecordLinksAndOpenNothing) {
    FakeOpener fake;
    url::set_opener(fake.opener());
    Scene scene;
    // Creating the backend after installing the opener is what matters here: from then on links
    // are recorded and logged but no longer reach the fake.
    HeadlessBackend backend(scene);
    url::open("mailto:team@example.com");
    EXPECT_TRUE(fake.received.empty());
    EXPECT_EQ(url::opened(), (std::vector<std::string>{"mailto:team@example.com"}));
    EXPECT_TRUE(log::captured_contains(log::Level::info, "open url: mailto:team@example.com"));
}
