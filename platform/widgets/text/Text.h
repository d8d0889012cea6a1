#pragma once
// A label: UTF-8 text drawn with the bundled fonts, aligned in its rectangle, wrapped at the
// rectangle's width or overflowing it, tinted with the graphic colour. The rasterised picture
// is kept until the text, style, size or wrap width changes, so an unchanged label draws from
// its cached picture every frame.
#include "platform/engine/Graphic.h"
#include "platform/widgets/layout/LayoutElement.h"
#include "platform/widgets/text/FontLibrary.h"

#include <string>

namespace Tovrin::Engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic, public ILayoutElement {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);  // layout units
  bool bold() const { return bold_; }
  void SetBold(bool bold);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);  // false: one line per '\n', running past the rectangle

  float PreferredWidth() const override;
  float PreferredHeight() const override;
  // Width in layout units of the first `bytes` bytes of one line (caret placement).
  float LineWidth(std::string_view line) const;
  float LineHeight() const;
  // Local rectangle covered by the drawn text (empty before the first draw).
  Rect TextRect() const;

  // How often the text was rasterised (stays put while nothing changes).
  int RenderCount() const { return renderCount_; }

  TexturePtr MainTexture() const override { return cache_.texture; }
  void Draw(DrawContext& context) override;

 protected:
  void BuildMesh(Mesh& mesh) const override;

 private:
  struct Cache {
    TexturePtr texture;
    std::string text;
    int pixelSize = 0;
    int wrapPixels = 0;
    bool bold = false;
    LineAlign align = LineAlign::Left;
    float pixelsPerUnit = 1;
    int fontGeneration = -1;
    bool valid = false;
  };
  float PixelsPerUnit() const;
  int PixelSize() const;
  int WrapPixels() const;
  LineAlign HorizontalAlign() const;
  void EnsureRendered() const;

  std::string text_;
  float fontSize_ = 40;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  mutable Cache cache_;
  mutable int renderCount_ = 0;
};

}  // namespace Tovrin::Engine
