#include "services/share/MailLink.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Escape(std::string_view text, std::string_view alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c) || alsoKept.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

std::string MailLink::EscapeDataString(std::string_view text) { return Escape(text, {}); }

std::string MailLink::InfoBlock(const MailLinkInfo& info) {
  std::string block;
  block += "Appname: " + std::string(info.productName) + std::string(info.newline);
  block += "Version: " + std::string(info.version) + std::string(info.newline);
  block += "OS: " + std::string(info.operatingSystem) + std::string(info.newline);
  return block;
}

std::string MailLink::Body(const MailLinkInfo& info) {
  return Repeat(info.newline, 10) + InfoBlock(info) + Repeat(info.newline, 2);
}

std::string MailLink::Subject(const MailLinkInfo& info) {
  return std::string(info.productName) + " - " + std::string(info.platformName) + " - Support (v" +
         std::string(info.version) + ")";
}

std::string MailLink::Build(std::string_view supportEmail, const MailLinkInfo& info) {
  return "mailto:" + Escape(supportEmail, "@") + "?subject=" + EscapeDataString(Subject(info)) +
         "&body=" + EscapeDataString(Body(info));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
