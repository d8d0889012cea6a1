// Frame costs of the widgets: a screen of unchanged labels (drawn from their cached
// pictures) against labels whose text changes every frame, and a 10,000-item recycling list
// scrolling through rows.
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/widgets/RecyclingList.h"
#include "platform/widgets/text/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tovrin::Engine;

namespace {
// Drawing is switched on for every frame, so a timed step includes the cost of rendering.
std::unique_ptr<EngineCore> MakeEngine() {
  EngineOptions o;
  o.drawEveryFrame = true;
  return std::make_unique<EngineCore>(o);
}

// Lays the labels out four to a row, 270 units apart across and 90 down: label 5 sits at x 270, y
// 90. The returned pointers refer to components held by the nodes, so they are good only while the
// engine lives.
std::vector<Text*> Labels(Node& root, int count) {
  std::vector<Text*> out;
  for (int i = 0; i < count; ++i) {
    Node& n = root.AddChild("Label");
    n.SetAnchors({0, 0}, {0, 0});
    n.SetPivot({0, 0});
    n.SetAnchoredPosition({static_cast<float>(i % 4) * 270, static_cast<float>(i / 4) * 90});
    n.SetSizeDelta({260, 80});
    auto& t = n.AddComponent<Text>();
    t.SetFontSize(40);
    t.SetText("Label " + std::to_string(i));
    out.push_back(&t);
  }
  return out;
}

void BM_FrameWith100UnchangedLabels(benchmark::State& state) {
  auto engine = MakeEngine();
  Labels(engine->Root(), 100);
  // One untimed frame lets the labels make their first pictures, leaving the loop to measure
  // frames that can reuse them.
  engine->Step(1.0f / 60);
  for (auto _ : state) engine->Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith100UnchangedLabels)->Unit(benchmark::kMillisecond);

void BM_FrameWith100ChangingLabels(benchmark::State& state) {
  auto engine = MakeEngine();
  auto labels = Labels(engine->Root(), 100);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The number differs each frame, so no label can reuse the picture of its previous text.
    for (Text* t : labels) t->SetText(std::to_string(frame));
    engine->Step(1.0f / 60);
  }
}
BENCHMARK(BM_FrameWith100ChangingLabels)->Unit(benchmark::kMillisecond);

// Supplies the list with row nodes and fills them. Returned rows are hidden and kept for the next
// request, so new nodes are made only when none is spare. The nodes stay children of the scene
// tree; the pool holds plain pointers to them.
class Rows : public IRecyclingRowSource, public IRecyclingDataSource {
 public:
  explicit Rows(Node& home) : home_(home) {}
  Node& GetObject(int) override {
    if (!pool_.empty()) {
      Node* n = pool_.back();
      pool_.pop_back();
      n->SetActive(true);
      return *n;
    }
    Node& n = home_.AddChild("Row");
    n.AddComponent<Image>();
    return n;
  }
  void ReturnObject(Node& row) override {
    row.SetActive(false);
    pool_.push_back(&row);
  }
  // Only the green channel changes, in ten steps: item 37 gets 0.7. The row must carry the Image
  // that GetObject adds.
  void ProvideData(Node& row, int index) override { row.GetComponent<Image>()->color.g = (index % 10) / 10.0f; }

 private:
  Node& home_;
  std::vector<Node*> pool_;
};

void BM_FrameOfAScrollingTenThousandItemList(benchmark::State& state) {
  auto engine = MakeEngine();
  Node& view = engine->Root().AddChild("List");
  view.StretchToParent();
  view.AddComponent<RectMask2D>();
  auto& list = view.AddComponent<RecyclingList>();
  list.content = &view.AddChild("Content");
  list.cellSize = {250, 120};
  list.spacing = {20, 20};
  list.rowsPerLine = 4;
  Rows rows(engine->Root().AddChild("Pool"));
  list.rowSource = &rows;
  list.dataSource = &rows;
  // Both sources are in place before the list is told its size and filled. At four to a line,
  // 10,000 items make 2500 lines, each 140 units with its spacing.
  list.SetTotalCount(10000);
  list.RefillCells(0);
  list.movementType = ScrollRect::MovementType::Unrestricted;
  for (auto _ : state) {
    // Pushes the list again whenever its speed has dropped below 100, so it keeps scrolling. At
    // 20,000 units a second a frame moves about 333 units, more than two lines, so rows are
    // recycled constantly.
    if (list.velocity().y < 100) list.SetVelocity({0, 20000});
    engine->Step(1.0f / 60);
  }
}
BENCHMARK(BM_FrameOfAScrollingTenThousandItemList)->Unit(benchmark::kMillisecond);

}  // namespace
