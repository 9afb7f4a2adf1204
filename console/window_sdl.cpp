// The desktop window: SDL2 for the picture, the keys and the beep, and the
// CUPS client `lp` for printed hardcopies.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "console/backends.h"
#ifdef TAVIMO_X11
#include "console/window_x11.h"
#endif

extern char** environ;

namespace console {

namespace {

const char* const TITLE = "tavimo";
constexpr double TITLE_SECONDS = 5;    // how long a hardcopy message stays in the title
constexpr double JOB_POLL = 0.1;       // how often a running lp is looked at
constexpr size_t KEY_QUEUE_MAX = 32;   // type-ahead, like a keyboard buffer
constexpr int MAX_SCALE = 3;
constexpr int DECORATION_ALLOWANCE = 32;  // room for the title bar in the usable area

constexpr int AUDIO_RATE = 48000;
constexpr int TONE_SAMPLES = AUDIO_RATE / 10;  // 100 ms
constexpr int FADE_SAMPLES = AUDIO_RATE / 200;  // 5 ms in and out: no click
constexpr float TONE_HZ = 800.0f;
constexpr float TONE_LEVEL = 0.25f;

// One hardcopy on its way to the printer: lp runs in the background and
// says on a pipe why it failed, if it does.
struct PrintJob {
  pid_t pid;
  int err_fd;
  std::string saved;      // where the file went, "" when the folder refused it
  std::string dir;        // the folder asked for
  std::string temp_file;  // a copy made only for lp, removed when lp is done
};

std::string real_path(const std::string& path) {
  char* p = ::realpath(path.c_str(), nullptr);
  if (!p) return path;
  std::string out = p;
  std::free(p);
  return out;
}

// lp's messages in English whatever the student's language, so that "no
// default destination" can be told from a real failure.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("LC_ALL=", 0) == 0 || v.rfind("LANG=", 0) == 0 || v.rfind("LANGUAGE=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("LC_ALL=C");
  return env;
}

std::vector<std::int16_t> make_tone() {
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

class SdlWindow : public Backend {
 public:
  ~SdlWindow() override {
    for (PrintJob& job : jobs_) {
      // lp may still be reading a temporary copy; leave it to finish on
      // its own rather than hold up the end of the program.
      if (job.err_fd >= 0) ::close(job.err_fd);
      reap_quietly(job);
    }
    if (audio_) SDL_CloseAudioDevice(audio_);
    // A window destroyed by another program cannot be taken down again:
    // SDL would report the missing window on the way out and fail the exit.
    if (window_gone()) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool open(const WindowConfig& config, std::string& error) {
    hardcopy_dir_ = config.hardcopy_dir;
    fullscreen_ = config.fullscreen;
    // A teaching program is often left open on one screen: let the screen
    // saver do its work.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    choose_video_drivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = "cannot open a window: " + no_display_reason();
      return false;
    }
    const int scale = config.scale > 0 ? config.scale : default_scale();
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Hidden until the renderer exists: SDL may replace the first X window
    // while it sets the renderer up.
    window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH * scale,
                               HEIGHT * scale, flags);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // No vsync: a present never blocks the program; the console already
    // presents at most at the display's rate.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, WIDTH, HEIGHT);
    if (!texture_) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    for (int c = 0; c < DRAW_COLORS; ++c) {
      const Rgb rgb = palette(c);
      lut_[c] = 0xff000000u | (Uint32(rgb.r) << 16) | (Uint32(rgb.g) << 8) | rgb.b;
    }
    SDL_SetWindowMinimumSize(window_, WIDTH / 4, HEIGHT / 4);
    // White until the program's first frame, which follows at once: that
    // first present is the first drawing, so the start-up draws only once.
    upload(Frame{});
    SDL_ShowWindow(window_);
#ifdef TAVIMO_X11
    watch_x11_window(window_);
#endif
    SDL_StartTextInput();
    return true;
  }

  void present(const Frame& frame) override {
    upload(frame);
    render();
    // The sound device opens once, right after the first frame: the
    // window does not wait for the sound system to answer.
    if (!audio_tried_) open_audio();
  }

  void wait_events(double deadline, bool until_key) override {
    for (;;) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
      if (window_gone()) throw Stop{0};
      check_jobs();
      const double now = monotonic_seconds();
      if (title_until_ > 0 && now >= title_until_) {
        title_until_ = 0;
        SDL_SetWindowTitle(window_, TITLE);
      }
      if (until_key && !keys_.empty()) return;
      if (now >= deadline) return;
      double wake = deadline;
      if (title_until_ > 0) wake = std::min(wake, title_until_);
      if (!jobs_.empty()) wake = std::min(wake, now + JOB_POLL);
      // Rounded up: a timeout of 0 would only poll, and the loop would spin.
      const double ms = std::ceil((wake - now) * 1000.0);
      const int timeout = static_cast<int>(std::clamp(ms, 1.0, 1000.0));
      if (SDL_WaitEventTimeout(&e, timeout)) handle(e);
    }
  }

