/*
 * Computes the road's shape and supplies the fixed tables that the field and the screens read.
 * HomeCurve feeds Bend, and Bend feeds both CampOrigin and the camera centring of the input
 * script, so a change to the curve moves the camp and the scripted view together. No function
 * depends on another having been called first, and nothing here changes after it is built. Some
 * tables belong together by position or by key, so their entries must be edited in step.
 */
#include "Brindlemoor/ZivurUvuvConstants.h"

#include <cmath>

namespace Brindlemoor {

using Quorvane::Core::Decimal;
using Quorvane::Core::OrderedMap;
using Quorvane::Core::Ref;

// d = -450 - x; 0 while d <= 0, a quadratic ramp d * 0.6 * d / 300 up to 45 at
// d = 150, then the straight line (d - 75) * 0.6 that meets it there.
float ZivurUvuvConstants::HomeCurve(float x) {
  // Distance past road position -450 towards home. For x = -500, d = 50 and the ramp gives 50 *
  // 0.6 * 50 / 300 = 5.
  float d = -450.0f - x;
  if (d <= 0) return 0;
  if (d < 150) return static_cast<float>(d * 0.6 * d / 300);
  // Both pieces also have slope 0.6 at d = 150 (x = -600), so the road has no kink there; changing
  // 150, 75, 300 or 0.6 alone breaks the join.
  return static_cast<float>((d - 75) * 0.6);
}

float ZivurUvuvConstants::Bend(float x) {
  // Phase of the S in radians, zero at x = 500, where the tilt is zero too and Bend returns 0.
  float s = (x - 500.0f) / 230.0f;
  // Larger results lie lower on the canvas. At x = -175 the home ramp adds 0, the sine about -12.3
  // and the tilt 135, together about 122.7.
  return static_cast<float>(HomeCurve(x) + (std::sin(static_cast<double>(s)) * 60 + (x - 500.0f) * -0.2));
}

const ZivurUvuvConstants::Vector2& ZivurUvuvConstants::CampOrigin() {
  // The y value comes to about 753.7. It is taken from Bend so that the camp stays at the same
  // height relative to the road if the curve changes.
  static const Vector2 origin{-175.0f, Bend(-175.0f) + 631};
  return origin;
}

const std::vector<ZivurUvuvConstants::Vector2>& ZivurUvuvConstants::SiteFeet() {
  // The index is the site number, so the order matters. The upper row stands about 80 pixels
  // further along the road than the lower one, which staggers the two.
  static const std::vector<Vector2> feet{{-640, 250},  {-330, 262},  {-20, 250}, {290, 258},
                                         {-560, -246}, {-250, -258}, {60, -248}, {372, -252}};
  return feet;
}

const std::vector<ZivurUvuvConstants::Vector2>& ZivurUvuvConstants::WorkerSpots() {
  static const std::vector<Vector2> spots{{-58, 16}, {58, 20}, {-26, 30}, {30, 34}};
  return spots;
}

const std::vector<float>& ZivurUvuvConstants::SectionOffsets() {
  // Neighbouring sections are 450 pixels apart, listed from the largest offset down; entry i
  // belongs to entry i of SectionLabels.
  static const std::vector<float> offsets{532, 82, -368};
  return offsets;
}

const std::vector<std::string>& ZivurUvuvConstants::SectionLabels() {
  static const std::vector<std::string> labels{"1", "2", "3"};
  return labels;
}

const std::vector<std::int32_t>& ZivurUvuvConstants::DefaultBuildSites() {
  // Each number is an index into SiteFeet, so none may reach that table's size. ZoneLayout gives
  // this list to the layout it builds for a zone that has none.
  static const std::vector<std::int32_t> sites{0, 1, 2, 3, 4, 5, 6, 7};
  return sites;
}

const std::vector<std::string>& ZivurUvuvConstants::ActionFrames() {
  // Steps 0 to 2 act and steps 3 to 5 rest on the same idle frame. The repeats are needed, as the
  // position in the list is the step.
  static const std::vector<std::string> frames{"action-00", "action-01", "action-02", "idle-00", "idle-00", "idle-00"};
  return frames;
}

const OrderedMap<std::string, FrameSet>& ZivurUvuvConstants::TroopFrames() {
  // Values follow FrameSet's field order, and swapped numbers would still compile. The pikeman's
  // frame is 1005 high with its ground point at (644, 826), leaving 179 stored pixels below the
  // feet, and its idle body is 610 high.
  static const OrderedMap<std::string, FrameSet> frames{
      {"pikeman", {1005, 644, 826, 610}},
      {"shield-bearer", {1006, 593, 826, 580}},
      {"archer", {1022, 562, 835, 591}},
      {"field-medic", {988, 527, 809, 636}},
      {"supply-runner", {978, 559, 813, 641}},
      {"sentinel", {964, 556, 816, 612}},
      {"rearguard", {977, 614, 807, 608}},
      {"bulwark", {982, 601, 823, 599}},
      {"bondwarden", {982, 607, 781, 705}},
      {"armor-breaker", {984, 526, 810, 601}},
      {"handler", {1030, 620, 821, 675}},
      {"crossbowman", {942, 580, 785, 627}},
      {"arbalester", {975, 575, 824, 638}},
      {"elemental-novice", {989, 562, 817, 598}},
      {"frost-adept", {995, 570, 817, 615}},
      {"conjurer", {1017, 575, 822, 623}},
      {"antidote-specialist", {977, 528, 840, 664}},
      {"trauma-specialist", {968, 575, 823, 644}},
  };
  return frames;
}

const OrderedMap<std::string, FrameSet>& ZivurUvuvConstants::EnemyFrames() {
  // Idle bodies range from 485 to 710 stored pixels, so figures need their own entry to come out
  // at the intended size.
  static const OrderedMap<std::string, FrameSet> frames{
      {"hollow-soldier", {1046, 515, 834, 592}}, {"husk-guard", {973, 472, 828, 625}},
      {"blightling", {927, 495, 822, 651}},      {"ironhide", {922, 490, 803, 675}},
      {"venom-spitter", {950, 530, 775, 485}},   {"brood-tender", {914, 491, 814, 710}},
      {"spore-caller", {975, 529, 851, 637}},    {"hollow-arbalist", {1026, 534, 844, 613}},
      {"hollow-cantor", {962, 539, 828, 669}},   {"chain-hexer", {1021, 575, 850, 640}},
  };
  return frames;
}

const OrderedMap<std::string, FrameSet>& ZivurUvuvConstants::WorkerFrames() {
  static const OrderedMap<std::string, FrameSet> frames{
      {"farmer", {910, 523, 774, 660}},
      {"lumberjack", {896, 505, 773, 648}},
      {"miner", {896, 546, 775, 683}},
      {"builder", {932, 554, 791, 678}},
  };
  return frames;
}

const std::vector<NavTab>& ZivurUvuvConstants::NavTabs() {
  // The id and the label often differ: the tab shown as FIELD has the id DEFENSE. Code that
  // selects or compares tabs needs the id.
  static const std::vector<NavTab> tabs{
      {"DEFENSE", "FIELD"}, {"COMPANY", "COMPANY"}, {"CAMP", "CAMP"}, {"CAMPAIGN", "FRONT"}, {"EXCHANGE", "MARKET"}};
  return tabs;
}

const std::vector<std::string>& ZivurUvuvConstants::DossierSections() {
  static const std::vector<std::string> sections{"PERSONNEL", "GEAR", "ABILITIES", "WORK"};
  return sections;
}

const std::vector<std::string>& ZivurUvuvConstants::DossierLabels() {
  // Matched by position with DossierSections; only the first differs, where PERSONNEL is shown as
  // PROFILE.
  static const std::vector<std::string> labels{"PROFILE", "GEAR", "ABILITIES", "WORK"};
  return labels;
}

const std::vector<FeedbackCategory>& ZivurUvuvConstants::FeedbackCategories() {
  static const std::vector<FeedbackCategory> categories{
      {"bug", "BUG", "What happened, and what did you expect? Steps to repeat it help most."},
      {"idea", "IDEA", "What would make the game better?"},
      {"balance", "BALANCE", "What feels too strong, too weak, too slow or too fast?"},
      {"other", "OTHER", "Anything on your mind about the game."}};
  return categories;
}

const std::vector<DepotResource>& ZivurUvuvConstants::DepotResources() {
  // The step is set per resource: gold moves by 100, iron by 5 and the others by 10.
  static const std::vector<DepotResource> resources{{"medical", "MEDICAL", Decimal(10)},
                                                    {"food", "FOOD", Decimal(10)},
                                                    {"gold", "GOLD", Decimal(100)},
                                                    {"timber", "TIMBER", Decimal(10)},
                                                    {"iron", "IRON", Decimal(5)}};
  return resources;
}

const std::vector<std::string>& ZivurUvuvConstants::DepotSections() {
  static const std::vector<std::string> sections{"ORDER", "GEAR", "TRANSFER", "RULES"};
  return sections;
}

const OrderedMap<std::string, std::string>& ZivurUvuvConstants::DepotSectionHelp() {
  // Keys must match the DepotSections strings exactly; a section added or renamed there needs the
  // same change here.
  static const OrderedMap<std::string, std::string> help{
      {"ORDER", "Standing stock order for this depot and automatic recall."},
      {"GEAR", "Equipment stored at this depot, and sending spare equipment from home."},
      {"TRANSFER", "Depot-to-depot transfers carried by the runner posted here."},
      {"RULES", "Company-wide caravan loading priority and the minimum stock kept at home."},
  };
  return help;
}

const std::vector<std::string>& ZivurUvuvConstants::MarketViews() {
  static const std::vector<std::string> views{"BROWSE", "SELL", "MINE", "VAULT"};
  return views;
}

const std::vector<std::string>& ZivurUvuvConstants::MarketResources() {
  // Gold is left out here, though the header strip and the depot table both list it.
  static const std::vector<std::string> resources{"food", "timber", "iron", "medical"};
  return resources;
}

const std::vector<GearCategory>& ZivurUvuvConstants::GearCategories() {
  static const std::vector<GearCategory> categories{
      {"weapons", "WEAPONS", "equipment/sword.png"},
      {"off-hand", "SHIELDS", "equipment/shield.png"},
      {"armor", "ARMOUR", "equipment/leather-armor.png"},
      {"accessory", "CHARMS", "equipment/charm.png"},
      {"tools", "TOOLS AND KITS", "equipment/logging-axe.png"},
  };
  return categories;
}

const std::vector<RosterFilter>& ZivurUvuvConstants::RosterFilters() {
  // The groups overlap by their descriptions: a wounded soldier belongs to both ARMY and HURT.
  static const std::vector<RosterFilter> filters{
      {"ALL", "ALL", "Everyone in the company"},
      {"ARMY", "ARMY", "Soldiers, soldier recruits and companions"},
      {"WORK", "WORK", "Economic specialists and recruits"},
      {"IDLE", "IDLE", "Not training, deployed, working, away or withdrawing"},
      {"HURT", "HURT", "Below full health"},
  };
  return filters;
}

const std::vector<std::string>& ZivurUvuvConstants::RosterColumns() {
  static const std::vector<std::string> columns{"ROSTER", "NAME", "JOB", "STATUS", "HEALTH"};
  return columns;
}

const std::vector<std::string>& ZivurUvuvConstants::HeaderResources() {
  static const std::vector<std::string> resources{"food", "gold", "timber", "iron", "medical"};
  return resources;
}

const Ref<Quorvane::Domain::CompanyDisplay>& ZivurUvuvConstants::EmptyDisplay() {
  // Shown returns a reference into this object, so it has to outlive the call; a Ref made afresh
  // each time would leave that reference dangling.
  static const Ref<Quorvane::Domain::CompanyDisplay> display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  return display;
}

const Ref<Quorvane::Domain::TroopDisplay>& ZivurUvuvConstants::DefaultTroopDisplay() {
  // One instance stands in for every troop without display values, and TroopShown hands out a
  // reference to it, so it must stay alive and unchanged.
  static const Ref<Quorvane::Domain::TroopDisplay> display = Ref<Quorvane::Domain::TroopDisplay>::New();
  return display;
}

}  // namespace Brindlemoor
