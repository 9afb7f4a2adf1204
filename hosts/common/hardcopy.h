// Hardcopies on the desktop: the formats chosen, the documents made from
// the picture, the files they go to and the folder that takes them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "hosts/common/backends.h"

namespace hosts {

enum HardcopyFormat : unsigned { HARDCOPY_PNG = 1, HARDCOPY_PDF = 2, HARDCOPY_SVG = 4 };

struct HardcopyConfig {
  std::string dir;  // the folder asked for; empty: see hardcopy_folder
  HardcopyOptions options;
};

// "png,pdf,svg" (any of them, in any order) as format bits; false when a
// name is unknown, doubled or none is given.
bool parse_hardcopy_formats(const std::string& text, unsigned& formats);

// Where hardcopies go: the folder asked for; else, started from the
// desktop, the user's pictures folder (as `xdg-user-dir PICTURES` names it,
// else the home folder); else the current folder.
std::string hardcopy_folder(const HardcopyConfig& config);

struct HardcopyDocument {
  std::string extension;  // "png", "pdf", "svg"
  std::vector<std::uint8_t> bytes;
};

// Makes a backend's hardcopy documents; the PDF module is loaded at the
// first PDF and kept.
class HardcopyMaker {
 public:
  explicit HardcopyMaker(HardcopyConfig config) : config_(std::move(config)) {}
  const HardcopyConfig& config() const { return config_; }
  // The documents of the chosen formats, PNG first. A PDF that cannot be
  // made (no module) is left out, and `error` says why in a few words.
  std::vector<HardcopyDocument> documents(const console::Picture& picture, std::string& error);
  // The picture as a PDF, for the printer; empty when it cannot be made.
  std::vector<std::uint8_t> pdf(const console::Picture& picture, std::string& error);

 private:
  std::vector<std::uint8_t> render_pdf(const void* figure, std::string& error);
  HardcopyConfig config_;
  void* pdf_module_ = nullptr;  // open for the rest of the run once opened
  std::string load_error_;
};

constexpr int LAST_HARDCOPY_NUMBER = 9999;

struct SavedHardcopy {
  std::vector<std::string> files;  // in the documents' order; empty when none was saved
  std::string why;                 // when none was saved: the reason, in a few words
};

// Why a folder took no file, from the error of making or writing one:
// "the folder does not exist", "the folder is read-only", "the disk is
// full" and the like.
std::string folder_reason(int error);

// Writes the documents as new files tavimo-NNNN.EXT under one number, the
// one after the highest number any tavimo-NNNN.png, .pdf or .svg in `dir`
// has (a gap left by a deleted copy is never filled again), never
// overwriting a file. After tavimo-9999 nothing more is saved.
SavedHardcopy write_hardcopy_files(const std::string& dir, const std::vector<HardcopyDocument>& documents);

// The files as one line: "DIR/tavimo-0003.png", or with more formats
// "DIR/tavimo-0003.png, .pdf, .svg".
std::string saved_files_text(const std::vector<std::string>& files);

}  // namespace hosts
