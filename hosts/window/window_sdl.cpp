// The desktop window: SDL2 for the picture, the keys and the beep; printed
// hardcopies go through the print queue.
#include <SDL.h>
#include <glob.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/font8x16.h"
#include "hosts/common/backends.h"
#include "hosts/common/hardcopy.h"
#include "hosts/common/print_queue.h"
#include "hosts/window/frame_changes.h"
#include "hosts/window/frame_scale.h"
#include "hosts/window/window_sound.h"
#ifdef TAVIMO_X11
#include "hosts/window/window_x11.h"
#endif

namespace hosts {

// The console's names this host uses.
using console::Backend;
using console::CELL_W;
using console::Console;
using console::DRAW_COLORS;
using console::encode_png;
using console::FONT;
using console::FONT_FIRST;
using console::FONT_LAST;
using console::Frame;
using console::HardcopyResult;
using console::HEIGHT;
using console::KeyWait;
using console::Palette;
using console::Picture;
using console::Rgb;
using console::Stop;
using console::WIDTH;

namespace {

std::string real_path(const std::string& path) {
  char* p = ::realpath(path.c_str(), nullptr);
  if (!p) return path;
  std::string out = p;
  std::free(p);
  return out;
}

const char* const TITLE = "tavimo";
constexpr double TITLE_SECONDS = 5;   // how long a hardcopy message stays in the title
constexpr double JOB_POLL = 0.1;      // how often a running lp is looked at, if its end goes unheard
constexpr size_t KEY_QUEUE_MAX = 32;  // type-ahead, like a keyboard buffer
constexpr int MAX_SCALE = 3;
constexpr int DECORATION_ALLOWANCE = 32;     // room for the title bar in the usable area
constexpr double FLASH_SECONDS = 0.15;       // the visible beep: a flash of the frame round the picture
constexpr int FLASH_WIDTH = 6;               // its width in screen pixels
constexpr Uint32 FLASH_COLOR = 0xffffff55u;  // bright yellow, on the black round the picture
constexpr int NOTICE_PAD = 4;                // around the text of the on-screen notice

SDL_Rect sdl_rect(const ChangedRect& r) { return {r.x, r.y, r.w, r.h}; }

// Whether the window's own pixels take the picture straight: four bytes a
// pixel, each colour a byte of its own (as an X server's 24-bit visual).
bool direct_format(const SDL_PixelFormat* f) {
  if (f->BytesPerPixel != 4) return false;
  for (Uint32 m : {f->Rmask, f->Gmask, f->Bmask})
    if (m != 0xffu && m != 0xff00u && m != 0xff0000u && m != 0xff000000u) return false;
  return true;
}

// Whether a GPU draws for this window. Without a render node, or on an X
// server without direct rendering (Xvfb, a remote display), OpenGL is a
// software rasteriser: SDL's own software renderer is then lighter and
// quicker. SDL_RENDER_DRIVER, when set, decides instead.
bool gpu_renderer_wanted(SDL_Window* window) {
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  if (asked && *asked) return true;
  glob_t nodes{};
  const bool render_node = ::glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0 && nodes.gl_pathc > 0;
  globfree(&nodes);
  if (!render_node) return false;
#ifdef TAVIMO_X11
  return x11_direct_rendering(window);
#else
  (void)window;
  return true;
#endif
}

// The signals that end the window as closing it does (status 0): SIGTERM,
// Ctrl+C, the terminal hanging up, Ctrl+\. They are blocked in every
// thread and taken by one thread of their own, which turns them into a quit
// event: that wakes the window however deeply it sleeps.
const int END_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Also SIGCHLD, the end of a print job, as an event of its own: the window
// looks at its jobs when one ends instead of every JOB_POLL; child_heard
// says whether that is so. Blocked before any other thread starts, so
// that all of them inherit the mask; the blocked signals are returned.
sigset_t block_signals(bool& child_heard) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : END_SIGNALS) {
    struct sigaction now {};
    // A signal that the program was started to ignore (nohup, a shell's
    // background job) stays ignored.
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    sigaddset(&set, sig);
  }
  struct sigaction child {};
  child_heard = sigaction(SIGCHLD, nullptr, &child) == 0 && child.sa_handler == SIG_DFL;
  if (child_heard) sigaddset(&set, SIGCHLD);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

// The thread that takes them, started once the window shows its first
// frame (one that came before waits, blocked, until then).
void take_signals(const sigset_t& set) {
  std::thread([set] {
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0) return;
      SDL_Event event{};
      event.type = sig == SIGCHLD ? SDL_USEREVENT : SDL_QUIT;
      SDL_PushEvent(&event);
    }
  }).detach();
}

