/*
 * Answers the game's asset requests by running tasks one after another on a single worker thread.
 * A public call queues its task through submit and returns a request to be polled; the task writes
 * its answer into a Job and sets the status last. The catalogue, the failure times and the texts
 * already logged live in Shared and pass from task to task without a lock, because only one runs
 * at a time. Clips are opened by the polling thread, once the download has succeeded. initialize
 * reads the catalogue first, and a download fetches it if it is still lacking.
 */
#include "services/curl_asset_loader.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets.hpp"
#include "engine/content_file.hpp"
#include "engine/folders.hpp"
#include "engine/log.hpp"
#include "engine/url.hpp"
#include "engine/worker_pool.hpp"

namespace {

constexpr const char* default_store_folder = "music/store";
constexpr const char* catalogue_file = "catalogue.json";

using SteadyClock = std::chrono::steady_clock;

}  // namespace

// What the loader's thread keeps between its tasks; only that thread reads or writes it, apart
// from `closing`.
struct CurlAssetLoader::Shared {
    Settings settings;
    std::atomic<bool> closing{false};
    std::optional<AssetCatalogue> catalogue;
    std::map<std::string, SteadyClock::time_point> failed_at;
    std::map<std::string, std::string> logged_problem;
    std::set<std::string> logged_catalogue_errors;
};

// One request's answer, written by the loader's thread: the fields before `status`, which is
// stored last (release) and read first (acquire) by the main thread.
struct CurlAssetLoader::Job {
    int64_t bytes = 0;
    std::filesystem::path file;
    std::atomic<bool> abandoned{false};
    std::atomic<AsyncStatus> status{AsyncStatus::running};

    void finish(AsyncStatus result) { status.store(result, std::memory_order_release); }
};

