/*
 * Builds the credits screen from localized texts and the picture credit list. Each time the view
 * is enabled it clears its content and adds three sections in order, pictures, fonts and sounds,
 * each a heading followed by its entries. The entry methods only assemble text; the two template
 * callbacks create the nodes under the content node.
 */
#include "screens/credits/CreditsView.h"

#include "content/PictureCredits.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedString.h"
#include "shell/navigation/MoveTransition.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {
std::string Text(const char* key) { return Tovrin::Platform::LocalizedString(CreditsView::kTable, key).GetLocalizedString(); }
template <typename T>
std::string Text(const char* key, const T& argument) {
  return Tovrin::Platform::LocalizedString(CreditsView::kTable, key).GetLocalizedString(argument);
}
// Only the "public-domain" marker is translated; any other licence name is shown as it is in the
// credit.
std::string LicenceName(const std::string& licence) {
  return licence == "public-domain" ? Text("credits public domain") : licence;
}
}  // namespace

std::vector<CreditsEntry> CreditsView::PictureEntries() {
  std::vector<CreditsEntry> entries;
  for (const PictureCredit& credit : PictureCredits::All()) {
    CreditsEntry entry;
    // A picture without a title is listed under its puzzle id, so the heading of its entry is not
    // blank for want of a title.
    entry.title = credit.Title.empty() ? credit.PuzzleId : credit.Title;
    entry.lines.push_back(Text("credits by", credit.Author));
    entry.lines.push_back(Text("credits licence", LicenceName(credit.Licence)));
    entry.lines.push_back(Text("credits source", credit.SourcePackage + ": " + credit.SourceFile));
    entries.push_back(std::move(entry));
  }
  return entries;
}

CreditsEntry CreditsView::FontsEntry() {
  // The font and licence names are literals and stay the same in every language. The std::string
  // wrapper makes the template argument a string and not a char array.
  return {"Noto Sans", {Text("credits fonts origin"), Text("credits licence", std::string("SIL Open Font License 1.1"))}};
}

CreditsEntry CreditsView::SoundsEntry() { return {Text("credits sounds title"), {Text("credits sounds origin")}}; }

void CreditsView::Start() {
  if (backButton)
    backButton->onClick.AddListener([this] { MoveTransition::Close(MoveTransitionType::Left, *this, nullptr, true); });
}

// Texts are looked up anew on each enable, so they are not left over from an earlier showing.
void CreditsView::OnEnable() { Rebuild(); }

void CreditsView::Rebuild() {
  // All three are needed, and the check comes before the clearing, so an incomplete set-up leaves
  // existing children in place.
  if (!content || !headingTemplate || !entryTemplate) return;
  // Without this, each enable would add a second copy of the whole list.
  content->DestroyChildren();
  headingTemplate(*content, Text("credits pictures"));
  for (const CreditsEntry& entry : PictureEntries()) entryTemplate(*content, entry);
  headingTemplate(*content, Text("credits fonts"));
  entryTemplate(*content, FontsEntry());
  headingTemplate(*content, Text("credits sounds"));
  entryTemplate(*content, SoundsEntry());
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
