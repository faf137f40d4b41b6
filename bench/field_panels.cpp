// Main-thread CPU per frame of the FIELD tab with every panel open (wave bar,
// orders panel with the withdrawal doctrine and the soldier's orders, squad
// plan, defense strip with its chips, ticker, needs-attention list) beside the
// same tab with the panels closed, over the generated company cut to 60 troops
// in squad cells and 80 enemies, at zoom 1.2 with the art built:
// - FieldPanels/<open|closed>/Recording: our code alone, on the recording
//   device, with the quads per frame;
// - FieldPanels/<open|closed>/Offscreen: through SDL_Renderer's OpenGL driver
//   under SDL's offscreen video driver, with the draw calls per frame.
// The panels' cost is the difference between the open and closed figures.
#include <benchmark/benchmark.h>

#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "bench/FieldBench.h"

using namespace Quorvane::Engine;
using Brindlemoor::ZivurUvuv;

namespace {

// The lane with one troop selected; open: the roster and the orders panel too.
std::unique_ptr<ZivurUvuv> Game(GraphicsDevice& device, bool open) {
  static const auto state = FieldBench::LaneState();
  auto game = FieldBench::MakeGame(device, state, 1.2f, FieldBench::LanePoint(*state));
  if (!state->Troops.empty()) game->SelectedId = state->Troops[0]->Id().Get();
  game->Roster->RosterOpen = open;
  game->FieldView->Orders.OrdersOpen = open;
  return game;
}

// Closed: the tab without the panels over the field.
void Frame(GraphicsDevice& device, ZivurUvuv& g, bool open) { FieldBench::Frame(device, g, open); }

auto Scene(bool open) {
  return [open](GraphicsDevice& device) { return Game(device, open); };
}
auto Drawing(bool open) {
  return [open](GraphicsDevice& device, ZivurUvuv& g) { Frame(device, g, open); };
}

void Recording(benchmark::State& state, bool open) { ClientBench::Recording(state, Scene(open), Drawing(open)); }

void Offscreen(benchmark::State& state, bool open) {
  ClientBench::Offscreen(state, "field panels benchmark", Scene(open), Drawing(open));
}

}  // namespace

BENCHMARK_CAPTURE(Recording, open, true)->Name("FieldPanels/open/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recording, closed, false)->Name("FieldPanels/closed/Recording")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, open, true)->Name("FieldPanels/open/Offscreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Offscreen, closed, false)->Name("FieldPanels/closed/Offscreen")->Unit(benchmark::kMicrosecond);