  std::string poll_key() override {
    if (keys_.empty()) return "";
    const char c = keys_.front();
    keys_.pop_front();
    return std::string(1, c);
  }

  double now() override { return monotonic_seconds(); }
  std::string time_of_day() override { return local_time_of_day(); }

  void beep() override {
    if (!audio_tried_) open_audio();
    if (!audio_) return;
    // While a tone still sounds another one is not queued: a student
    // hammering a key hears beeps, not a growing backlog of them.
    const size_t tone_bytes = tone_.size() * sizeof(std::int16_t);
    if (SDL_GetQueuedAudioSize(audio_) > tone_bytes / 2) return;
    SDL_QueueAudio(audio_, tone_.data(), static_cast<Uint32>(tone_bytes));
  }

  HardcopyResult hardcopy(const std::vector<std::uint8_t>& png) override {
    HardcopyResult result;
    result.file = write_hardcopy_file(hardcopy_dir_, png);
    const std::string dir = hardcopy_dir_.empty() ? "." : hardcopy_dir_;
    PrintJob job{-1, -1, result.file.empty() ? "" : real_path(result.file), real_path(dir), ""};
    std::string to_print = job.saved;
    if (to_print.empty()) {
      // The folder refused the picture; the printer may still take it.
      to_print = temporary_copy(png);
      job.temp_file = to_print;
    }
    if (!to_print.empty() && start_lp(to_print, job)) {
      result.printed = true;
      show_title(message(job, "printing ..."));
      jobs_.push_back(job);
    } else {
      if (!job.temp_file.empty()) ::unlink(job.temp_file.c_str());
      show_title(message(job, ""));
    }
    return result;
  }

