// The background save: the main thread stamps and encodes the tree, the worker writes the bytes and
// publishes them, and the completion back on the main thread clears the dirty mark only when the
// tree did not change while the bytes were being written.
#include "engine/clock.hpp"
#include "engine/handle.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"
#include "engine/worker_pool.hpp"
#include "save/file_replace.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/saved_data_messages.hpp"

namespace {
void log_save_failure(const std::string& message) {
    engine::log::error("PersistentDataController, could not save_if_dirty file, ex: " + message + ".");
}
}  // namespace

void PersistentDataController::save_if_dirty() {
    if (!_persistent_data->_is_dirty || _is_saving) return;  // dropped, not queued
    _is_saving = true;

    SaveSnapshot snapshot;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    engine::TimeSpan total;
    if (!prepare_save(snapshot, bytes, total)) {
        _is_saving = false;
        return;
    }

    auto written = std::make_shared<std::promise<bool>>();
    _running_save = std::make_shared<RunningSave>(RunningSave{snapshot, written->get_future().share()});
    // The completion ends without effect if the controller is gone by then.
    engine::workers().run([self = engine::Handle<PersistentDataController>(this), running = _running_save, written,
                           bytes, total, path = _persistent_data_path] {
        written->set_value(save_if_dirty_async(path, bytes, total));
        engine::main_thread::post([self, running] {
            if (self) self->take_save_completion(*running);
        });
    });
}

bool PersistentDataController::prepare_save(SaveSnapshot& snapshot, std::shared_ptr<const std::vector<uint8_t>>& bytes,
                                            engine::TimeSpan& total) {
    snapshot = SaveSnapshot{_persistent_data, _persistent_data->_save_date, _changes};
    try {
        // Still dirty while encoding, so the file says true at that position.
        _persistent_data->_save_date = engine::clock().now();
        bytes = std::make_shared<const std::vector<uint8_t>>(_persistent_data->convert_persistent_data_to_byte_array());
        total = _persistent_data->get_total_play_time();
    } catch (const std::exception& e) {
        _persistent_data->_save_date = snapshot.previous_save_date;
        log_save_failure(e.what());
        return false;
    }
    return true;
}

void PersistentDataController::on_application_quit() {
    if (const auto running = _running_save) {
        // The write may wait behind other file work; a quit does not wait on that for long, and
        // never writes beside a write that may still start.
        if (running->written.wait_for(quit_wait_limit) != std::future_status::ready) {
            engine::log::error("PersistentDataController, on_application_quit, the save being written has not ended; "
                               "quitting without waiting for it.");
            return;
        }
        take_save_completion(*running);
    }
    if (!_persistent_data->_is_dirty || _is_saving) return;
    SaveSnapshot snapshot;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    engine::TimeSpan total;
    if (!prepare_save(snapshot, bytes, total)) return;
    async_save_done(snapshot, save_if_dirty_async(_persistent_data_path, bytes, total));
}

void PersistentDataController::take_save_completion(RunningSave& running) {
    if (running.is_taken) return;
    running.is_taken = true;
    if (_running_save.get() == &running) _running_save.reset();
    async_save_done(running.snapshot, running.written.get());
}

bool PersistentDataController::save_if_dirty_async(const std::string& path,
                                                   const std::shared_ptr<const std::vector<uint8_t>>& bytes,
                                                   engine::TimeSpan total_play_time) {
    try {
        save::write_file_replacing(path, *bytes);
    } catch (const std::exception& e) {
        log_save_failure(e.what());
        return false;
    }
    engine::Messenger::default_instance().publish(EventPersistantDataSaving(total_play_time, bytes));
    return true;
}

void PersistentDataController::async_save_done(const SaveSnapshot& snapshot, bool written) {
    _is_saving = false;
    // A tree replaced since (a received copy) keeps its own date and dirty mark.
    if (snapshot.root != _persistent_data) return;
    if (!written) {
        _persistent_data->_save_date = snapshot.previous_save_date;
        return;
    }
    if (snapshot.changes == _changes) _persistent_data->_is_dirty = false;
}
