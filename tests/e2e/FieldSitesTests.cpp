// The build sites in the real program against the test server: the input
// script clicks an empty plot of the home camp, which opens the plot menu, and
// presses BUILD on its first row (the server's record holds the "build" order
// and its value); screenshots of the home camp and of a front zone with built,
// damaged and rising buildings at zoom 0.6, 1 and 1.7.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Engine::Vector2;

std::string Integer(double v) { return Quorvane::Core::FormatInteger(static_cast<std::int64_t>(std::floor(v)), "0"); }

class FieldSites : public ProgramWithServer {
 protected:
  FieldSites() : ProgramWithServer(true) {}

  // The company in `zone` with these facilities on the zone's sites (an empty
  // id leaves the site empty), a ruin, a project, farmers at work and an idle
  // builder wearing his tools, with enough in the depot to build.
  void Camp(int zone, const std::vector<std::string>& facilities) {
    auto& s = company.State.Mut();
    s.Zone = zone;
    s.Phase = "Preparation";
    s.Sites = Quorvane::Core::List<Ref<Quorvane::Domain::FacilitySite>>::New();
    s.Construction.Mut().Projects.Clear();
    auto add = [&](const std::string& id, int z, int site, bool damaged) {
      auto record = Ref<Quorvane::Domain::FacilitySite>::New();
      record.Mut().FacilityId = id;
      record.Mut().Zone = z;
      record.Mut().Site = site;
      record.Mut().Damaged = damaged;
      record.Mut().DamageCause = "Overrun";
      s.Sites.Add(record);
    };
    if (zone != 0) {
      add("depot", 0, 0, false);
      add("food-plot", 0, 1, false);
    }
    for (std::size_t site = 0; site < facilities.size(); ++site) {
      if (!facilities[site].empty()) add(facilities[site], zone, static_cast<int>(site), false);
    }
    add("medical-workshop", zone, 6, true);
    auto project = Ref<Quorvane::Domain::ConstructionProject>::New();
    project.Mut().FacilityId = "workshop";
    project.Mut().Zone = zone;
    project.Mut().Site = 5;
    project.Mut().PhaseIndex = 1;
    project.Mut().CompletedPhaseTicks = 450;
    s.Construction.Mut().Projects.Add(project);
    s.Depot.Set("timber", Quorvane::Core::Decimal(500));
    s.Depot.Set("iron", Quorvane::Core::Decimal(500));
    s.Depot.Set("gold", Quorvane::Core::Decimal(500));
    int farmers = 0;
    for (const auto& t : s.Troops) {
      auto& troop = t.Mut();
      if (troop.Kind != "Person" || !(troop.Health > 0)) continue;
      if (!builder) {
        builder = t;
        continue;
      }
      if (farmers < 6) {
        troop.Cell = -1;
        troop.TourUntilTick = 0;
        troop.Assignment = farmers % 2 == 0 ? "food" : "timber";
        ++farmers;
      }
    }
    auto& b = builder.Mut();
    b.JobId = "builder";
    b.Assignment = "idle";
    b.Cell = -1;
    b.March = nullptr;
    b.Withdrawal = nullptr;
    b.TrainingJobId = nullptr;
    b.TourUntilTick = 0;
    b.Progression.Mut().Course = nullptr;
    auto tools = Ref<Quorvane::Domain::EquipmentItem>::New();
    tools.Mut().Id = "e2e-builders-tools";
    tools.Mut().TemplateId = "builders-tools";
    tools.Mut().OwnerId = s.Id;
    tools.Mut().SetLocation("Troop");
    tools.Mut().SetTroopId(b.Id());
    tools.Mut().Slot = "main-hand";
    s.Equipment.Mut().Items.Add(tools);
    s.Equipment.Mut().Deliveries.Clear();
    for (const auto& p : s.Construction->Projects)
      if (p->BuilderId == b.Id()) p.Mut().BuilderId = "";
  }

  Ref<Quorvane::Domain::TroopState> builder;
};

TEST_F(FieldSites, OpenAnEmptyPlotsMenuAndBuild) {
  Camp(0, {"depot", "training-area", "food-plot", "", "iron-worksite"});

  // The camera looks at road position 10 at zoom 1, so that home site 3's plot
  // centre (30 plane pixels above its foot) lies at x 400 and its menu opens
  // left of the needs-attention list.
  const Vector2 foot = ZivurUvuv::SiteFeet()[3];
  const float lookX = 10;
  const float lookY = foot.Y + 466 - 30;
  const Vector2 plot{400, 538 + ZivurUvuv::Bend(foot.X) - ZivurUvuv::Bend(lookX)};
  const Vector2 anchor{plot.X + 132, plot.Y};
  const auto menu = PlotMenuScreen::Placement(anchor, 6);
  const int buildX = menu.X + 308 + 48;
  const int buildY = menu.Y + 84 + 2 + 18;  // the first row: the food plot
  const fs::path open = dir / "plot-menu.png";
  const fs::path shots[] = {dir / "home-0.6.png", dir / "home-1.0.png", dir / "home-1.7.png"};
  const std::string script = "zoom:1;center:" + Integer(lookX) + "," + Integer(lookY) + ";click:" + Integer(plot.X) +
                             "," + Integer(plot.Y - 120) + ";shot:" + open.string() + ";click:" + Integer(buildX) +
                             "," + Integer(buildY - 120) + ";zoom:0.6;shot:" + shots[0].string() +
                             ";zoom:1;center:" + Integer(lookX) + "," + Integer(lookY) + ";shot:" + shots[1].string() +
                             ";zoom:1.7;shot:" + shots[2].string() + ";exit";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--input-script", script});
  const int code = program.WaitExit(120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err() << program.Out();

  const auto orders = server.Requests("POST", "/commands");
  ASSERT_EQ(orders.size(), 1u) << "the plot's click opens the menu and sends nothing";
  const auto order = ClientJson::Default().GameCommand().Read(orders[0].Body);
  ASSERT_TRUE(order) << orders[0].Body;
  EXPECT_EQ(order->Type, "build");
  EXPECT_EQ(order->TargetId, builder->Id());
  EXPECT_EQ(order->Value, "food-plot:0:3");
  for (const fs::path& shot : {open, shots[0], shots[1], shots[2]}) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    EXPECT_EQ(DecodePngFile(shot).Width, 1360);
  }
  if (const char* keep = std::getenv("QUORVANE_KEEP_SHOTS")) {
    for (const fs::path& shot : {open, shots[0], shots[1], shots[2]}) {
      fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
    }
  }
}

TEST_F(FieldSites, AFrontZoneWithSitesAtThreeZooms) {
  Camp(2, {"forward-depot", "", "food-plot", "timber-worksite", "recovery-tent"});
  const fs::path shots[] = {dir / "front-0.6.png", dir / "front-1.0.png", dir / "front-1.7.png"};
  const std::string script = "zoom:0.6;center:-150,620;shot:" + shots[0].string() +
                             ";zoom:1;center:-150,620;shot:" + shots[1].string() +
                             ";zoom:1.7;center:-330,700;shot:" + shots[2].string() + ";exit";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--input-script", script});
  const int code = program.WaitExit(120);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err() << program.Out();
  EXPECT_TRUE(server.Requests("POST", "/commands").empty());
  for (const fs::path& shot : shots) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    EXPECT_EQ(DecodePngFile(shot).Width, 1360);
  }
  if (const char* keep = std::getenv("QUORVANE_KEEP_SHOTS")) {
    for (const fs::path& shot : shots) {
      fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
