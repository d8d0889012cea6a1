#pragma once
// Splits a screen into a top band, a centre and a bottom band so that the centre keeps clear
// of the notch and the home indicator: the bands cover the unsafe strips plus their extra
// heights, the centre fills exactly what is left between them.
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class SafeAreaLayout : public Tovrin::Engine::Component {
 public:
  // --- set with the scene (any may be absent) ---
  Tovrin::Engine::Node* topRect = nullptr;
  Tovrin::Engine::Node* centerRect = nullptr;
  Tovrin::Engine::Node* bottomRect = nullptr;
  float heightTop = 0;  // layout units added below the unsafe top strip
  float heightBottom = 0;

  float HeightTop() const { return heightTop; }
  float HeightBottom() const { return heightBottom; }
  void SetHeightTop(float value) { heightTop = value; Apply(); }
  void SetHeightBottom(float value) { heightBottom = value; Apply(); }

  // The bands' heights in layout units (the device's pixel insets over the canvas scale).
  float TopBandHeight() const;
  float BottomBandHeight() const;
  void Apply();

 protected:
  void Awake() override { Apply(); }
};

// Sets the layout's top height by device class when it is created.
class SafeAreaTopLayoutDeviceTypeControl : public Tovrin::Engine::Component {
 public:
  SafeAreaLayout* safeAreaLayout = nullptr;
  float topHeightPhone = 0;
  float topHeightTablet = 0;

 protected:
  void Awake() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
