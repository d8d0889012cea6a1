/*
 * Keeps a label's rasterised picture in step with its settings and places it inside the node's
 * rectangle. The setters only store values; EnsureRendered, called by Draw and PreferredHeight,
 * compares them with the cache and rasterises again when one differs. Fonts work in pixels, so
 * sizes are multiplied by the node's scale on the way in and divided by it on the way out.
 * TextRect and BuildMesh read the cache without refreshing it, so they describe the last picture
 * made.
 */
#include "platform/widgets/text/Text.h"

#include "platform/engine/Node.h"

#include <cmath>

namespace Tovrin::Engine {

Text::Text() { color = Color::Black(); }

void Text::SetText(std::string text) { text_ = std::move(text); }
void Text::SetFontSize(float size) { fontSize_ = std::max(0.0f, size); }
void Text::SetBold(bool bold) { bold_ = bold; }
void Text::SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
void Text::SetWrap(bool wrap) { wrap_ = wrap; }

float Text::PixelsPerUnit() const {
  float s = std::fabs(node().LossyScale().y);
  // Callers divide by this value, so a scale collapsed to almost nothing counts as 1.
  return s > 1e-4f ? s : 1.0f;
}

// A font size of 40 at scale 1.5 gives 60 pixels. The floor of 1 matters because FontLibrary opens
// no face for size 0.
int Text::PixelSize() const { return std::max(1, static_cast<int>(std::lround(fontSize_ * PixelsPerUnit()))); }

int Text::WrapPixels() const {
  if (!wrap_) return 0;
  // Rounding down keeps the wrap width within the rectangle. The result is at least 1 because 0
  // would mean no wrapping at all.
  return std::max(1, static_cast<int>(std::floor(node().Size().x * PixelsPerUnit())));
}

LineAlign Text::HorizontalAlign() const {
  // Relies on TextAnchor listing left, center and right for each row in turn: MiddleRight is 5, so
  // column 5 % 3 = 2 and row 5 / 3 = 1. Reordering the enum would break this and TextRect.
  switch (static_cast<int>(alignment_) % 3) {
    case 0: return LineAlign::Left;
    case 1: return LineAlign::Center;
    default: return LineAlign::Right;
  }
}

void Text::EnsureRendered() const {
  FontStyle style = bold_ ? FontStyle::Bold : FontStyle::Regular;
  int pixelSize = PixelSize(), wrapPixels = WrapPixels();
  LineAlign align = HorizontalAlign();
  // Colour and vertical anchor are left out on purpose of the comparison: they take effect in
  // BuildMesh and TextRect and need no new picture.
  if (cache_.valid && cache_.text == text_ && cache_.pixelSize == pixelSize && cache_.wrapPixels == wrapPixels &&
      cache_.bold == bold_ && cache_.align == align && cache_.fontGeneration == FontLibrary::Instance().Generation())
    return;
  cache_.fontGeneration = FontLibrary::Instance().Generation();
  cache_.text = text_;
  cache_.pixelSize = pixelSize;
  cache_.wrapPixels = wrapPixels;
  cache_.bold = bold_;
  cache_.align = align;
  // The scale is stored with the picture but not compared, so measurements divide by the scale the
  // picture was made at, even if the node's scale has since moved too little to change the pixel
  // sizes.
  cache_.pixelsPerUnit = PixelsPerUnit();
  // Set before rendering, so empty text or a failed rendering is remembered too and not tried
  // again until one of the compared values changes.
  cache_.valid = true;
  cache_.texture.reset();
  ++renderCount_;
  // Text that fits on one line is drawn to its own width (a wrapped picture spans the whole
  // wrap width), so alignment and measuring use the words' real extent.
  int renderWrap = wrapPixels;
  if (renderWrap > 0 && text_.find('\n') == std::string::npos &&
      FontLibrary::Instance().LineWidth(text_, style, pixelSize) <= renderWrap)
    renderWrap = 0;
  if (auto pixels = FontLibrary::Instance().Render(text_, style, pixelSize, renderWrap, align))
    cache_.texture = Texture::FromPixels(std::move(*pixels));
}

Rect Text::TextRect() const {
  if (!cache_.texture) return {};
  Rect r = node().LocalRect();
  float w = cache_.texture->Width() / cache_.pixelsPerUnit, h = cache_.texture->Height() / cache_.pixelsPerUnit;
  int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  // With a rectangle 100 wide and text 40 wide, the center column starts at r.x + 30. Text wider
  // than the rectangle gets a negative offset and spills over both sides equally.
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
  // y grows upwards here, so the upper row is the one that adds the spare height.
  float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
  return {x, y, w, h};
}

void Text::BuildMesh(Mesh& mesh) const {
  if (!cache_.texture) return;
  Rect t = TextRect();
  mesh.AddQuad(t.Min(), t.Max(), {0, 0}, {1, 1}, color);
}

void Text::Draw(DrawContext& context) {
  EnsureRendered();
  if (!cache_.texture) return;
  // Labels are drawn unmasked: the mask composer maps a picture over the whole rectangle.
  DrawContext plain{context.renderer, context.alpha, nullptr};
  Graphic::Draw(plain);
}

// Measures the lines between '\n' only and ignores wrapping, so it needs no picture and leaves the
// cache alone.
float Text::PreferredWidth() const {
  float widest = 0;
  FontStyle style = bold_ ? FontStyle::Bold : FontStyle::Regular;
  size_t start = 0;
  // The <= lets empty text and the empty line after a final '\n' be measured once; start then
  // becomes size + 1 and the loop ends.
  while (start <= text_.size()) {
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    widest = std::max(widest, static_cast<float>(FontLibrary::Instance().LineWidth(
                                  std::string_view(text_).substr(start, end - start), style, PixelSize())));
    start = end + 1;
  }
  return widest / PixelsPerUnit();
}

float Text::PreferredHeight() const {
  // The height comes from the real picture, so asking for it may rasterise, and with wrapping on
  // it depends on the node's current width.
  EnsureRendered();
  return cache_.texture ? cache_.texture->Height() / cache_.pixelsPerUnit : 0.0f;
}

float Text::LineWidth(std::string_view line) const {
  return FontLibrary::Instance().LineWidth(line, bold_ ? FontStyle::Bold : FontStyle::Regular, PixelSize()) /
         PixelsPerUnit();
}

float Text::LineHeight() const {
  return FontLibrary::Instance().LineHeight(bold_ ? FontStyle::Bold : FontStyle::Regular, PixelSize()) /
         PixelsPerUnit();
}

}  // namespace Tovrin::Engine
