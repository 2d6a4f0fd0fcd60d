#pragma once
// The main thread's identity and its post queue: work posted from any thread runs on the main
// thread when the frame loop calls run_posted() (step 2 of the frame).
#include <cstddef>
#include <functional>

namespace engine::main_thread {

// Marks the calling thread as the main thread (the first thread to use the engine is by default).
void mark_current();
bool is_current();

// Also wakes a frame loop waiting for events.
void post(std::function<void()> work);
// Runs everything posted so far, in posting order; work posted meanwhile waits for the next call.
// Returns how many ran.
size_t run_posted();
size_t pending();

}  // namespace engine::main_thread
