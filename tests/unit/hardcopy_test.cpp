// Hardcopies: the PNG is the frame, the vector figure follows the screen's
// drawing and text, the files are numbered on after the highest copy, and
// the folder follows the options.
#include "hosts/common/hardcopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "app/app.h"
#include "console/figure.h"
#include "console/raster/raster.h"
#include "support/session.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

using console::DrawOp;
using console::Figure;

const std::string NONE;  // no description told

// A backend that keeps a copy of what each hardcopy was made of.
struct Captured {
  console::Frame frame;
  std::vector<DrawOp> ops;
  std::vector<char> chars;
  std::vector<std::uint8_t> colors;
  std::string description;
  console::Picture picture() const { return {frame, ops, chars, colors, description}; }
};

class Capture : public console::Backend {
 public:
  explicit Capture(std::string keys) : keys_(std::move(keys)) {}
  void present(const console::Frame&) override {}
  void wait_events(double, bool) override {}
  std::string poll_key() override { return next_ < keys_.size() ? std::string(1, keys_[next_++]) : ""; }
  bool keys_exhausted() const override { return next_ >= keys_.size(); }
  double now() override { return 0; }
  std::string time_of_day() override { return "10:30:15"; }
  void beep() override {}
  console::HardcopyResult hardcopy(const console::Picture& p) override {
    copies.push_back({p.frame, p.ops, p.chars, p.colors, p.description});
    return {"", false};
  }
  std::vector<Captured> copies;

 private:
  std::string keys_;
  size_t next_ = 0;
};

// The hardcopies a whole session takes ("P" at each of its key waits).
std::vector<Captured> copies_of(const std::string& keys) {
  Capture backend(keys);
  console::Options o;
  o.speed = 0;
  console::Console con(backend, o);
  try {
    app::start_up(con);
  } catch (const console::Stop&) {
  }
  return backend.copies;
}

// Screens with all kinds of drawing: the explanation question (text and
// boxes), the IS curve's first stage (dotted paths, discs), the LM curve's
// and an IS-LM equilibrium, and a page of the tour.
const char* const SCREENS[] = {"P", "N11P", "N12PP", "N13P", "YP"};

TEST(Hardcopy, PngDecodesToTheFrameAndIsSmall) {
  constexpr size_t UNCOMPRESSED = 307828;  // the stored-block PNG of the literal design
  for (const char* keys : SCREENS) {
    const auto copies = copies_of(keys);
    ASSERT_FALSE(copies.empty()) << keys;
    const console::Frame& frame = copies.back().frame;
    const std::vector<std::uint8_t> png = console::encode_png(frame);
    EXPECT_LT(png.size() * 10, UNCOMPRESSED) << keys << ": " << png.size() << " bytes";
    int w = 0, h = 0, n = 0;
    stbi_uc* rgb = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr) << keys;
    ASSERT_EQ(w, console::WIDTH);
    ASSERT_EQ(h, console::HEIGHT);
    size_t wrong = 0;
    for (int i = 0; i < w * h; ++i) {
      const console::Rgb c = console::palette(frame.pixels[i]);
      if (rgb[3 * i] != c.r || rgb[3 * i + 1] != c.g || rgb[3 * i + 2] != c.b) ++wrong;
    }
    stbi_image_free(rgb);
    EXPECT_EQ(wrong, 0u) << keys;
  }
}

