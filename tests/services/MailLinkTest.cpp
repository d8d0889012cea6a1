// The support mail link: its exact form, and what hostile names and versions can do to it.
#include <gtest/gtest.h>

#include "platform/services/HttpClient.h"
#include "services/share/MailLink.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

TEST(MailLink, IsExactlyFormedWithTenEmptyLinesBeforeTheInfoAndTwoAfter) {
  const MailLinkInfo info{"Quirra Jigsaw", "1.2.0", "Android", "Android OS 14 / API-34"};
  EXPECT_EQ(MailLink::Build("help@quirra.example", info),
            "mailto:help@quirra.example"
            "?subject=Quirra%20Jigsaw%20-%20Android%20-%20Support%20%28v1.2.0%29"
            "&body=%0A%0A%0A%0A%0A%0A%0A%0A%0A%0A"
            "Appname%3A%20Quirra%20Jigsaw%0A"
            "Version%3A%201.2.0%0A"
            "OS%3A%20Android%20OS%2014%20%2F%20API-34%0A"
            "%0A%0A");
}

TEST(MailLink, EscapesEveryByteButTheUnreservedOnesAsUpperCaseHex) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b+c", "a%20b%2Bc"},
      {"?&=#%", "%3F%26%3D%23%25"},
      {"\r\n\t", "%0D%0A%09"},
      {"Việt", "Vi%E1%BB%87t"},
      {"ß", "%C3%9F"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MailLink::EscapeDataString(c.text), c.escaped) << c.text;
}

TEST(MailLink, ASubjectOrBodyCanNeverAddAHeaderOrParameter) {
  const MailLinkInfo info{"Evil&cc=boss@corp.example?bcc=x", "1\r\nBcc: all@corp.example", "Linux",
                          "OS&body=replaced#frag"};
  const std::string link = MailLink::Build("help@quirra.example", info);
  const std::string query = link.substr(link.find('?') + 1);
  EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1) << link;
  EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 1) << link;
  EXPECT_EQ(std::count(query.begin(), query.end(), '='), 2) << link;
  EXPECT_EQ(link.find_first_of("\r\n# "), std::string::npos) << link;
  // Each part decodes back to exactly what was put in.
  const size_t body = query.find("&body=");
  EXPECT_EQ(Tovrin::Platform::DecodePercentEscapes(query.substr(8, body - 8)), MailLink::Subject(info));
  EXPECT_EQ(Tovrin::Platform::DecodePercentEscapes(query.substr(body + 6)), MailLink::Body(info));
  // An address with a query of its own cannot open one either.
  const std::string address = MailLink::Build("help@quirra.example?cc=boss@corp.example", info);
  EXPECT_EQ(address.rfind("mailto:help@quirra.example%3Fcc%3Dboss@corp.example?subject=", 0), 0u) << address;
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
