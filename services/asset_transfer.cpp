/*
 * Fetches a URL into memory or into a file, and checks files against a catalogue entry's size and
 * SHA-256. Both kinds of fetch go through perform, which hands the body piece by piece to a sink
 * from the caller while a progress callback decides whether to give up. A sink that refuses a
 * piece leaves its reason in the caller's variables, which are read before the problem perform
 * returns, since libcurl would only speak of a failed write. global_init has to run before the
 * first transfer.
 */
#include "services/asset_transfer.hpp"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/file_read.hpp"
#include "engine/text_format.hpp"

namespace asset_transfer {
namespace {

// One digest over data fed in pieces: construct, update in the order of the bytes, then hex once.
// hex finalises the context, so no update may follow it.
class Sha256 {
public:
    Sha256() : _ctx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(_ctx.get(), EVP_sha256(), nullptr); }
    void update(const void* data, size_t size) { EVP_DigestUpdate(_ctx.get(), data, size); }
    std::string hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(_ctx.get(), digest, &length);
        static const char* digits = "0123456789abcdef";
        std::string out;
        // High half first: the byte 0x9f gives "9f", and the 32 bytes of a SHA-256 give 64
        // lower-case digits, the form the catalogue entry holds.
        for (unsigned int i = 0; i < length; ++i) {
            out.push_back(digits[digest[i] >> 4]);
            out.push_back(digits[digest[i] & 15]);
        }
        return out;
    }

private:
    struct Free {
        void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> _ctx;
};

// Where the body goes; false stops the transfer.
using Sink = std::function<bool(const char* data, size_t size)>;

size_t on_body(char* data, size_t size, size_t count, void* user) {
    const size_t bytes = size * count;
    return (*static_cast<Sink*>(user))(data, bytes) ? bytes : 0;
}

// Watches a transfer: given up when cancelled, when no byte came for the stall time or when the
// deadline has passed.
struct Watch {
    const Cancel& cancel;
    std::chrono::steady_clock::duration stall;
    std::chrono::steady_clock::time_point deadline;
    curl_off_t bytes = -1;
    std::chrono::steady_clock::time_point last_byte = std::chrono::steady_clock::now();
    bool stalled = false;
    bool late = false;
};

// A non-zero return makes libcurl abort. Cancelling sets no flag, so perform then returns
// libcurl's own text; stalled and late let it name the limit that was passed.
int on_progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    Watch& watch = *static_cast<Watch*>(user);
    if (watch.cancel && watch.cancel()) return 1;
    const auto now = std::chrono::steady_clock::now();
    if (now > watch.deadline) {
        watch.late = true;
        return 1;
    }
    // Only a change of the count moves last_byte. With a stall time of 15 s, a count stuck at 4096
    // since second 20 is given up at the first call after second 35.
    if (received != watch.bytes) {
        watch.bytes = received;
        watch.last_byte = now;
    } else if (now - watch.last_byte > watch.stall) {
        watch.stalled = true;
        return 1;
    }
    return 0;
}

bool is_http(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

Problem perform(const std::string& url, Sink& sink, const Limits& limits, const Cancel& cancel) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return "libcurl could not start a transfer";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "file,http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connect_timeout_seconds);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ombrevane");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
    Watch watch{cancel, std::chrono::seconds(limits.stall_seconds),
                std::chrono::steady_clock::now() + std::chrono::seconds(limits.deadline_seconds)};
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &watch);
    const CURLcode result = curl_easy_perform(c);
    if (watch.stalled) return engine::format_text("no data for {0} s", limits.stall_seconds);
    if (watch.late) return engine::format_text("not finished within {0} s", limits.deadline_seconds);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (is_http(url) && status >= 400) return engine::format_text("HTTP status {0}", status);
    // The code's text, not libcurl's detailed message: that one names byte counts and timings,
    // which differ at every attempt.
    if (result != CURLE_OK) return std::string(curl_easy_strerror(result));
    // A transfer can end as CURLE_OK with another status: a 302 is not followed, and its body is
    // not what was asked for.
    if (is_http(url) && status != 200) return engine::format_text("HTTP status {0}", status);
    return std::nullopt;
}

