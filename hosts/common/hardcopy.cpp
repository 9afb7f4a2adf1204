/*
 * Turns a console picture into PNG, PDF and SVG documents and stores them as numbered files in a
 * folder. HardcopyMaker builds the documents in memory, and write_hardcopy_files then gives the
 * whole set one number, so the two steps meet only in the list of documents. PDF drawing sits in a
 * separately loaded module, whose handle or load failure the maker remembers between calls.
 * Failures travel back as short texts rather than exceptions, and a PDF that fails does not hold
 * back the other formats.
 */
#include "hosts/common/hardcopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/figure.h"
#include "hosts/common/backends.h"
#include "hosts/common/module.h"

namespace hosts {

// The console's names this host uses.
using console::Figure;
using console::FigureOptions;
using console::Picture;

namespace {

// The order is tied to HardcopyFormat: index i stands for bit 1 << i, so png is 1, pdf is 2 and
// svg is 4. The names must also stay three letters long, because copy_number compares exactly
// three.
const char* const EXTENSIONS[] = {"png", "pdf", "svg"};

// Follows symbolic links, so a link to a folder counts as one. The empty path gives false, which
// hardcopy_folder relies on when no pictures folder was found.
bool is_folder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty HOME counts as unset; the user database is asked next, and the current folder is the
// last resort.
std::string home_folder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
  return ".";
}

// XDG_PICTURES_DIR from user-dirs.dirs, read as xdg-user-dir reads it: a
// quoted path, absolute or starting with $HOME.
std::string pictures_folder(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string file = (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::FILE* in = std::fopen(file.c_str(), "r");
  if (!in) return "";
  std::string found;
  char* buf = nullptr;
  size_t size = 0;
  // getline reuses and grows the one buffer, so it is freed once, after the loop. A later valid
  // line replaces an earlier one, while a malformed line leaves the earlier find in place.
  for (ssize_t n; (n = ::getline(&buf, &size, in)) >= 0;) {
    std::string line(buf, static_cast<size_t>(n));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.rfind(key, 0) != 0) continue;
    const size_t end = line.find('"', key.size());
    if (end == std::string::npos) continue;
    std::string v = line.substr(key.size(), end - key.size());
    // With home "/home/u", the value "$HOME/Pictures" becomes "/home/u/Pictures": the five
    // characters of "$HOME" are cut and the rest is appended. Other relative values are skipped.
    if (v.rfind("$HOME", 0) == 0)
      v = home + v.substr(5);
    else if (v.empty() || v[0] != '/')
      continue;
    found = v;
  }
  std::free(buf);
  std::fclose(in);
  return found;
}

// The number of a file named tavimo-NNNN.png, .pdf or .svg; 0 for any other.
int copy_number(const std::string& name) {
  // Seven characters of prefix, four digits, a dot and three letters make 15, so the fixed
  // positions below are in range once this test has passed. For example, "tavimo-0012.pdf" gives
  // 12.
  if (name.size() != 15 || name.compare(0, 7, "tavimo-") != 0 || name[11] != '.') return 0;
  int n = 0;
  for (int i = 7; i < 11; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  for (const char* ext : EXTENSIONS)
    if (name.compare(12, 3, ext) == 0) return n;
  return 0;
}

int highest_copy(const std::string& dir) {
  int highest = 0;
  DIR* d = ::opendir(dir.c_str());
  // A folder that cannot be read counts as having no copies; the reason then comes from opening
  // the first file in write_hardcopy_files.
  if (!d) return 0;
  while (const dirent* e = ::readdir(d)) highest = std::max(highest, copy_number(e->d_name));
  ::closedir(d);
  return highest;
}

}  // namespace

bool parse_hardcopy_formats(const std::string& text, unsigned& formats) {
  formats = 0;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string name =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    unsigned bit = 0;
    for (unsigned i = 0; i < 3; ++i)
      if (name == EXTENSIONS[i]) bit = 1u << i;
    // Rejects an unknown name and a repeated one alike. An empty text or a trailing comma yields
    // an empty name, which matches nothing and fails here too. "png,svg" sets 1, then 4, and ends
    // with 5.
    if (!bit || (formats & bit)) return false;
    formats |= bit;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

std::string hardcopy_folder(const HardcopyConfig& config) {
  if (!config.dir.empty()) return config.dir;
  if (!config.options.desktop) return ".";
  const std::string home = home_folder();
  const std::string pictures = pictures_folder(home);
  return is_folder(pictures) ? pictures : home;
}

// The figure comes as an untyped pointer and is cast back below, so callers must pass the address
// of a Figure. An empty result means failure, with the reason in `error`.
std::vector<std::uint8_t> HardcopyMaker::render_pdf(const void* figure, std::string& error) {
  // Tried once: a module that is not there stays so for the run.
  // The reason is told in a few words, for the title and one line of
  // standard error: a module not built or not installed, or one that is
  // there but does not load (a library of its own missing).
  if (!pdf_module_ && load_error_.empty()) {
    std::string detail;
    bool missing = false;
    pdf_module_ = open_module("tavimo-pdf", detail, &missing);
    if (!pdf_module_)
      load_error_ = missing ? "the PDF module tavimo-pdf.so is missing" : "the PDF module cannot be loaded";
  }
  using Render = bool (*)(const Figure*, std::vector<std::uint8_t>*);
  std::string detail;
  Render render = pdf_module_ ? module_function<Render>(pdf_module_, "tavimo_render_pdf", detail) : nullptr;
  // Covers a module that opened but lacks the function. The handle is kept, and an earlier, more
  // exact reason is not overwritten.
  if (!render && load_error_.empty()) load_error_ = "the PDF module cannot be loaded";
  if (!render) {
    error = load_error_;
    return {};
  }
  std::vector<std::uint8_t> out;
  if (!render(static_cast<const Figure*>(figure), &out)) {
    error = "cairo could not make the PDF";
    return {};
  }
  return out;
}

std::vector<std::uint8_t> HardcopyMaker::pdf(const Picture& picture, std::string& error) {
  FigureOptions options;
  options.without_prompts = config_.options.without_prompts;
  const Figure figure = make_figure(picture, options);
  return render_pdf(&figure, error);
}

std::vector<HardcopyDocument> HardcopyMaker::documents(const Picture& picture, std::string& error) {
  std::vector<HardcopyDocument> docs;
  error.clear();
  if (config_.options.formats & HARDCOPY_PNG) docs.push_back({"png", encode_png(picture.frame)});
  // PDF and SVG are drawn from the same figure, built once and only when one of them is wanted.
  // The PNG comes straight from the frame, so leaving out the prompts does not affect it.
  if (config_.options.formats & (HARDCOPY_PDF | HARDCOPY_SVG)) {
    FigureOptions options;
    options.without_prompts = config_.options.without_prompts;
    const Figure figure = make_figure(picture, options);
    if (config_.options.formats & HARDCOPY_PDF) {
      std::vector<std::uint8_t> pdf = render_pdf(&figure, error);
      if (!pdf.empty()) docs.push_back({"pdf", std::move(pdf)});
    }
    if (config_.options.formats & HARDCOPY_SVG) {
      const std::string svg = encode_svg(figure);
      docs.push_back({"svg", std::vector<std::uint8_t>(svg.begin(), svg.end())});
    }
  }
  return docs;
}

SavedHardcopy write_hardcopy_files(const std::string& dir, const std::vector<HardcopyDocument>& documents) {
  SavedHardcopy saved;
  if (documents.empty()) return saved;
  const std::string base = dir.empty() ? "." : dir;
  for (int n = highest_copy(base) + 1;; ++n) {
    // Numbers stop here because copy_number reads exactly four digits; a fifth would make the file
    // invisible to the next search.
    if (n > LAST_HARDCOPY_NUMBER) {
      saved.why = "tavimo-9999 is the last number";
      return saved;
    }
    std::vector<std::string> paths;
    std::vector<int> fds;
    bool taken = false;
    int error = 0;
    // All files of the set are created before any is written, so a number is used only if every
    // extension of it was free. The first failure ends the loop, leaving fds and paths with just
    // the files made here.
    for (const HardcopyDocument& doc : documents) {
      char name[32];
      std::snprintf(name, sizeof name, "/tavimo-%04d.%s", n, doc.extension.c_str());
      const std::string path = base + name;
      // O_EXCL: an existing copy is never overwritten, even by a second run.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) {
        if (errno == EEXIST)
          taken = true;
        else
          error = errno;
        break;
      }
      paths.push_back(path);
      fds.push_back(fd);
    }
    // Runs even after a failed open, since this is also what closes the descriptors. Index i pairs
    // fds with documents because both were filled in the same order. The first error is kept, and
    // EIO stands in when errno says nothing.
    for (size_t i = 0; i < fds.size(); ++i)
      if (!write_and_close(fds[i], documents[i].bytes) && !error) error = errno ? errno : EIO;
    if (!taken && !error) {
      saved.files = paths;
      return saved;
    }
    // A full disk leaves no broken picture behind; a number another run
    // took meanwhile is passed over.
    for (const std::string& p : paths) ::unlink(p.c_str());
    // Only a taken number goes round again with the next one; any other error would meet the same
    // folder again, so it ends the search.
    if (!taken) {
      // A folder that is there but makes no files (as /proc) says ENOENT too.
      saved.why = error == ENOENT && is_folder(base) ? "the folder takes no new files" : folder_reason(error);
      return saved;
    }
  }
}

std::string folder_reason(int error) {
  switch (error) {
    case ENOENT:
      return "the folder does not exist";
    case ENOTDIR:
      return "it is not a folder";
    case EROFS:
      return "the folder is read-only";
    case EACCES:
    case EPERM:
      return "the folder is not writable (no permission)";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    default: {
      std::string text = std::strerror(error);
      // Lowercased to read on within a sentence. The cast is needed because tolower is undefined
      // for negative char values.
      if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}

std::string saved_files_text(const std::vector<std::string>& files) {
  std::string text;
  // The first path is given whole and later ones add only what follows their last dot, dot
  // included, which works because the files of a set differ only in extension.
  for (const std::string& f : files) text += text.empty() ? f : ", " + f.substr(f.find_last_of('.'));
  return text;
}

}  // namespace hosts
