/*
 * Escapes and unescapes URL text, shortens URLs for the log and recognises built-in content by its
 * scheme. EscapeUrl takes a whole URL and leaves its structure alone, while EscapeDataString takes
 * a single value and escapes the separators too. Both work byte by byte, so a multi-byte UTF-8
 * character becomes several escapes.
 */
#include "platform/services/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace Tovrin::Platform {
namespace {

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Unreserved and reserved characters of RFC 3986: they keep their meaning in a URL.
bool KeptAsIs(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  // '%' is missing here on purpose of the check in EscapeUrl, which keeps it only in front of two
  // hex digits.
  constexpr std::string_view kKept = "-._~:/?#[]@!$&'()*+,;=";
  return kKept.find(c) != std::string_view::npos;
}

}  // namespace

std::string EscapeUrl(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    // An escape already present is kept, so escaping twice changes nothing more: "a b%20%" gives
    // "a%20b%20%25", and a second pass gives the same.
    const bool existingEscape = c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]);
    if (KeptAsIs(c) || existingEscape) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string EscapeDataString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The ASCII bound keeps the result independent of the locale, in which isalnum may accept
    // higher bytes.
    const bool unreserved = (byte < 0x80 && std::isalnum(byte)) || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string UrlForLog(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const size_t hostStart = scheme + 3;
  // The search for '@' ends with the host part, so one in the path stays. With no slash, find
  // gives npos and min picks the end of the text.
  const size_t hostEnd = std::min(url.size(), url.find('/', hostStart));
  const size_t at = url.substr(hostStart, hostEnd - hostStart).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, hostStart)) + std::string(url.substr(hostStart + at + 1));
}

std::string DecodePercentEscapes(std::string_view text) {
  auto value = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10); };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
      // For "%2F" this is 2 * 16 + 15 = 47, the slash.
      out += static_cast<char>(value(text[i + 1]) * 16 + value(text[i + 2]));
      // Skips the two digits, so decoded text is not decoded again: "%2541" gives "%41". A
      // malformed escape is copied unchanged.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

namespace {
// Only the text is lower-cased, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool IsFileUrl(std::string_view url) { return StartsWithNoCase(url, "file://"); }
bool IsJarFileUrl(std::string_view url) { return StartsWithNoCase(url, "jar:file://"); }
bool IsBuiltInContentUrl(std::string_view url) { return IsFileUrl(url) || IsJarFileUrl(url); }

}  // namespace Tovrin::Platform