namespace {

using Shared = CurlAssetLoader::Shared;
using Job = CurlAssetLoader::Job;

// The main thread's side of a job. Dropping it gives up a transfer still under way.
class JobRequest final : public AssetRequest {
public:
    explicit JobRequest(std::shared_ptr<Job> job) : _job(std::move(job)) {}
    ~JobRequest() override { _job->abandoned.store(true); }
    AsyncStatus status() override { return _job->status.load(std::memory_order_acquire); }
    // Only a size request fills in bytes, so this is 0 for a download as well as for a job that is
    // running or has failed.
    int64_t download_size() const override {
        return _job->status.load(std::memory_order_acquire) == AsyncStatus::succeeded ? _job->bytes : 0;
    }
    const Job& job() const { return *_job; }

private:
    std::shared_ptr<Job> _job;
};

// A download, then the clip opened on the main thread at the first poll after it.
class LoadRequest final : public AssetRequest {
public:
    explicit LoadRequest(std::shared_ptr<JobRequest> download) : _download(std::move(download)) {}
    // Polling does the work: without a call to status after the download, the clip is not opened
    // and asset stays null. The result is settled once, and later polls return it without opening
    // the clip again.
    AsyncStatus status() override {
        if (_status != AsyncStatus::running) return _status;
        const AsyncStatus downloaded = _download->status();
        if (downloaded == AsyncStatus::running) return _status;
        if (downloaded == AsyncStatus::succeeded) _clip = engine::audio_device().load_clip(_download->job().file, true);
        _status = _clip ? AsyncStatus::succeeded : AsyncStatus::failed;
        // The job has finished by now, so the abandoned flag this sets stops nothing. Dropping a
        // LoadRequest earlier does cancel the download, through the same destructor.
        _download.reset();
        return _status;
    }
    engine::AudioClipRef asset() const override { return _clip; }

private:
    std::shared_ptr<JobRequest> _download;
    engine::AudioClipRef _clip;
    AsyncStatus _status = AsyncStatus::running;
};

// The function keeps references, so it may not outlive the task; submit's lambda holds both
// objects until the task returns.
asset_transfer::Cancel cancel_of(const Shared& shared, const Job& job) {
    return [&shared, &job] { return shared.closing.load() || job.abandoned.load(); };
}

// One warning per key and reason: a store that cannot be reached is retried, not re-reported.
void report(Shared& shared, const std::string& key, const std::string& problem) {
    if (shared.closing.load()) return;
    // Only the last text is kept: problems A, A, B, A give three warnings. A success erases the
    // entry, so the next failure is reported even with the same text.
    std::string& last = shared.logged_problem[key];
    if (last == problem) return;
    last = problem;
    engine::log::warning("AssetLoader, " + key + ": " + problem + ".");
}

// Replaces the catalogue only when the new text was readable; after a failure the former one stays
// in use. Replacing it ends the entry pointers got before, so a task must look its entry up after
// this call.
bool fetch_catalogue(Shared& shared, const Job& job, const asset_transfer::Limits& limits) {
    const std::string url = shared.settings.base_url + catalogue_file;
    std::string body;
    if (auto problem =
            asset_transfer::fetch_text(url, AssetCatalogue::max_catalogue_bytes, limits, cancel_of(shared, job), body)) {
        report(shared, catalogue_file, "cannot be read from " + url + ", " + *problem);
        return false;
    }
    AssetCatalogue catalogue = asset_catalogue_parse(body, catalogue_file);
    for (const std::string& error : catalogue.errors)
        if (!shared.closing.load() && shared.logged_catalogue_errors.insert(error).second) engine::log::error(error);
    if (!catalogue.readable) return false;
    shared.logged_problem.erase(catalogue_file);
    shared.catalogue = std::move(catalogue);
    return true;
}

// Partial files left by a run that stopped in the middle of a download.
void remove_stale_parts(const std::filesystem::path& folder) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matches the names temporary_beside builds, such as ".tide.ogg.4242-0.part"; the length
        // test leaves out a bare ".part".
        if (name.size() > 5 && name.front() == '.' && name.ends_with(".part")) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// The start-up waits for this fetch, so it has a short deadline of its own.
void task_initialize(Shared& shared, Job& job, const std::string&) {
    remove_stale_parts(shared.settings.cache_folder);
    asset_transfer::Limits limits = shared.settings.limits;
    limits.deadline_seconds = std::min(limits.deadline_seconds, shared.settings.catalogue_wait_seconds);
    job.finish(fetch_catalogue(shared, job, limits) ? AsyncStatus::succeeded : AsyncStatus::failed);
}

const AssetCatalogueEntry* entry_of(Shared& shared, const std::string& key) {
    if (!shared.catalogue) return nullptr;
    const AssetCatalogueEntry* entry = shared.catalogue->find(key);
    if (entry == nullptr) report(shared, key, "not in the catalogue");
    return entry;
}

// Answers 0 for a file that is complete in the cache, else the whole size. It does not fetch a
// catalogue, so it fails until initialize or a download has read one.
void task_size(Shared& shared, Job& job, const std::string& key) {
    const AssetCatalogueEntry* entry = entry_of(shared, key);
    if (entry == nullptr) return job.finish(AsyncStatus::failed);
    job.bytes = asset_transfer::is_complete(shared.settings.cache_folder / entry->file, *entry) ? 0 : entry->size;
    job.finish(AsyncStatus::succeeded);
}

// Waits out the retry delay of a key that failed lately; false when the wait was given up.
bool wait_retry_delay(Shared& shared, const Job& job, const std::string& key) {
    const auto failed = shared.failed_at.find(key);
    if (failed == shared.failed_at.end()) return true;
    const auto until = failed->second + std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(shared.settings.retry_delay_seconds));
    const auto cancel = cancel_of(shared, job);
    // A failure at second 100 with a delay of 5.0 holds the key until 105. Sleeping at most 20 ms
    // at a time lets an abandoned request or a closing loader end the wait soon.
    while (SteadyClock::now() < until) {
        if (cancel()) return false;
        std::this_thread::sleep_for(std::min<SteadyClock::duration>(std::chrono::milliseconds(20), until - SteadyClock::now()));
    }
    return true;
}

void task_download(Shared& shared, Job& job, const std::string& key) {
    if (!wait_retry_delay(shared, job, key)) return job.finish(AsyncStatus::failed);
    // Makes up for a start-up that got no catalogue, this time with the full limits.
    if (!shared.catalogue) fetch_catalogue(shared, job, shared.settings.limits);
    const AssetCatalogueEntry* entry = entry_of(shared, key);
    if (entry == nullptr) {
        // Counts as a failure too, so that asking for the key again waits before another fetch of
        // the catalogue.
        shared.failed_at[key] = SteadyClock::now();
        return job.finish(AsyncStatus::failed);
    }
    job.file = shared.settings.cache_folder / entry->file;
    // With the catalogue at hand, a song already in the cache is served without a transfer.
    if (asset_transfer::is_complete(job.file, *entry)) return job.finish(AsyncStatus::succeeded);
    const auto problem = asset_transfer::download_verified(shared.settings.base_url + entry->file, job.file, *entry,
                                                           shared.settings.limits, cancel_of(shared, job));
    if (problem) {
        shared.failed_at[key] = SteadyClock::now();
        report(shared, key, "download failed from " + shared.settings.base_url + entry->file + ", " + *problem);
        return job.finish(AsyncStatus::failed);
    }
    shared.failed_at.erase(key);
    shared.logged_problem.erase(key);
    job.finish(AsyncStatus::succeeded);
}

