// The window's beep: a short tone on the sound device, on a thread of its
// own, so that a sound system that is slow or never answers cannot hold the
// window up. The device is open only while a tone sounds: between beeps
// nothing of the sound system wakes the program.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hosts {

class ToneDevice {
 public:
  ToneDevice() = default;
  ~ToneDevice() { stop(); }
  ToneDevice(const ToneDevice&) = delete;
  ToneDevice& operator=(const ToneDevice&) = delete;

  // Connects to the sound system in the background (once).
  void start();
  // Asks for one tone; never waits. Silent while the sound system has not
  // answered, or when there is none.
  void beep();
  // Ends the sound thread; one that is stuck in the sound system is left
  // to the end of the process. True when it was: SDL's audio must then not
  // be shut down under it.
  bool stop();

  // The samples of one beep (100 ms, faded in and out).
  static std::vector<std::int16_t> tone();

 private:
  // Shared with the thread, which may outlive this object when abandoned.
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished_cv;
    int requests = 0;
    bool stopping = false;
    bool finished = false;
  };
  static void run(State& s);
  static void play(State& s, std::unique_lock<std::mutex>& lock, unsigned device);

  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::thread thread_;
  bool abandoned_ = false;
};

}  // namespace hosts
