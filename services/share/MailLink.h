#pragma once
// The support mail link of the contact button: "mailto:" + address + "?subject=" + subject +
// "&body=" + body, every part percent-encoded as a data string (RFC 3986: all but ASCII letters,
// digits and - . _ ~ as %XX), so no subject or body can add a header or a parameter of its own.
#include <string>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle {

struct MailLinkInfo {
  std::string_view productName;
  std::string_view version;
  std::string_view platformName;  // "iOS" on iPhone and iPad, else the engine's name ("Android", "Linux")
  std::string_view operatingSystem;
  std::string_view newline = "\n";
};

class MailLink {
 public:
  // "Appname: ...", "Version: ...", "OS: ...", each ended by the newline.
  static std::string InfoBlock(const MailLinkInfo& info);
  // Ten newlines, the info block, two newlines.
  static std::string Body(const MailLinkInfo& info);
  // "<product> - <platform> - Support (v<version>)".
  static std::string Subject(const MailLinkInfo& info);
  // The address keeps its '@'; everything else in it is encoded as in a data string.
  static std::string Build(std::string_view supportEmail, const MailLinkInfo& info);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