// Along a line's major axis the figure's strokes cover the middle of
// exactly the pixels the rasteriser sets, dotted or not.
TEST(Hardcopy, FigureLinesCoverTheRasterPixels) {
  struct Case {
    float x1, y1, x2, y2;
    bool dotted;
  };
  const Case cases[] = {
      {0, 5, 15, 5, true},        {15, 5, 0, 5, true},         {3, 10, 3, 40, true},
      {10, 10, 50, 30, true},     {50, 30, 10, 10, true},      {-7, 2, 22, 2, true},
      {100, 100, 160, 400, true}, {10.4f, 3, 40.6f, 3, false}, {5, 5, 45, 25, false},
      {630, 470, 700, 490, true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> px(console::WIDTH * console::HEIGHT, 15);
    console::raster::line(px, c.x1, c.y1, c.x2, c.y2, 0, c.dotted);
    const bool x_major = std::fabs(c.x2 - c.x1) >= std::fabs(c.y2 - c.y1);
    std::set<long> raster_on;
    for (int y = 0; y < console::HEIGHT; ++y)
      for (int x = 0; x < console::WIDTH; ++x)
        if (px[y * console::WIDTH + x] == 0) raster_on.insert(x_major ? x : y);

    const std::vector<DrawOp> ops = {{DrawOp::LINE, c.dotted, 0, c.x1, c.y1, c.x2, c.y2}};
    const std::vector<char> chars(console::COLUMNS * console::ROWS, ' ');
    const std::vector<std::uint8_t> colors(chars.size(), 0);
    const console::Frame frame;
    const Figure f = console::make_figure({frame, ops, chars, colors, NONE});
    std::set<long> figure_on;
    const long limit = x_major ? console::WIDTH : console::HEIGHT;
    for (long u = 0; u < limit; ++u)
      for (const Figure::Shape& s : f.shapes) {
        ASSERT_EQ(s.kind, Figure::Shape::STROKE);
        const float a = x_major ? s.x1 : s.y1, b = x_major ? s.x2 : s.y2;
        if (std::fmin(a, b) < u + 0.5f && u + 0.5f < std::fmax(a, b)) figure_on.insert(u);
      }
    EXPECT_EQ(figure_on, raster_on) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2
                                    << (c.dotted ? " dotted" : "");
  }
}

TEST(Hardcopy, FigureTextRunsAndPromptRows) {
  const auto copies = copies_of("N11P");
  ASSERT_FALSE(copies.empty());
  const console::Picture picture = copies.back().picture();
  const Figure whole = console::make_figure(picture);
  const Figure slide = console::make_figure(picture, {true});
  bool prompt = false;
  for (const Figure::Text& t : whole.texts) {
    // Each run is what the grid holds there, in one colour.
    const std::string grid(picture.chars.begin() + t.row * console::COLUMNS + t.column,
                           picture.chars.begin() + t.row * console::COLUMNS + t.column + t.text.size());
    EXPECT_EQ(t.text, grid);
    EXPECT_NE(t.text.front(), ' ');
    EXPECT_NE(t.text.back(), ' ');
    if (t.row == 22 && t.text.find("Please press any key") != std::string::npos) prompt = true;
  }
  EXPECT_TRUE(prompt);
  for (const Figure::Text& t : slide.texts) EXPECT_LT(t.row, console::FIRST_PROMPT_ROW) << t.text;
  EXPECT_LT(slide.texts.size(), whole.texts.size());
  EXPECT_EQ(slide.shapes.size(), whole.shapes.size());
  EXPECT_GT(whole.shapes.size(), 50u);

  // Two colours on one row are two runs; blanks between words stay in one.
  std::vector<char> chars(console::COLUMNS * console::ROWS, ' ');
  std::vector<std::uint8_t> colors(chars.size(), 0);
  const std::string row = "ab  cd ef";
  for (size_t i = 0; i < row.size(); ++i) chars[3 * console::COLUMNS + 4 + i] = row[i];
  for (size_t i = 7; i < row.size(); ++i) colors[3 * console::COLUMNS + 4 + i] = 2;
  const console::Frame frame;
  const std::vector<DrawOp> none;
  const Figure f = console::make_figure({frame, none, chars, colors, NONE});
  ASSERT_EQ(f.texts.size(), 2u);
  EXPECT_EQ(f.texts[0].text, "ab  cd");
  EXPECT_EQ(f.texts[0].column, 4);
  EXPECT_EQ(f.texts[1].text, "ef");
  EXPECT_EQ(f.texts[1].column, 11);
  EXPECT_EQ(f.texts[1].color.r, console::palette(console::text_to_draw_color(2)).r);
}

// Coordinates at a float's extremes, or not numbers at all, never reach a
// document: what is far off the page is cut or left out.
TEST(Hardcopy, FigureKeepsToThePage) {
  const float inf = INFINITY, nan = NAN, big = 3e38f;
  const std::vector<DrawOp> ops = {
      {DrawOp::LINE, false, 1, -big, 100, big, 200}, {DrawOp::LINE, true, 2, 10, -big, 10, big},
      {DrawOp::LINE, false, 3, nan, 1, 2, 3},        {DrawOp::LINE, false, 3, 0, 0, inf, 0},
      {DrawOp::CIRCLE, false, 4, 320, 240, big, 0},  {DrawOp::CIRCLE, false, 4, big, 240, 3, 0},
      {DrawOp::POINT, false, 5, -big, 7, 0, 0},      {DrawOp::POINT, false, 5, 12, 13, 0, 0},
  };
  const std::vector<char> chars(console::COLUMNS * console::ROWS, ' ');
  const std::vector<std::uint8_t> colors(chars.size(), 0);
  const console::Frame frame;
  const Figure f = console::make_figure({frame, ops, chars, colors, NONE});
  EXPECT_EQ(f.shapes.size(), 4u);  // the two long lines cut, the big disc, one point
  for (const Figure::Shape& s : f.shapes)
    for (float v : {s.x1, s.y1, s.x2, s.y2}) EXPECT_TRUE(std::isfinite(v) && std::fabs(v) < 2000) << v;
  const std::string svg = console::encode_svg(f);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_EQ(svg.find("e+"), std::string::npos);
}

TEST(Hardcopy, SvgHasTheTextAsText) {
  const auto copies = copies_of("N11P");
  ASSERT_FALSE(copies.empty());
  const std::string svg = console::encode_svg(console::make_figure(copies.back().picture()));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find(">Please press any key('P' or 'p' for Hardcopy) when ready ...</text>"),
            std::string::npos)
      << svg.substr(svg.size() - 600);
  EXPECT_NE(svg.find("font-family=\"DejaVu Sans Mono"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(Hardcopy, FormatNames) {
  struct Case {
    const char* text;
    bool ok;
    unsigned formats;
  };
  const Case cases[] = {
      {"png", true, hosts::HARDCOPY_PNG},
      {"pdf", true, hosts::HARDCOPY_PDF},
      {"svg,png", true, hosts::HARDCOPY_PNG | hosts::HARDCOPY_SVG},
      {"png,pdf,svg", true, hosts::HARDCOPY_PNG | hosts::HARDCOPY_PDF | hosts::HARDCOPY_SVG},
      {"", false, 0},
      {"png,", false, 0},
      {",png", false, 0},
      {"png,png", false, 0},
      {"PNG", false, 0},
      {"jpg", false, 0},
      {"png pdf", false, 0},
  };
  for (const Case& c : cases) {
    unsigned f = 0;
    EXPECT_EQ(hosts::parse_hardcopy_formats(c.text, f), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(f, c.formats) << c.text;
    }
  }
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }

std::vector<hosts::HardcopyDocument> docs(std::initializer_list<const char*> extensions) {
  std::vector<hosts::HardcopyDocument> v;
  for (const char* e : extensions) v.push_back({e, {'a', 'b'}});
  return v;
}

// The next copy follows the highest number there, whatever its format,
// and never fills a gap; other names do not count.
TEST(Hardcopy, NumbersGoOnAfterTheHighestCopy) {
  struct Case {
    std::vector<const char*> existing;
    const char* next;
  };
  const Case cases[] = {
      {{}, "tavimo-0001"},
      {{"tavimo-0001.png", "tavimo-0002.png", "tavimo-0500.png"}, "tavimo-0501"},
      {{"tavimo-0001.png", "tavimo-0499.png"}, "tavimo-0500"},  // 0002 to 0498 deleted: not refilled
      {{"tavimo-0003.png", "tavimo-0007.svg"}, "tavimo-0008"},
      {{"tavimo-0012.pdf"}, "tavimo-0013"},
      {{"tavimo-0900.txt", "tavimo-12.png", "tavimo-12345.png", "xtavimo-0100.png", "tavimo-00a1.png"},
       "tavimo-0001"},
      {{"tavimo-9998.png"}, "tavimo-9999"},
  };
  for (const Case& c : cases) {
    const std::string dir = testing_support::make_temp_dir();
    for (const char* e : c.existing) touch(dir + "/" + e);
    const hosts::SavedHardcopy s = hosts::write_hardcopy_files(dir, docs({"png", "svg"}));
    ASSERT_EQ(s.files.size(), 2u) << c.next;
    EXPECT_EQ(s.files[0], dir + "/" + c.next + ".png");
    EXPECT_EQ(s.files[1], dir + "/" + c.next + ".svg");
    EXPECT_EQ(hosts::saved_files_text(s.files), dir + "/" + c.next + ".png, .svg");
    (void)std::system(("rm -rf '" + dir + "'").c_str());
  }
}

TEST(Hardcopy, NumbersEndAt9999) {
  const std::string dir = testing_support::make_temp_dir();
  touch(dir + "/tavimo-0004.png");
  touch(dir + "/tavimo-9999.pdf");
  const hosts::SavedHardcopy s = hosts::write_hardcopy_files(dir, docs({"png"}));
  EXPECT_TRUE(s.files.empty());
  EXPECT_NE(s.why.find("9999"), std::string::npos);
  EXPECT_NE(access((dir + "/tavimo-0004.png").c_str(), F_OK), -1);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Hardcopy, NumberTakenMeanwhileIsPassedOver) {
  // A copy of the next number made by another run in another format: this
  // one's files never overwrite it and move on together.
  const std::string dir = testing_support::make_temp_dir();
  mkdir((dir + "/tavimo-0001.svg").c_str(), 0755);  // not a copy's number, but the name is taken
  touch(dir + "/tavimo-0000.png");
  const hosts::SavedHardcopy s = hosts::write_hardcopy_files(dir, docs({"png", "svg"}));
  ASSERT_EQ(s.files.size(), 2u);
  EXPECT_EQ(s.files[0], dir + "/tavimo-0002.png");
  EXPECT_EQ(access((dir + "/tavimo-0001.png").c_str(), F_OK), -1) << "a half copy stayed behind";
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(Hardcopy, Folder) {
  const std::string home = testing_support::make_temp_dir();
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  hosts::HardcopyConfig c;
  EXPECT_EQ(hosts::hardcopy_folder(c), ".");  // from a terminal: the current folder
  c.options.desktop = true;
  EXPECT_EQ(hosts::hardcopy_folder(c), home);  // no user-dirs.dirs: the home folder
  mkdir((home + "/.config").c_str(), 0755);
  std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                  << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                  << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(hosts::hardcopy_folder(c), home);  // named but missing: the home folder
  mkdir((home + "/Bilder").c_str(), 0755);
  EXPECT_EQ(hosts::hardcopy_folder(c), home + "/Bilder");
  const std::string other = testing_support::make_temp_dir();
  setenv("XDG_CONFIG_HOME", other.c_str(), 1);
  std::ofstream(other + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << home << "\"\n";
  EXPECT_EQ(hosts::hardcopy_folder(c), home);
  c.dir = "/somewhere/else";
  EXPECT_EQ(hosts::hardcopy_folder(c), "/somewhere/else");  // --hardcopy-dir wins
  (void)std::system(("rm -rf '" + home + "' '" + other + "'").c_str());
}

}  // namespace
