#pragma once
// What the local stand-ins of the platform services share: their answers come on the main thread
// in a later frame than the request, never inside it, as the real services' do. File work runs on
// the engine's worker; its answer follows once the work is done.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/routine.hpp"
#include "engine/worker_pool.hpp"

class ServiceStandIn : public engine::Component {
protected:
    // After the real seconds, at the earliest in the next frame.
    void answer_after_seconds(double seconds, std::function<void()> answer) {
        start_routine(answer_later_seconds(seconds, std::move(answer)));
    }
    // After that many frames (1: the next one).
    void answer_after_frames(int frames, std::function<void()> answer) {
        start_routine(answer_later_frames(frames, std::move(answer)));
    }
    // work() runs on the worker thread; answer(result) on the main thread once it is done. Should
    // work() throw, the failure is logged after the tag and answer(if_failed) still ends the request.
    template <typename R>
    void answer_after_work(std::string tag, std::function<R()> work, std::function<void(R)> answer, R if_failed) {
        auto job = std::make_shared<Job<R>>();
        engine::workers().run([job, tag = std::move(tag), work = std::move(work), if_failed = std::move(if_failed)] {
            try {
                job->result.emplace(work());
            } catch (const std::exception& e) {
                engine::log::error(tag + ", ex: " + e.what() + ".");
                job->result.emplace(if_failed);
            } catch (...) {
                engine::log::error(tag + ", failed.");
                job->result.emplace(if_failed);
            }
            job->done.store(true, std::memory_order_release);
        });
        start_routine(answer_when_done<R>(job, std::move(answer)));
    }

private:
    template <typename R>
    struct Job {
        std::optional<R> result;
        std::atomic<bool> done{false};
    };

    static engine::Routine<> answer_later_seconds(double seconds, std::function<void()> answer) {
        co_await engine::wait_real_seconds(seconds);
        answer();
    }
    static engine::Routine<> answer_later_frames(int frames, std::function<void()> answer) {
        for (int i = 0; i < frames || i == 0; ++i) co_await engine::next_frame();
        answer();
    }
    template <typename R>
    static engine::Routine<> answer_when_done(std::shared_ptr<Job<R>> job, std::function<void(R)> answer) {
        co_await engine::next_frame();
        Job<R>* j = job.get();
        auto until_done = engine::wait_until([j] { return j->done.load(std::memory_order_acquire); });
        co_await until_done;
        answer(std::move(*job->result));
    }
};