 private:
  // Only drivers that show a window to a person, unless SDL_VIDEODRIVER asks
  // for another: SDL would otherwise fall back to an invisible offscreen
  // window when there is no display, and the program would wait unseen.
  // Wayland is left out when no compositor can be found, so that its
  // library adds no line of its own to the error.
  static void choose_video_drivers() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool may_have_wayland = (wayland && *wayland) || (runtime && *runtime);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, may_have_wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
  }

  static std::string no_display_reason() {
    const std::string sdl = SDL_GetError();
    if (sdl.find("not available") == std::string::npos) return sdl;
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return std::string("no display at DISPLAY=") + display;
    return "no display (DISPLAY is not set)";
  }

  int default_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int s = std::min(usable.w / WIDTH, (usable.h - DECORATION_ALLOWANCE) / HEIGHT);
    return std::clamp(s, 1, MAX_SCALE);
  }

  // With no sound hardware and no sound server there is nothing to beep
  // on, and SDL's probe of ALSA would only fill the terminal with errors.
  static bool sound_possible() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if ((driver && *driver) || std::getenv("PULSE_SERVER") || ::access("/dev/snd", F_OK) == 0) return true;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (!run || !*run) return false;
    const std::string dir = run;
    return ::access((dir + "/pulse/native").c_str(), F_OK) == 0 || ::access((dir + "/pipewire-0").c_str(), F_OK) == 0;
  }

  void open_audio() {
    audio_tried_ = true;
    // No sound device is no failure: the beep is then silent.
    if (!sound_possible() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = AUDIO_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio_) return;
    tone_ = make_tone();
    SDL_PauseAudioDevice(audio_, 0);
  }

  void upload(const Frame& frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < HEIGHT; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
      const std::uint8_t* src = frame.pixels.data() + static_cast<size_t>(y) * WIDTH;
      for (int x = 0; x < WIDTH; ++x) row[x] = lut_[src[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }

  // The picture centred at the largest whole scale that fits, so every
  // canvas pixel is the same crisp square; only a window smaller than the
  // canvas gets a fitted scale, smoothed there so that one-pixel lines
  // (axes, dotted traces) do not vanish between the sampled rows.
  void render() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    SDL_Rect dst;
    const int s = std::min(w / WIDTH, h / HEIGHT);
    if (s >= 1) {
      dst.w = WIDTH * s;
      dst.h = HEIGHT * s;
    } else if (w * HEIGHT < h * WIDTH) {
      dst.w = w;
      dst.h = std::max(1, w * HEIGHT / WIDTH);
    } else {
      dst.h = h;
      dst.w = std::max(1, h * WIDTH / HEIGHT);
    }
    dst.x = (w - dst.w) / 2;
    dst.y = (h - dst.h) / 2;
    SDL_SetTextureScaleMode(texture_, s >= 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        throw Stop{0};
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw Stop{0};
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          render();
        break;
#ifdef TAVIMO_X11
      case SDL_SYSWMEVENT:
        x11_note_event(e);
        break;
#endif
      case SDL_TEXTINPUT:
        // The typed characters, after Shift and the keyboard layout; the
        // font holds printable ASCII only.
        for (const char* p = e.text.text; *p; ++p)
          if (*p >= 32 && *p <= 126) push_key(*p);
        break;
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER: push_key('\r'); break;
          case SDLK_BACKSPACE: push_key('\b'); break;
          case SDLK_ESCAPE: push_key('\x1b'); break;
          case SDLK_F11:
            if (!e.key.repeat) toggle_fullscreen();
            break;
          default: break;
        }
        break;
      default: break;
    }
  }

  // Destroyed by another program rather than closed: the same end.
  static bool window_gone() {
#ifdef TAVIMO_X11
    return x11_window_gone();
#else
    return false;
#endif
  }

  void push_key(char c) {
    if (keys_.size() < KEY_QUEUE_MAX) keys_.push_back(c);
  }

  void toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    render();
  }

  void show_title(const std::string& text) {
    SDL_SetWindowTitle(window_, text.c_str());
    title_until_ = monotonic_seconds() + TITLE_SECONDS;
  }

  // The title line for a hardcopy; `printing` is how the printer fared, ""
  // when it took no part.
  static std::string message(const PrintJob& job, const std::string& printing) {
    std::string m = std::string(TITLE) + " - ";
    if (!job.saved.empty())
      m += "hardcopy saved to " + job.saved;
    else
      m += "hardcopy could not be saved in " + job.dir;
    if (printing.empty()) return m;
    if (printing == "sent") return m + (job.saved.empty() ? ", sent to the printer" : " and sent to the printer");
    return m + ", " + printing;
  }

  std::string temporary_copy(const std::vector<std::uint8_t>& png) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavimo-print-XXXXXX.png";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) return "";
    if (!write_and_close(fd, png)) {
      ::unlink(name.data());
      return "";
    }
    return name.data();
  }

  // lp, started directly (no shell), its output discarded and its errors
  // on a pipe that the waits read without blocking.
  bool start_lp(const std::string& file, PrintJob& job) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Nothing else of ours (the display connection, the sound device) goes
    // to lp, whatever the libraries opened without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> args = {"lp", "-t", TITLE, "-o", "orientation-requested=3", "-o", "fit-to-page",
                                     "--", file};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = c_locale_environment();
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "lp", &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[1]);
    if (rc != 0) {  // no lp on this machine: no printer to speak of
      ::close(fds[0]);
      return false;
    }
    job.pid = pid;
    job.err_fd = fds[0];
    return true;
  }

  static void drain(int fd, std::string& out) {
    char buf[512];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0 && out.size() < 4096) out.append(buf, static_cast<size_t>(n));
      if (n > 0) continue;
      if (n < 0 && errno == EINTR) continue;
      return;
    }
  }

  static void reap_quietly(PrintJob& job) {
    int status;
    if (job.pid > 0) ::waitpid(job.pid, &status, WNOHANG);
  }

  // Looks at the running print jobs without waiting for any.
  void check_jobs() {
    for (size_t i = 0; i < jobs_.size();) {
      PrintJob& job = jobs_[i];
      int status = 0;
      const pid_t r = ::waitpid(job.pid, &status, WNOHANG);
      if (r == 0) {
        ++i;
        continue;
      }
      std::string err;
      drain(job.err_fd, err);
      ::close(job.err_fd);
      if (!job.temp_file.empty()) ::unlink(job.temp_file.c_str());
      const bool ok = r == job.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      for (char& c : err) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ok)
        show_title(message(job, "sent"));
      else if (err.find("no default destination") != std::string::npos)
        show_title(message(job, ""));  // no printer set up: the file is the copy
      else
        show_title(message(job, "printing failed"));
      jobs_.erase(jobs_.begin() + static_cast<long>(i));
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  Uint32 lut_[DRAW_COLORS] = {};
  std::vector<std::int16_t> tone_;
  std::deque<char> keys_;
  std::vector<PrintJob> jobs_;
  std::string hardcopy_dir_;
  bool fullscreen_ = false;
  bool audio_tried_ = false;
  double title_until_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend(const WindowConfig& config, std::string& error) {
  auto window = std::make_unique<SdlWindow>();
  if (!window->open(config, error)) return nullptr;
  return window;
}

}  // namespace console