class SdlWindow : public Backend {
 public:
  ~SdlWindow() override {
    const bool sound_abandoned = sound_->stop();
#ifdef TAVIMO_X11
    // On X11 the window is left to the end of the process. SDL's shutdown
    // puts Xlib's default error handler back before it closes its display
    // connections, and an error still on its way (a wake-up that another
    // thread sent to the window as it went, or a window destroyed by
    // another program) would then end the program with status 1. The
    // process is ending: the server removes the window with its connections.
    x11_closing();
    if (x11_in_use()) return;
#endif
    if (notice_) SDL_DestroyTexture(notice_);
    if (stage_) SDL_DestroyTexture(stage_);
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
    stop_ = config.stop;
    maker_ = std::make_unique<HardcopyMaker>(HardcopyConfig{config.hardcopy_dir, config.hardcopy});
    hardcopy_folder_ = hardcopy_folder(maker_->config());
    fullscreen_ = config.fullscreen;
    replay_ = KeyReplay(config.keys);
    clock_ = config.clock;
    // A teaching program is often left open on one screen: let the screen
    // saver do its work.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The end signals are the program's own: SDL's handlers would only
    // note them for the next look at the events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    signals_ = block_signals(child_heard_);
    choose_video_drivers();
    // The program takes printable ASCII only, which needs no compose
    // sequence, yet the input method SDL opens would read the locale's
    // whole compose table (5,700 lines for C.UTF-8 and English ones, over
    // half of the window's start). It reads an empty one instead, unless
    // the user names a file; what the program starts sees the environment
    // as it was.
    const bool compose_named = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!compose_named) ::setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int started = SDL_Init(SDL_INIT_VIDEO);
    if (!compose_named) ::unsetenv("XCOMPOSEFILE");
    if (started != 0) {
      error = "cannot open a window: " + no_display_reason();
      return false;
    }
    const SDL_Point size = choose_size(config.scale);
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Hidden until the renderer exists: SDL may replace the first X window
    // while it sets the renderer up.
    window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    // No vsync: a present never blocks the program; the console already
    // presents at most at the display's rate.
    if (gpu_renderer_wanted(window_)) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
      // SDL would otherwise emulate the window's surface with OpenGL,
      // loading the very rasteriser this path avoids.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      // Without a GPU the picture goes straight into the window's own
      // pixels (the X server's shared memory), scaled here: no renderer,
      // no texture and no copy of the picture between them. SDL's
      // software renderer only where those pixels are of another kind.
      const SDL_Surface* surface = SDL_GetWindowSurface(window_);
      direct_ = surface && direct_format(surface->format);
      if (!direct_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!direct_ && !renderer_) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    if (renderer_) {
      SDL_RendererInfo info{};
      software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, WIDTH, HEIGHT);
      if (!texture_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
      }
      for (Palette shades : {Palette::SPECIFIED, Palette::HIGH_CONTRAST})
        for (int c = 0; c < DRAW_COLORS; ++c) {
          const Rgb rgb = palette(c, shades);
          lut_[int(shades)][c] = 0xff000000u | (Uint32(rgb.r) << 16) | (Uint32(rgb.g) << 8) | rgb.b;
        }
      // White until the program's first frame, which follows at once: that
      // first present is the first drawing, so the start-up draws only once.
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < HEIGHT; ++y)
          std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch),
                      WIDTH, lut_[0][15]);
        SDL_UnlockTexture(texture_);
      }
    }
    // With no window manager to grant it, full screen is the window
    // covering the screen (still hidden: nothing is seen twice).
    if (fullscreen_ && !window_manager()) {
      SDL_SetWindowFullscreen(window_, 0);
      set_fullscreen(true);
    }
    SDL_ShowWindow(window_);