// For tide.ogg in process 4242 the first name is ".tide.ogg.4242-0.part". The process id separates
// games sharing the folder, the counter the transfers of one process. The loader's clean-up looks
// for this leading dot and ending.
std::filesystem::path temporary_beside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / engine::format_text(".{0}.{1}-{2}.part", target.filename().string(),
                                                      static_cast<long>(::getpid()), counter.fetch_add(1));
}

}  // namespace

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Problem fetch_text(const std::string& url, size_t max_bytes, const Limits& limits, const Cancel& cancel,
                   std::string& body) {
    body.clear();
    bool too_long = false;
    Sink sink = [&](const char* data, size_t size) {
        // Tested before appending, so body never grows beyond max_bytes; exactly max_bytes still
        // passes. The assignment sets the flag, and its negation is the false that stops the
        // transfer.
        if (body.size() + size > max_bytes) return !(too_long = true);
        body.append(data, size);
        return true;
    };
    Problem problem = perform(url, sink, limits, cancel);
    if (too_long) return engine::format_text("longer than {0} bytes", max_bytes);
    return problem;
}

Problem download_verified(const std::string& url, const std::filesystem::path& target,
                          const AssetCatalogueEntry& entry, const Limits& limits, const Cancel& cancel) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path part = temporary_beside(target);
    // Whatever happens below, the temporary file does not stay.
    struct Remove {
        const std::filesystem::path& file;
        ~Remove() {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    } remove_part{part};

    // The temporary file's name changes at every attempt; the folder is what the player can mend.
    const auto cannot_write_because = [&target](const std::string& why) {
        return "cannot write in " + target.parent_path().string() + ", ex: " + why;
    };
    const auto cannot_write = [&](int error) { return cannot_write_because(std::strerror(error)); };
    // Opened without waiting on whatever may stand at that name; only a regular file is written.
    engine::OpenFile opened = engine::open_regular_file(part, O_WRONLY | O_CREAT | O_TRUNC);
    if (!opened.is_open()) return cannot_write_because(opened.problem());
    // Declared after remove_part and so destroyed before it: on an early return the file is
    // closed, then removed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(::fdopen(opened.fd(), "wb"), std::fclose);
    if (!out) return cannot_write(errno);
    opened.release();  // the stream closes it now
    Sha256 digest;
    int64_t received = 0;
    bool too_long = false;
    int write_error = 0;
    Sink sink = [&](const char* data, size_t size) {
        // For an entry of 301234 bytes with 294912 received, a piece of 6322 just fits, and one of
        // 6323 stops the transfer before it is written.
        if (received + static_cast<int64_t>(size) > entry.size) return !(too_long = true);
        if (std::fwrite(data, 1, size, out.get()) != size) {
            write_error = errno != 0 ? errno : EIO;
            return false;
        }
        digest.update(data, size);
        received += static_cast<int64_t>(size);
        return true;
    };
    Problem problem = perform(url, sink, limits, cancel);
    if (too_long) return engine::format_text("longer than the catalogue's {0} bytes", entry.size);
    if (write_error != 0) return cannot_write(write_error);
    if (problem) return problem;
    if (received != entry.size) return engine::format_text("shorter than the catalogue's {0} bytes", entry.size);
    if (digest.hex() != entry.sha256) return std::string("the SHA-256 differs from the catalogue's");
    // fflush hands the stream's buffer to the system and fsync puts it on the disk. This comes
    // before the rename so that the final name does not appear ahead of its bytes.
    if (std::fflush(out.get()) != 0 || ::fsync(::fileno(out.get())) != 0) return cannot_write(errno);
    out.reset();
    // The temporary file is in the same folder, so the rename replaces an older file in one step.
    // remove_part then finds nothing at the old name.
    std::filesystem::rename(part, target, ec);
    if (ec) return "cannot rename onto " + target.string() + ", ex: " + ec.message();
    return std::nullopt;
}

std::optional<std::string> file_sha256(const std::filesystem::path& file) {
    const engine::OpenFile in = engine::open_regular_file(file, O_RDONLY);
    if (!in.is_open()) return std::nullopt;
    Sha256 digest;
    char buffer[1 << 15];
    for (;;) {
        const ssize_t n = ::read(in.fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        digest.update(buffer, static_cast<size_t>(n));
    }
    return digest.hex();
}

bool is_complete(const std::filesystem::path& file, const AssetCatalogueEntry& entry) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The cheap test comes first: a missing file or a wrong size is settled without reading the
    // contents.
    if (ec || static_cast<int64_t>(size) != entry.size) return false;
    const auto sha = file_sha256(file);
    return sha && *sha == entry.sha256;
}

}  // namespace asset_transfer
