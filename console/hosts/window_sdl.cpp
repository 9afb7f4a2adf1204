// The desktop window: SDL2 for the picture, the keys and the beep; printed
// hardcopies go through the print queue.
#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/hosts/backends.h"
#include "console/hosts/print_queue.h"
#include "console/hosts/window_sound.h"
#ifdef TAVIMO_X11
#include "console/hosts/window_x11.h"
#endif

namespace console {

namespace {

const char* const TITLE = "tavimo";
constexpr double TITLE_SECONDS = 5;   // how long a hardcopy message stays in the title
constexpr double JOB_POLL = 0.1;      // how often a running lp is looked at
constexpr size_t KEY_QUEUE_MAX = 32;  // type-ahead, like a keyboard buffer
constexpr int MAX_SCALE = 3;
constexpr int DECORATION_ALLOWANCE = 32;  // room for the title bar in the usable area

// The signals that end the window as closing it does (status 0): SIGTERM,
// Ctrl+C, the terminal hanging up, Ctrl+\. They are blocked in every
// thread and taken by one thread of their own, which turns them into a quit
// event: that wakes the window however deeply it sleeps.
const int END_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void watch_end_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : END_SIGNALS) {
    struct sigaction now {};
    // A signal that the program was started to ignore (nohup, a shell's
    // background job) stays ignored.
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    sigaddset(&set, sig);
  }
  // Before any other thread starts, so that all of them inherit the mask.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0) return;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }).detach();
}

class SdlWindow : public Backend {
 public:
  ~SdlWindow() override {
    const bool sound_abandoned = sound_->stop();
    // A window destroyed by another program cannot be taken down again:
    // SDL would report the missing window on the way out and fail the exit.
    if (window_gone()) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // A sound thread still waiting for the sound system keeps SDL's audio.
    if (sound_abandoned)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    else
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
    // The end signals are the program's own: SDL's handlers would only
    // note them for the next look at the events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    watch_end_signals();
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
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, WIDTH, HEIGHT);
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
    // The sound system is reached right after the first frame, on a
    // thread of its own: the window never waits for it to answer.
    sound_->start();
  }

  void wait_events(double deadline, bool until_key) override {
    for (;;) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
      if (window_gone()) throw Stop{0};
      for (const PrintNotice& n : printer_.poll()) show_title(n);
      const double now = monotonic_seconds();
      if (title_until_ > 0 && now >= title_until_) {
        title_until_ = 0;
        SDL_SetWindowTitle(window_, TITLE);
      }
      if (until_key && !keys_.empty()) return;
      if (now >= deadline) return;
      double wake = deadline;
      if (title_until_ > 0) wake = std::min(wake, title_until_);
      if (printer_.busy()) wake = std::min(wake, now + JOB_POLL);
      // Nothing due: sleep until an event comes, however long that is.
      if (!std::isfinite(wake)) {
        if (SDL_WaitEvent(&e)) handle(e);
        continue;
      }
      // Rounded up: a timeout of 0 would only poll, and the loop would spin.
      const double ms = std::ceil((wake - now) * 1000.0);
      const int timeout = static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(INT_MAX)));
      if (SDL_WaitEventTimeout(&e, timeout)) handle(e);
    }
  }

  std::string poll_key() override {
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  double now() override { return monotonic_seconds(); }
  std::string time_of_day() override { return local_time_of_day(); }

  void beep() override {
    sound_->start();
    sound_->beep();
  }

  HardcopyResult hardcopy(const std::vector<std::uint8_t>& png) override {
    HardcopyResult result;
    result.file = write_hardcopy_file(hardcopy_dir_, png);
    const PrintNotice notice = printer_.submit(result.file, hardcopy_dir_, png);
    result.printed = notice.printing == PrintNotice::PRINTING;
    show_title(notice);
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
    // A driver asked for that this SDL does not have is the reason,
    // whatever the display; one it has but cannot start says why.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
      std::string known;
      bool x11 = false, found = false;
      for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        known += (known.empty() ? "" : ", ") + name;
        if (SDL_strcasecmp(name.c_str(), asked) == 0) found = true, x11 = name == "x11";
      }
      if (!found)
        return std::string("SDL_VIDEODRIVER=") + asked + " is no video driver of this SDL (it has " + known +
               ")";
      if (!x11) return std::string("SDL_VIDEODRIVER=") + asked + " cannot start here (" + sdl + ")";
    }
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
          if (*p >= 32 && *p <= 126) push_key(std::string(1, *p));
        break;
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            push_key("\r");
            break;
          case SDLK_BACKSPACE:
            push_key("\b");
            break;
          case SDLK_ESCAPE:
            push_key("\x1b");
            break;
          case SDLK_TAB:
            push_key("\t");
            break;
          case SDLK_F11:
            if (!e.key.repeat) toggle_fullscreen();
            break;
          default:
            push_named(e.key.keysym);
            break;
        }
        break;
      default:
        break;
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

  void push_key(std::string key) {
    if (keys_.size() < KEY_QUEUE_MAX) keys_.push_back(std::move(key));
  }

  // The named keys; the console passes them on only to a mode that takes
  // them.
  void push_named(const SDL_Keysym& k) {
    static const struct {
      SDL_Keycode sym;
      const char* name;
    } NAMED[] = {{SDLK_UP, "Up"},       {SDLK_DOWN, "Down"},     {SDLK_LEFT, "Left"},
                 {SDLK_RIGHT, "Right"}, {SDLK_PAGEUP, "PageUp"}, {SDLK_PAGEDOWN, "PageDown"},
                 {SDLK_HOME, "Home"},   {SDLK_END, "End"}};
    for (const auto& n : NAMED) {
      if (n.sym != k.sym) continue;
      const bool arrow = &n - NAMED < 4;  // the four arrows come first
      push_key(arrow && (k.mod & KMOD_SHIFT) ? std::string("S-") + n.name : std::string(n.name));
    }
  }

  void toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    render();
  }

  void show_title(const PrintNotice& notice) {
    SDL_SetWindowTitle(window_, (std::string(TITLE) + " - " + hardcopy_message(notice)).c_str());
    title_until_ = monotonic_seconds() + TITLE_SECONDS;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<ToneDevice> sound_ = std::make_unique<ToneDevice>();
  Uint32 lut_[DRAW_COLORS] = {};
  std::deque<std::string> keys_;
  PrintQueue printer_;
  std::string hardcopy_dir_;
  bool fullscreen_ = false;
  double title_until_ = 0;
};

}  // namespace

}  // namespace console

// The module's entry, looked up by name (WINDOW_OPEN_SYMBOL).
extern "C" __attribute__((visibility("default"))) console::Backend* tavimo_window_open(
    const console::WindowConfig& config, std::string& error) {
  auto window = std::make_unique<console::SdlWindow>();
  if (!window->open(config, error)) return nullptr;
  return window.release();
}
