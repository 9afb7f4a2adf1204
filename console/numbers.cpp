// Number pictures and number parsing of the console.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "console/console.h"

namespace console {

// Plain numbers: a sign position, up to 7 significant digits (all a float
// holds) without trailing zeros, one blank. A leading zero stays before the
// point ("0.2", not ".2"), which students read more easily; magnitudes from
// 1e7 up or below 1e-4 use an exponent, "1.234568E+07".
namespace {
std::string format_digits(float value, int digits) {
  if (std::isnan(value)) return " NaN ";
  const char* sign = std::signbit(value) && value != 0 ? "-" : " ";
  if (std::isinf(value)) return std::string(sign) + "Inf ";
  char buf[400];  // room for any double, whatever the compiler assumes of `digits`
  std::snprintf(buf, sizeof buf, "%.*G", digits, std::fabs(static_cast<double>(value)));
  return std::string(sign) + buf + " ";
}
}  // namespace

std::string format_number(float value) { return format_digits(value, 7); }

std::string format_number_within(float value, int width) {
  std::string text = format_digits(value, 7);
  for (int digits = 6; digits >= 1 && static_cast<int>(text.size()) > width; --digits)
    text = format_digits(value, digits);
  // One digit still too long ("-0.001 " in five columns): the blank after
  // it goes, then the zero before the point and the exponent's sign and
  // padding ("-.001", "1E7"), then the sign position of a positive number.
  const auto fits = [&] { return static_cast<int>(text.size()) <= width; };
  if (!fits()) text.pop_back();
  if (!fits() && text.compare(1, 2, "0.") == 0) text.erase(1, 1);
  const size_t e = text.find('E');
  if (!fits() && e != std::string::npos) {
    const bool negative = text[e + 1] == '-';
    std::string exponent = text.substr(e + 2);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    text = text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
  }
  if (!fits() && text[0] == ' ') text.erase(0, 1);
  return text;
}

// Pictures "#.##" and the like: the value rounded to the decimals shown,
// right-aligned in the picture's width. A leading "0" gives way to a minus
// sign that needs its place; a value that still does not fit, or is not
// finite, shows as a row of "*" of the picture's width.
std::string format_picture(const std::string& picture, float value) {
  const size_t width = picture.size();
  const size_t point = picture.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(width - point - 1);
  const std::string overflow(width, '*');
  if (!std::isfinite(value)) return overflow;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
  std::string s = buf;
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // "-0.00"
  if (s.size() > width && s.compare(0, 2, "0.") == 0) s.erase(0, 1);
  if (s.size() > width && s.compare(0, 3, "-0.") == 0) s.erase(1, 1);
  if (s.size() > width) return overflow;
  return std::string(width - s.size(), ' ') + s;
}

float as_printed(float value) {
  std::string text = format_number(value);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  float read = value;
  return parse_number(text, read) ? read : value;
}

namespace {
// "1.2500e+07" -> "1.25e7": no trailing zeros, no exponent sign or padding.
std::string compact(std::string text) {
  const size_t e = text.find('e');
  std::string mantissa = text.substr(0, e), exponent = e == std::string::npos ? "" : text.substr(e + 1);
  if (mantissa.find('.') != std::string::npos) {
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  if (exponent.empty()) return mantissa;
  const bool negative = exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  if (exponent.empty()) return mantissa;
  return mantissa + "e" + (negative ? "-" : "") + exponent;
}
}  // namespace

int shortest_at_least(float bound) {
  if (!(bound <= std::numeric_limits<float>::max())) return -1;
  if (bound <= 0) return 1;  // "0"
  int best = -1;
  const double b = bound;
  const double e = std::floor(std::log10(b));
  auto consider = [&](const std::string& text) {
    float v;
    if (parse_number(text, v) && v >= bound && (best < 0 || static_cast<int>(text.size()) < best))
      best = static_cast<int>(text.size());
  };
  char buf[400];
  if (b < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", std::ceil(b));  // "1" for any bound up to 1
    consider(buf);
  }
  // The bound rounded to k significant digits, up or to the nearest (which
  // can read back as the bound's own float), written plainly or with an
  // exponent, for every k a float can need.
  for (int k = 1; k <= 9; ++k) {
    const double unit = std::pow(10.0, e - k + 1);
    for (const double r : {std::ceil(b / unit) * unit, std::round(b / unit) * unit}) {
      std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(std::max(0.0, k - 1 - e)), r);
      consider(compact(buf));
      std::snprintf(buf, sizeof buf, "%.*e", k - 1, r);
      consider(compact(buf));
    }
  }
  return best;
}

bool parse_number(const std::string& text, float& value) {
  size_t i = 0, digits = 0;
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  if (i != n) return false;
  errno = 0;
  const float v = std::strtof(text.c_str(), nullptr);
  if (!std::isfinite(v)) return false;  // beyond what a float holds
  value = v;
  return true;
}

std::string why_not_number(const std::string& text) {
  float value;
  if (parse_number(text, value)) return "";
  if (text.empty()) return "Type a number, then Enter";
  const std::string quoted = "\"" + text + "\"";
  const size_t exp = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, exp);
  if (mantissa.find_first_of("0123456789") == std::string::npos)
    return quoted + " is not a number: it has no digit";
  if (exp != std::string::npos && text.find_first_of("0123456789", exp) == std::string::npos)
    return quoted + " is not a number: E needs digits after it";
  // Written as a number, and so beyond what a float holds.
  if (parse_number(mantissa, value)) return quoted + " is too large: a number goes up to about 3.4E+38";
  return quoted + " is not a number";
}

std::string plain_number(float value) {
  std::string s = format_number(value);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

float number_from_text(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  // The longest prefix that parses.
  for (size_t len = text.size() - start; len > 0; --len) {
    float v;
    if (parse_number(text.substr(start, len), v)) return v;
  }
  return 0;
}

std::string left(const std::string& s, int n) {
  return n <= 0 ? std::string() : s.substr(0, static_cast<size_t>(n));
}
std::string mid(const std::string& s, int start, int n) {
  if (start < 1 || n <= 0 || static_cast<size_t>(start) > s.size()) return std::string();
  return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n));
}
std::string right(const std::string& s, int n) {
  if (n <= 0) return std::string();
  const size_t k = static_cast<size_t>(n) > s.size() ? s.size() : static_cast<size_t>(n);
  return s.substr(s.size() - k);
}

// Halves round up, so that the labels placed at half columns (27.5, 67.5)
// land right of the axis they name rather than on it.
int round_cell(float v) {
  if (!std::isfinite(v)) return v > 0 ? 1000 : -1000;
  const double r = std::floor(static_cast<double>(v) + 0.5);
  return static_cast<int>(r < -1000 ? -1000 : r > 1000 ? 1000 : r);
}

}  // namespace console