// A file:// URL of an absolute folder, each path segment percent-encoded.
std::string file_url(const std::filesystem::path& folder) {
    std::string url = "file://";
    for (const auto& part : folder.lexically_normal()) {
        const std::string segment = part.string();
        if (segment == "/" || segment.empty()) continue;
        url += "/" + engine::url::percent_encode(segment);
    }
    return url;
}

}  // namespace

CurlAssetLoader::CurlAssetLoader(Settings settings)
    : _shared(std::make_shared<Shared>()), _thread(std::make_unique<engine::WorkerPool>(1)) {
    asset_transfer::global_init();
    // File names are appended directly: without the slash, "store" and "catalogue.json" would join
    // as "storecatalogue.json".
    if (!settings.base_url.empty() && settings.base_url.back() != '/') settings.base_url += '/';
    _shared->settings = std::move(settings);
}

CurlAssetLoader::~CurlAssetLoader() {
    // Set before the thread is joined: the transfer or wait under way sees it through its cancel
    // function, and tasks still queued end as failed without running.
    _shared->closing.store(true);
    _thread.reset();
}

std::shared_ptr<Job> CurlAssetLoader::submit(void (*task)(Shared&, Job&, const std::string&), const std::string& key) {
    auto job = std::make_shared<Job>();
    _thread->run([shared = _shared, job, task, key] {
        if (shared->closing.load() || job->abandoned.load()) return job->finish(AsyncStatus::failed);
        // An exception has to end the job as well, or its request would stay running for good.
        // initialize passes an empty key, which is reported under the catalogue's name.
        try {
            task(*shared, *job, key);
        } catch (const std::exception& e) {
            report(*shared, key.empty() ? catalogue_file : key, std::string("failed, ex: ") + e.what());
            job->finish(AsyncStatus::failed);
        }
    });
    return job;
}

std::shared_ptr<AssetRequest> CurlAssetLoader::initialize() {
    return track(std::make_shared<JobRequest>(submit(task_initialize, {})));
}

std::shared_ptr<AssetRequest> CurlAssetLoader::get_download_size(const std::string& key) {
    if (!is_valid_runtime_key(key)) return track(std::make_shared<FinishedRequest>(AsyncStatus::failed));
    return track(std::make_shared<JobRequest>(submit(task_size, key)));
}

std::shared_ptr<AssetRequest> CurlAssetLoader::download_dependencies(const std::string& key) {
    if (!is_valid_runtime_key(key)) return track(std::make_shared<FinishedRequest>(AsyncStatus::failed));
    return track(std::make_shared<JobRequest>(submit(task_download, key)));
}

std::shared_ptr<AssetRequest> CurlAssetLoader::load_asset(const std::string& key) {
    if (!is_valid_runtime_key(key)) return track(std::make_shared<FinishedRequest>(AsyncStatus::failed));
    // Queues the same task as download_dependencies; the LoadRequest around it adds the opening of
    // the clip.
    return track(std::make_shared<LoadRequest>(std::make_shared<JobRequest>(submit(task_download, key))));
}

std::string store_base_url(const std::string& setting) {
    std::string url = setting;
    // A value without "://" is taken as a folder, and an empty one as the shipped store.
    if (url.find("://") == std::string::npos) url = file_url(engine::assets::resolve(url.empty() ? default_store_folder : url));
    if (url.back() != '/') url += '/';
    return url;
}

std::unique_ptr<RemoteAssetLoader> song_store_loader(const std::filesystem::path& settings_file) {
    std::string setting = default_store_folder;
    std::vector<std::string> errors;
    const std::string name = settings_file.filename().string();
    const auto text = engine::content::read_file_text(settings_file);
    // The false turns off exceptions: malformed text gives a discarded value, which is not an
    // object and so ends in the same branch as a missing "base_url".
    const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text) {
        engine::content::report(errors, "SongStore", name, "cannot be read, using the shipped store");
    } else if (!root.is_object() || !root.contains("base_url") || !root["base_url"].is_string()) {
        engine::content::report(errors, "SongStore", name, "\"base_url\" is missing or not text, using the shipped store");
    } else {
        setting = root["base_url"].get<std::string>();
    }
    CurlAssetLoader::Settings settings;
    settings.base_url = store_base_url(setting);
    settings.cache_folder = engine::folders::cache_folder() / "songs";
    return std::make_unique<CurlAssetLoader>(std::move(settings));
}
