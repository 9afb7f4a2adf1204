#include "hosts/window/window_sound.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hosts {

namespace {

constexpr int AUDIO_RATE = 48000;
constexpr int TONE_SAMPLES = AUDIO_RATE / 10;   // 100 ms
constexpr int FADE_SAMPLES = AUDIO_RATE / 200;  // 5 ms in and out: no click
constexpr float TONE_HZ = 800.0f;
constexpr float TONE_LEVEL = 0.25f;
constexpr int DEVICE_SAMPLES = 1024;
// After the last tone was queued the device stays open this long: the
// tone, the device's own buffers and a margin, so nothing is cut.
constexpr auto TONE_HOLD = std::chrono::milliseconds(300);
// How long the end of the window waits for a sound thread that is busy.
constexpr auto STOP_WAIT = std::chrono::milliseconds(300);

// With no sound hardware and no sound server there is nothing to beep on,
// and SDL's probe of ALSA would only fill the terminal with errors.
bool sound_possible() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if ((driver && *driver) || std::getenv("PULSE_SERVER") || ::access("/dev/snd", F_OK) == 0) return true;
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  if (!run || !*run) return false;
  const std::string dir = run;
  return ::access((dir + "/pulse/native").c_str(), F_OK) == 0 ||
         ::access((dir + "/pipewire-0").c_str(), F_OK) == 0;
}

void no_message(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes every complaint (no sound card, no sound server)
// to standard error, and SDL's probe of it would fill the terminal with
// them: they go nowhere unless TAVIMO_SOUND_MESSAGES asks for them. SDL
// loads the same library, whose handler is its one for the process.
void quiet_sound_library() {
  const char* asked = std::getenv("TAVIMO_SOUND_MESSAGES");
  if (asked && *asked) return;
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: it holds the handler
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(no_message);
}

}  // namespace

std::vector<std::int16_t> ToneDevice::tone() {
  std::vector<std::int16_t> tone(TONE_SAMPLES);
  const float step = 2.0f * 3.14159265f * TONE_HZ / static_cast<float>(AUDIO_RATE);
  for (int i = 0; i < TONE_SAMPLES; ++i) {
    const int edge = std::min(i, TONE_SAMPLES - 1 - i);
    const float fade = edge < FADE_SAMPLES ? static_cast<float>(edge) / FADE_SAMPLES : 1.0f;
    // Reduced to one turn before the float sine.
    const float phase = std::fmod(step * static_cast<float>(i), 2.0f * 3.14159265f);
    tone[i] = static_cast<std::int16_t>(std::sin(phase) * fade * TONE_LEVEL * 32767.0f);
  }
  return tone;
}

void ToneDevice::start() {
  if (thread_.joinable()) return;
  // Device hot-plug events would only wake the window for nothing.
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  std::shared_ptr<State> state = state_;
  thread_ = std::thread([state] { run(*state); });
}

void ToneDevice::beep() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!thread_.joinable() || state_->finished) return;
  ++state_->requests;
  state_->wake.notify_one();
}

bool ToneDevice::stop() {
  if (!thread_.joinable()) return abandoned_;
  State& s = *state_;
  std::unique_lock<std::mutex> lock(s.mutex);
  s.stopping = true;
  s.wake.notify_one();
  if (s.finished_cv.wait_for(lock, STOP_WAIT, [&s] { return s.finished; })) {
    lock.unlock();
    thread_.join();
  } else {
    // Still inside the sound system, which does not answer: the thread
    // keeps its state and ends with the process.
    abandoned_ = true;
    lock.unlock();
    thread_.detach();
  }
  return abandoned_;
}

void ToneDevice::run(State& s) {
  // The one call that may hang: connecting to the sound system.
  const bool possible = sound_possible();
  if (possible) quiet_sound_library();
  const bool ready = possible && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  std::unique_lock<std::mutex> lock(s.mutex);
  while (ready && !s.stopping) {
    s.wake.wait(lock, [&s] { return s.requests > 0 || s.stopping; });
    if (s.stopping) break;
    SDL_AudioSpec want{};
    want.freq = AUDIO_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DEVICE_SAMPLES;
    lock.unlock();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    lock.lock();
    if (!device) {
      s.requests = 0;  // no device: the beep is silent
      continue;
    }
    play(s, lock, device);
    lock.unlock();
    SDL_CloseAudioDevice(device);
    lock.lock();
  }
  // SDL's audio is shut down with the rest of SDL, by the window.
  s.finished = true;
  s.finished_cv.notify_all();
}

// Plays the asked tones on the open device and returns once it has been
// quiet for a while.
void ToneDevice::play(State& s, std::unique_lock<std::mutex>& lock, unsigned device) {
  static const std::vector<std::int16_t> samples = tone();
  const Uint32 tone_bytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
  SDL_PauseAudioDevice(device, 0);
  while (s.requests > 0 && !s.stopping) {
    s.requests = 0;
    // While a tone still sounds another one is not queued: a student
    // hammering a key hears beeps, not a growing backlog of them.
    if (SDL_GetQueuedAudioSize(device) <= tone_bytes / 2) SDL_QueueAudio(device, samples.data(), tone_bytes);
    s.wake.wait_for(lock, TONE_HOLD, [&s] { return s.requests > 0 || s.stopping; });
  }
}

}  // namespace hosts
