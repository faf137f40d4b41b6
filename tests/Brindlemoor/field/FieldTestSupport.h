#pragma once
// Helpers of the field tests: a game object whose canvas has art held in memory
// (solid ground materials and small prop images) or draws on a real device in a
// hidden window, and frames that run until the art library has built everything
// that was asked for.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "../../Quorvane.Engine/EngineTestSupport.h"
#include "../ZivurUvuvTestSupport.h"
#include "Quorvane.Engine/Platform/GameWindow.h"
#include "Quorvane.Engine/Platform/SdlGraphicsDevice.h"

namespace Brindlemoor::Testing {

using Quorvane::Engine::Color;
using Quorvane::Engine::Testing::MemoryAssetSource;
using Quorvane::Engine::Testing::SolidPng;

inline const std::vector<std::pair<std::string, Color>>& GroundColors() {
  static const std::vector<std::pair<std::string, Color>> colors{
      {"ground/grass.png", Color(60, 140, 50)},    {"ground/dirt.png", Color(150, 110, 60)},
      {"ground/ash.png", Color(90, 90, 95)},       {"ground/compacted-dirt.png", Color(120, 85, 50)},
      {"ground/gravel.png", Color(170, 170, 160)},
  };
  return colors;
}

// The ground materials and these images (solid 8 x 16 PNGs).
inline std::shared_ptr<MemoryAssetSource> FieldArt(const std::vector<std::string>& images = {}) {
  auto source = std::make_shared<MemoryAssetSource>();
  for (const auto& [path, color] : GroundColors()) source->Add(path, SolidPng(64, 64, color));
  for (const std::string& path : images) source->Add(path, SolidPng(8, 16, Color(200, 50, 50)));
  return source;
}

class FieldTest : public GameTest {
 protected:
  // The canvas goes before the window and device it draws on.
  void TearDown() override {
    if (screen && game) game->Canvas.reset();
  }

  // Opens a hidden window titled `title` and its SDL_Renderer device
  // (`screen`). Where no OpenGL renderer can be made, `screen` stays null and
  // the test is marked skipped: it returns then.
  void OpenScreen(const std::string& title) {
    Quorvane::Engine::WindowSettings settings;
    settings.Title = title;
    settings.Hidden = true;
    try {
      window = std::make_unique<Quorvane::Engine::GameWindow>(settings);
      screen =
          std::make_unique<Quorvane::Engine::SdlGraphicsDevice>(*window, false, Quorvane::Engine::SdlDeviceOptions{});
    } catch (const Quorvane::Engine::PlatformError& e) {
      GTEST_SKIP() << "no OpenGL renderer here: " << e.what();
    }
  }

  // The game object with its canvas on `screen` and this art (foreground
  // building, the canvas's own accent and ink).
  ZivurUvuv& MakeOnScreen(std::shared_ptr<const Quorvane::Engine::IAssetSource> source) {
    ZivurUvuv& g = Make({});
    g.Canvas = std::make_unique<Quorvane::Engine::PixelCanvas>(*screen, std::move(source), false);
    return g;
  }

  // The game object with its canvas on the recording device and this art (foreground building).
  ZivurUvuv& MakeWithArt(std::shared_ptr<const Quorvane::Engine::IAssetSource> source) {
    ZivurUvuv& g = Make({});
    g.Canvas = std::make_unique<Quorvane::Engine::PixelCanvas>(device, std::move(source), false);
    g.Canvas->Accent = ZivurUvuv::Accent;
    g.Canvas->Ink = ZivurUvuv::Ink;
    return g;
  }

  // Frames of `draw` until the art library is idle (at most `limit` frames).
  void DrawUntilIdle(const std::function<void()>& draw, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      game->Canvas->Begin();
      draw();
      game->Canvas->End();
      if (game->Canvas->Art->Idle()) return;
    }
    FAIL() << "the art library did not become idle";
  }

