/*
 * Builds a mailto link from plain text in layers: InfoBlock feeds Body, and Build joins the
 * address, subject and body. Subject and Body return raw text and the encoding happens once, in
 * Build; values encoded beforehand would have their % signs encoded again.
 */
#include "services/share/MailLink.h"

#include "platform/services/HttpClient.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

std::string Repeat(std::string_view text, int times) {
  // Zero or negative times give an empty string.
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each part of the address encoded as data, the '@' between them kept.
std::string EscapeAddress(std::string_view address) {
  std::string out;
  for (size_t start = 0;;) {
    const size_t at = address.find('@', start);
    // For the last part `at` is npos, and substr cuts the huge count to what is left: "a b@c"
    // gives "a%20b", then "@", then "c".
    out += Tovrin::Platform::EscapeDataString(address.substr(start, at - start));
    if (at == std::string_view::npos) return out;
    out += '@';
    start = at + 1;
  }
}

}  // namespace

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
  return "mailto:" + EscapeAddress(supportEmail) + "?subject=" + Tovrin::Platform::EscapeDataString(Subject(info)) +
         "&body=" + Tovrin::Platform::EscapeDataString(Body(info));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
