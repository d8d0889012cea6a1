// The support mail link: its exact form, and what hostile names and versions can do to it.
#include <gtest/gtest.h>

#include "platform/services/HttpClient.h"
#include "services/share/MailLink.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

// The three info lines each end in their own %0A, so the two closing empty lines make three in a
// row after the OS line. Spaces, colons, slashes and parentheses are escaped, while hyphens and
// dots stay as they are.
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

// Escaping works on UTF-8 bytes, so one letter can give several escapes: ỗ becomes %E1%BB%97. The
// @ of the address stays literal.
TEST(MailLink, ANonAsciiNameIsEncodedByteByByte) {
  const MailLinkInfo info{"Xếp hình", "2.0", "Android", "Android OS 14"};
  const std::string link = MailLink::Build("hỗ-trợ@quirra.example", info);
  EXPECT_EQ(link.rfind("mailto:h%E1%BB%97-tr%E1%BB%A3@quirra.example?subject=X%E1%BA%BFp%20h%C3%ACnh%20-%20Android", 0), 0u)
      << link;
}

// The separators are counted in the finished link: one ? opens the query, one & parts subject from
// body, and the two = belong to those two names. One more of them would mean that a value had
// broken out.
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
  // 8 is the length of "subject=", and the 6 below that of "&body=".
  EXPECT_EQ(Tovrin::Platform::DecodePercentEscapes(query.substr(8, body - 8)), MailLink::Subject(info));
  EXPECT_EQ(Tovrin::Platform::DecodePercentEscapes(query.substr(body + 6)), MailLink::Body(info));
  // An address with a query of its own cannot open one either.
  const std::string address = MailLink::Build("help@quirra.example?cc=boss@corp.example", info);
  // The ? and = of the address are escaped, but its second @ is kept.
  EXPECT_EQ(address.rfind("mailto:help@quirra.example%3Fcc%3Dboss@corp.example?subject=", 0), 0u) << address;
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