  // Frames of `draw` until the art library is idle (at most 3000), then one
  // whole frame with everything built.
  void DrawSettled(const std::function<void()>& draw) {
    DrawUntilIdle(draw, 3000);
    game->Canvas->Begin();
    draw();
    game->Canvas->End();
  }

  // The pixels of the canvas's last frame, row by row.
  std::vector<Color> Texels() const {
    std::vector<Color> texels;
    game->Canvas->Target->GetData(texels);
    return texels;
  }

  // One frame of `draw`; its records.
  std::vector<Quorvane::Engine::DrawRecord> Record(const std::function<void()>& draw) {
    game->Canvas->Begin();
    device.ClearRecords();
    draw();
    game->Canvas->Batch->End();
    std::vector<Quorvane::Engine::DrawRecord> records = device.Records;
    game->Canvas->BeginBatch(Quorvane::Engine::BlendState::AlphaBlend(), Quorvane::Engine::SamplerState::PointClamp());
    game->Canvas->End();
    return records;
  }

  std::unique_ptr<Quorvane::Engine::GameWindow> window;
  std::unique_ptr<Quorvane::Engine::SdlGraphicsDevice> screen;
};

// A troop of the lane, alive at 60 of 60, in cell `cell` of squad slot `squad`
// (a cell below 0: off the road), added to the state's troops.
inline Quorvane::Core::Ref<Quorvane::Domain::TroopState> AddTroop(
    const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state, const std::string& id, int squad, int cell,
    const char* kind = "Person", const char* job = "pikeman") {
  auto t = Quorvane::Core::Ref<Quorvane::Domain::TroopState>::New();
  t.Mut().SetId(id);
  t.Mut().Name = "Name " + id;
  t.Mut().Squad = squad;
  t.Mut().Cell = cell;
  t.Mut().Kind = kind;
  t.Mut().JobId = job;
  t.Mut().Health = 60;
  t.Mut().MaxHealth = 60;
  state.Mut().Troops.Add(t);
  return t;
}

// A field test on a company state of its own (id "c1", nothing in it yet),
// online, with a network task that never completes: an order stays pending and
// no poll starts.
class FieldCompanyTest : public FieldTest {
 protected:
  ZivurUvuv& MakeCompanyGame() {
    ZivurUvuv& g = Make({});
    state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
    state.Mut().Id = "c1";
    g.State = state;
    g.Online = true;
    g.NetworkTask = std::async(std::launch::deferred, [] {});
    return g;
  }
  Quorvane::Core::Ref<Quorvane::Domain::FacilitySite> AddSite(const std::string& id, int zone, int site,
                                                              bool damaged = false, const std::string& cause = "") {
    auto s = Quorvane::Core::Ref<Quorvane::Domain::FacilitySite>::New();
    s.Mut().FacilityId = id;
    s.Mut().Zone = zone;
    s.Mut().Site = site;
    s.Mut().Damaged = damaged;
    s.Mut().DamageCause = cause;
    state.Mut().Sites.Add(s);
    return s;
  }
  // A project at the site, in its phase with `done` work ticks of it done.
  Quorvane::Core::Ref<Quorvane::Domain::ConstructionProject> AddProject(const std::string& id, int zone, int site,
                                                                        int phase = 0, double done = 0,
                                                                        bool repair = false) {
    auto p = Quorvane::Core::Ref<Quorvane::Domain::ConstructionProject>::New();
    p.Mut().FacilityId = id;
    p.Mut().Zone = zone;
    p.Mut().Site = site;
    p.Mut().PhaseIndex = phase;
    p.Mut().CompletedPhaseTicks = done;
    p.Mut().Repair = repair;
    state.Mut().Construction.Mut().Projects.Add(p);
    return p;
  }

  Quorvane::Core::Ref<Quorvane::Domain::CompanyState> state;
};

}  // namespace Brindlemoor::Testing