#ifdef TAVIMO_X11
    watch_x11_window(window_);
#endif
    SDL_StartTextInput();
    return true;
  }

  // The frame is the console's own, there until the next present: the
  // window redraws from it and keeps no copy.
  void present(const Frame& frame) override {
    frame_ = &frame;
    // Drawn whole (the first frame, a new size), the frame is noted as
    // shown by that drawing: no second look for what changed.
    SDL_Surface* surface = direct_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (direct_ && (!surface || whole_redraw_due(surface->w, surface->h))) {
      render();
    } else if (const std::vector<ChangedRect> changes = changes_.take(frame); !changes.empty()) {
      if (texture_)
        for (const ChangedRect& r : changes) upload(frame, r);
      if (direct_)
        draw_changes(surface, changes);
      else
        render_changes(changes);
    }
    shown_first();
  }

  // What can wait until the first frame is shown: the thread that takes
  // the end signals, the window's least size (a round trip to the X
  // server), and the sound system, reached on a thread of its own (the
  // window never waits for it to answer).
  void shown_first() {
    if (!first_shown_) {
      take_signals(signals_);
      SDL_SetWindowMinimumSize(window_, WIDTH / 4, HEIGHT / 4);
      first_shown_ = true;
    }
    sound_->start();
  }

  void wait_events(double deadline, bool until_key) override {
    shown_first();
    for (;;) {
      SDL_Event e;
      take_events();
      if (window_gone()) stop();
      for (const PrintNotice& n : printer_.poll()) show_title(n);
      const double now = monotonic_seconds();
      if (title_until_ > 0 && now >= title_until_) {
        title_until_ = 0;
        SDL_SetWindowTitle(window_, TITLE);
      }
      if ((flash_until_ > 0 && now >= flash_until_) || (notice_until_ > 0 && now >= notice_until_)) {
        if (now >= flash_until_) flash_until_ = 0;
        if (now >= notice_until_) notice_until_ = 0;
        render();
      }
      if (until_key && !keys_.empty()) return;
      if (now >= deadline) return;
      double wake = deadline;
      if (title_until_ > 0) wake = std::min(wake, title_until_);
      if (flash_until_ > 0) wake = std::min(wake, flash_until_);
      if (notice_until_ > 0) wake = std::min(wake, notice_until_);
      // A print that has run out of time is ended then, whatever the
      // student does.
      wake = std::min(wake, printer_.next_deadline());
      if (printer_.busy() && !child_heard_) wake = std::min(wake, now + JOB_POLL);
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

  void waiting_for(KeyWait kind, const Console&) override { explore_ = kind == KeyWait::EXPLORE; }

  std::string poll_key() override {
    if (replay_.active()) {
      std::string key = replay_.next();
      if (!key.empty()) return key;
    }
    if (keys_.empty()) return "";
    // Keys typed ahead wait behind a close, never the other way round.
    SDL_PumpEvents();
    if (close_pending()) stop();
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  bool replaying() const override { return replay_.active(); }

  double now() override { return monotonic_seconds(); }
  std::string time_of_day() override { return clock_.empty() ? local_time_of_day() : clock_; }

  // A tone, and for whoever cannot hear it a flash round the picture; none
  // for a refusal on the way to the screen the replayed keys lead to.
  void beep() override {
    if (replay_.active()) return;
    sound_->start();
    sound_->beep();
    flash_until_ = monotonic_seconds() + FLASH_SECONDS;
    render();
  }

  // The reason stays as long as a hardcopy's notice, where that one shows.
  void refused(const std::string& reason) override {
    if (!replay_.active()) show_message(reason);
  }

  // A hardcopy on the way to the screen the replayed keys lead to is not
  // made: the lecture starts on that screen, with nothing saved or printed.
  HardcopyResult hardcopy(const Picture& picture) override {
    if (replay_.active()) return {"", false};
    std::string error;
    const std::vector<HardcopyDocument> docs = maker_->documents(picture, error);
    const SavedHardcopy saved = write_hardcopy_files(hardcopy_folder_, docs);
    PrintNotice notice;
    std::vector<std::string> files;
    for (const std::string& f : saved.files) files.push_back(real_path(f));
    notice.saved = saved_files_text(files);
    notice.why = saved.why;
    notice.pdf_error = error;
    notice.dir = real_path(hardcopy_folder_);
    // The printer gets the figure in vectors, crisp at any size; the
    // screen's picture only when no PDF can be made.
    std::vector<std::uint8_t> document;
    for (const HardcopyDocument& d : docs)
      if (d.extension == "pdf") document = d.bytes;
    if (document.empty()) document = maker_->pdf(picture, error);
    if (document.empty()) document = encode_png(picture.frame);
    notice = printer_.submit(notice, document);
    show_title(notice);
    return {saved.files.empty() ? "" : saved.files.front(), notice.printing == PrintNotice::PRINTING};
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

  // The window's size. With `--scale` the whole scale asked for, unless
  // the window would not fit the screen's usable area: then the largest
  // whole one that fits. By default the largest picture that fits the
  // usable area with room for a title bar, placed as place() fills a full
  // screen (a whole factor where one is near, else the sharp fractional
  // fill), at least the canvas and at most MAX_SCALE times it.
  static SDL_Point choose_size(int asked) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
      const int scale = asked > 0 ? asked : 1;
      return {WIDTH * scale, HEIGHT * scale};
    }
    const int room_h = usable.h - DECORATION_ALLOWANCE;
    if (asked <= 0) {
      const Placement p = place(std::min(usable.w, WIDTH * MAX_SCALE), std::min(room_h, HEIGHT * MAX_SCALE));
      if (p.whole < 1) return {WIDTH, HEIGHT};
      // Exactly 4:3, so the picture fills the window to its last row.
      const int k = std::min(p.dst.w / 4, p.dst.h / 3);
      return {4 * k, 3 * k};
    }
    const int fits = std::max(1, std::min(usable.w / WIDTH, room_h / HEIGHT));
    const int scale = std::min(asked, fits);
    if (asked > fits)
      std::fprintf(stderr, "tavimo: --scale %d does not fit the screen's %d x %d; scale %d instead\n", asked,
                   usable.w, usable.h, fits);
    return {WIDTH * scale, HEIGHT * scale};
  }

  // The rectangle r of the frame into the texture, through the palette.
  void upload(const Frame& frame, const ChangedRect& r) {
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{r.x, r.y, r.w, r.h};
    if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) return;
    for (int y = 0; y < r.h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
      const std::uint8_t* src = frame.pixels.data() + static_cast<size_t>(r.y + y) * WIDTH + r.x;
      const Uint32* lut = lut_[int(frame.shades)];
      for (int x = 0; x < r.w; ++x) row[x] = lut[src[x] & 15];
    }
    SDL_UnlockTexture(texture_);
    stage_dirty_ = true;
  }

  // Only the changed rectangles, scaled into the picture drawn last, where
  // that is exact and worth it: SDL's software renderer keeps what it drew
  // in the window's surface, and a whole factor scales each canvas pixel to
  // the same block whatever rectangle it is copied in. Anything else (a
  // GPU, a fractional size, the window's size changed, a flash or notice
  // over the picture) draws the whole window.
  void render_changes(const std::vector<ChangedRect>& changes) {
    int w = 0, h = 0;
    if (!software_ || !output_size(w, h) || whole_redraw_due(w, h)) {
      render();
      return;
    }
    const Placement p = place(w, h);
    if (p.stage > 0 || p.whole < 1) {
      render();
      return;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    for (const ChangedRect& r : changes) {
      const SDL_Rect src{r.x, r.y, r.w, r.h};
      const SDL_Rect dst{p.dst.x + r.x * p.whole, p.dst.y + r.y * p.whole, r.w * p.whole, r.h * p.whole};
      SDL_RenderCopy(renderer_, texture_, &src, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

  // Straight into the window's pixels (`surface`, drawn at its size):
  // only what the changed rectangles reach, at any size (the window's
  // pixels keep the rest). After a change of its size or with a flash or
  // notice over it, present() draws the whole window instead.
  void draw_changes(SDL_Surface* surface, const std::vector<ChangedRect>& changes) {
    const PixelRows out = pixel_rows(surface);
    const FrameScaler& scaler = scaler_for(place(surface->w, surface->h));
    std::vector<SDL_Rect> drawn;
    for (const ChangedRect& r : changes) {
      const ChangedRect d = scaler.draw(out, *frame_, surface_lut_[int(frame_->shades)], r);
      if (d.w > 0) drawn.push_back(sdl_rect(d));
    }
    if (!drawn.empty()) SDL_UpdateWindowSurfaceRects(window_, drawn.data(), static_cast<int>(drawn.size()));
  }

  // Whether the window is drawn whole at this size: a new size, or a flash
  // or notice over the picture.
  bool whole_redraw_due(int w, int h) const {
    return flash_until_ > 0 || notice_until_ > 0 || w != drawn_w_ || h != drawn_h_;
  }

  // The size drawn at: the renderer's output, or the window's own pixels.
  bool output_size(int& w, int& h) {
    if (renderer_) return SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    w = surface->w;
    h = surface->h;
    return w > 0 && h > 0;
  }

  PixelRows pixel_rows(SDL_Surface* surface) {
    // The colours as the window's pixels hold them, worked out once.
    if (surface->format->format != surface_format_) {
      surface_format_ = surface->format->format;
      for (Palette shades : {Palette::SPECIFIED, Palette::HIGH_CONTRAST})
        for (int c = 0; c < DRAW_COLORS; ++c) {
          const Rgb rgb = palette(c, shades);
          surface_lut_[int(shades)][c] = SDL_MapRGB(surface->format, rgb.r, rgb.g, rgb.b);
        }
    }
    return {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
  }

  // The scaler of the placement, made again only when the size changes.
  const FrameScaler& scaler_for(const Placement& p) {
    const auto same = [](const ChangedRect& a, const ChangedRect& b) {
      return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    if (!scaler_ || !same(scaler_->placement().dst, p.dst) || scaler_->placement().stage != p.stage)
      scaler_ = std::make_unique<FrameScaler>(p);
    return *scaler_;
  }

  // The picture placed as place() says, on black; then what the window
  // shows beside it: the flash of a beep round the picture and the
  // hardcopy notice. Neither enters the canvas.
  void render() {
    if (direct_) {
      render_direct();
      return;
    }
    int w = 0, h = 0;
    if (!output_size(w, h)) return;
    const Placement p = place(w, h);
    const SDL_Rect dst = sdl_rect(p.dst);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (p.stage > 0 && ensure_stage(p.stage)) {
      if (stage_dirty_) {
        SDL_SetRenderTarget(renderer_, stage_);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        stage_dirty_ = false;
      }
      SDL_RenderCopy(renderer_, stage_, nullptr, &dst);
    } else {
      SDL_SetTextureScaleMode(texture_, p.whole >= 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    if (flash_until_ > 0) {
      SDL_Rect bars[4];
      flash_bars(dst, w, h, bars);
      SDL_SetRenderDrawColor(renderer_, (FLASH_COLOR >> 16) & 255, (FLASH_COLOR >> 8) & 255,
                             FLASH_COLOR & 255, 255);
      SDL_RenderFillRects(renderer_, bars, 4);
    }
    if (notice_until_ > 0 && notice_) {
      int n = 1;
      const SDL_Rect r = notice_place(p, w, h, n);
      SDL_RenderCopy(renderer_, notice_, nullptr, &r);
    }
    SDL_RenderPresent(renderer_);
    drawn_w_ = w;
    drawn_h_ = h;
  }

  // The window shown again: the window's own pixels still hold what was
  // drawn at this size, and go to the screen as they are.
  void repaint() {
    SDL_Surface* surface = direct_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface && surface->w == drawn_w_ && surface->h == drawn_h_ && SDL_UpdateWindowSurface(window_) == 0)
      return;
    render();
  }

  void render_direct() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    const int w = surface->w, h = surface->h;
    const PixelRows out = pixel_rows(surface);
    const FrameScaler& scaler = scaler_for(place(w, h));
    const ChangedRect& d = scaler.placement().dst;
    const Uint32* lut = surface_lut_[int(Palette::SPECIFIED)];
    const SDL_Rect black[4] = {{0, 0, w, d.y},
                               {0, d.y + d.h, w, h - d.y - d.h},
                               {0, d.y, d.x, d.h},
                               {d.x + d.w, d.y, w - d.x - d.w, d.h}};
    SDL_FillRects(surface, black, 4, lut[0]);
    if (frame_) {
      scaler.draw(out, *frame_, surface_lut_[int(frame_->shades)], {0, 0, WIDTH, HEIGHT});
      // What the window shows now, should the frame have changed since
      // its last present.
      changes_.note(*frame_);
    } else {
      // White until the program's first frame.
      const SDL_Rect picture = sdl_rect(d);
      SDL_FillRect(surface, &picture, lut[15]);
    }
    if (flash_until_ > 0) {
      SDL_Rect bars[4];
      flash_bars(sdl_rect(d), w, h, bars);
      SDL_FillRects(surface, bars, 4,
                    SDL_MapRGB(surface->format, (FLASH_COLOR >> 16) & 255, (FLASH_COLOR >> 8) & 255,
                               FLASH_COLOR & 255));
    }
    if (notice_until_ > 0 && notice_w_ > 0) {
      int n = 1;
      const SDL_Rect r = notice_place(scaler.placement(), w, h, n);
      for (int y = std::max(0, r.y); y < std::min(h, r.y + r.h); ++y) {
        std::uint32_t* row = out.pixels + static_cast<size_t>(y) * out.pitch;
        const std::uint8_t* mask = notice_mask_.data() + static_cast<size_t>((y - r.y) / n) * notice_w_;
        for (int x = std::max(0, r.x); x < std::min(w, r.x + r.w); ++x)
          row[x] = mask[(x - r.x) / n] ? lut[15] : lut[0];
      }
    }
    SDL_UpdateWindowSurface(window_);
    drawn_w_ = w;
    drawn_h_ = h;
  }

  // The nearest-neighbour stage of a fractional size, made when first
  // needed and again when the whole factor changes.
  bool ensure_stage(int factor) {
    if (stage_ && stage_factor_ == factor) return true;
    if (stage_) SDL_DestroyTexture(stage_);
    stage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, WIDTH * factor,
                               HEIGHT * factor);
    stage_factor_ = stage_ ? factor : 0;
    if (!stage_) return false;
    SDL_SetTextureScaleMode(stage_, SDL_ScaleModeLinear);
    stage_dirty_ = true;
    return true;
  }

  // A frame round the picture, in the black beside it; where the picture
  // touches the window's edge, along that edge.
  static void flash_bars(const SDL_Rect& dst, int w, int h, SDL_Rect bars[4]) {
    const int left = std::max(0, std::min(dst.x - FLASH_WIDTH, w - FLASH_WIDTH));
    const int top = std::max(0, std::min(dst.y - FLASH_WIDTH, h - FLASH_WIDTH));
    const int right = std::min(w, std::max(dst.x + dst.w + FLASH_WIDTH, FLASH_WIDTH));
    const int bottom = std::min(h, std::max(dst.y + dst.h + FLASH_WIDTH, FLASH_WIDTH));
    bars[0] = {left, top, right - left, FLASH_WIDTH};
    bars[1] = {left, bottom - FLASH_WIDTH, right - left, FLASH_WIDTH};
    bars[2] = {left, top, FLASH_WIDTH, bottom - top};
    bars[3] = {right - FLASH_WIDTH, top, FLASH_WIDTH, bottom - top};
  }

  // Where the hardcopy notice goes, in the console's font, centred at the
  // bottom: in the black below the picture where it fits, else over the
  // picture's last rows in the window alone; n is its scale.
  SDL_Rect notice_place(const Placement& p, int w, int h, int& n) const {
    const int tw = notice_w_, th = notice_h_;
    const int below = h - (p.dst.y + p.dst.h);
    // As large as the picture's own text (at most twice), smaller where
    // that keeps it beside the picture.
    n = std::max(1, std::min(p.whole, 2));
    while (n > 1 && (tw * n > w || th * n > below) && th * (n - 1) <= below) --n;
    while (n > 1 && tw * n > w) --n;
    SDL_Rect r{(w - tw * n) / 2, 0, tw * n, th * n};
    r.y = below >= r.h ? p.dst.y + p.dst.h + (below - r.h) / 2 : h - r.h;
    return r;
  }

  // Sets `text` as white on black for the notice (and, with a renderer,
  // into its texture).
  void set_notice(const std::string& text, int max_chars) {
    std::string t = text;
    if (static_cast<int>(t.size()) > max_chars && max_chars > 3)
      t = "..." + t.substr(t.size() - static_cast<size_t>(max_chars - 3));
    notice_w_ = static_cast<int>(t.size()) * CELL_W + 2 * NOTICE_PAD;
    notice_h_ = 16 + 2 * NOTICE_PAD;
    notice_mask_.assign(static_cast<size_t>(notice_w_) * notice_h_, 0);
    for (size_t i = 0; i < t.size(); ++i) {
      const unsigned char ch = static_cast<unsigned char>(t[i]);
      if (ch < FONT_FIRST || ch > FONT_LAST) continue;
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          if (FONT[ch - FONT_FIRST][gy] & (0x80 >> gx))
            notice_mask_[static_cast<size_t>(NOTICE_PAD + gy) * notice_w_ + NOTICE_PAD +
                         static_cast<int>(i) * CELL_W + gx] = 1;
    }
    if (!renderer_) return;
    if (notice_) SDL_DestroyTexture(notice_);
    notice_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, notice_w_,
                                notice_h_);
    if (!notice_) return;
    std::vector<Uint32> px(notice_mask_.size());
    for (size_t i = 0; i < px.size(); ++i) px[i] = notice_mask_[i] ? lut_[0][15] : lut_[0][0];
    SDL_UpdateTexture(notice_, nullptr, px.data(), notice_w_ * static_cast<int>(sizeof(Uint32)));
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        stop();
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) stop();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) render();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
          repaint();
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
            // A key of the explore mode; the demonstrations' screens never
            // had it from the window, and keep so.
            if (explore_) push_key("\t");
            break;
          case SDLK_F11:
            if (!e.key.repeat) toggle_pending_ = !toggle_pending_;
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

  // Everything that has come, a close before anything else: a close or an
  // end signal behind queued keys and toggles ends the program at once.
  // The F11 presses of one batch come down to the state the last one
  // asks for, so a toggle's wait for the window manager happens once.
  void take_events() {
    SDL_PumpEvents();
    if (close_pending()) stop();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (toggle_pending_) {
      toggle_pending_ = false;
      set_fullscreen(!fullscreen_);
    }
  }

  static bool close_pending() {
    SDL_Event events[64];
    if (SDL_PeepEvents(events, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
    const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
      if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return false;
  }

  // Destroyed by another program rather than closed: the same end.
  static bool window_gone() {
#ifdef TAVIMO_X11
    return x11_window_gone();
#else
    return false;
#endif
  }

  // The end of the program, the window closed: Stop{0}, thrown by the
  // program's C++ library where it gave one.
  [[noreturn]] void stop() const {
    if (stop_) stop_(0);
    throw Stop{0};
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

  // Full screen is the window manager's to grant. With none (a bare X
  // server) SDL's request would change only the size SDL draws for, and
  // the window would show a corner of the picture: the window then covers
  // the screen itself, and goes back to where it was.
  void set_fullscreen(bool on) {
    fullscreen_ = on;
    if (!fullscreen_) notice_until_ = 0;  // the title tells it again
    if (window_manager()) {
      SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (on) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_Rect screen;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0)
        move_window(screen);
    } else if (windowed_.w > 0) {
      move_window(windowed_);
    }
    render();
  }

  // SDL waits a moment for a move to show; one to where the window is
  // would wait in vain.
  void move_window(const SDL_Rect& r) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (x != r.x || y != r.y) SDL_SetWindowPosition(window_, r.x, r.y);
    SDL_SetWindowSize(window_, r.w, r.h);
  }

  bool window_manager() const {
#ifdef TAVIMO_X11
    return x11_window_manager(window_);
#else
    return true;
#endif
  }

  void show_title(const PrintNotice& notice) { show_message(hardcopy_message(notice)); }

  // In the title, and in full screen, where no title is seen, on the
  // screen as well.
  void show_message(const std::string& text) {
    SDL_SetWindowTitle(window_, (std::string(TITLE) + " - " + text).c_str());
    title_until_ = monotonic_seconds() + TITLE_SECONDS;
    if (!fullscreen_) return;
    int w = 0, h = 0;
    output_size(w, h);
    set_notice(text, (w - 2 * NOTICE_PAD) / CELL_W);
    notice_until_ = title_until_;
    render();
  }

  void (*stop_)(int) = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* stage_ = nullptr;   // the nearest-neighbour stage of a fractional size
  SDL_Texture* notice_ = nullptr;  // the hardcopy notice's text
  int stage_factor_ = 0;
  bool stage_dirty_ = true;
  const Frame* frame_ = nullptr;                     // the console's frame, as last presented
  FrameChanges changes_;                             // of the frame, since the window last drew it
  bool software_ = false;                            // SDL's software renderer draws the window
  bool direct_ = false;                              // the picture goes straight into the window's pixels
  Uint32 surface_format_ = SDL_PIXELFORMAT_UNKNOWN;  // of the window's pixels, for surface_lut_
  Uint32 surface_lut_[2][DRAW_COLORS] = {};          // by Palette, as the window's pixels hold them
  std::unique_ptr<FrameScaler> scaler_;              // for the size drawn at
  std::vector<std::uint8_t> notice_mask_;            // the notice's text, 1 where it is lit
  int notice_w_ = 0, notice_h_ = 0;
  int drawn_w_ = 0, drawn_h_ = 0;  // the output size the window was last drawn whole at
  double flash_until_ = 0;
  bool child_heard_ = false;  // a print job's end wakes the window
  sigset_t signals_{};        // blocked, taken by a thread of their own
  bool first_shown_ = false;  // what waits for the first frame is done
  double notice_until_ = 0;
  std::unique_ptr<ToneDevice> sound_ = std::make_unique<ToneDevice>();
  Uint32 lut_[2][DRAW_COLORS] = {};  // by Palette
  std::deque<std::string> keys_;
  KeyReplay replay_;      // --keys, taken before the live keys
  std::string clock_;     // --clock: the time of day, fixed; empty for the real one
  bool explore_ = false;  // the wait reads the explore mode's keys
  PrintQueue printer_;
  std::unique_ptr<HardcopyMaker> maker_;
  std::string hardcopy_folder_;
  bool fullscreen_ = false;
  bool toggle_pending_ = false;  // an odd number of F11 presses not yet acted on
  SDL_Rect windowed_{};          // where the window was before it covered the screen itself
  double title_until_ = 0;
};

}  // namespace

}  // namespace hosts

// The module's entry, looked up by name (WINDOW_OPEN_SYMBOL).
extern "C" __attribute__((visibility("default"))) console::Backend* tavimo_window_open(
    const hosts::WindowConfig& config, std::string& error) {
  auto window = std::make_unique<hosts::SdlWindow>();
  if (!window->open(config, error)) return nullptr;
  return window.release();
}
