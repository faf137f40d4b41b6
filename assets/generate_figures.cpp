// Writes the SVG source of one figure image: an animation frame of a soldier,
// enemy or worker ("troops-animated/<art>/<facing>/<frame>.svg"), a troop's
// static sprite ("troops/<job>.svg"), an effect or the wordmark. The
// build renders each with rsvg-convert, one process per image, so the renders
// run in parallel.
//
// Figures are built from one rig: a side-view body whose feet stand on the
// ground point and whose idle pose is exactly one body height tall (head or
// headgear included; weapons stay inside that height). Every frame of a figure
// shares one square canvas of its frame set's height, drawn in the frame set's
// units, so the anchor and idle body of the table hold in every frame whatever
// height the image is stored at.
//
// Usage:
//   generate_figures frame <art> <facing> <frame> <output.svg>
//   generate_figures sprite <job> <output.svg>
//   generate_figures arrow|bolt|heal|melee-impact <output.svg>
//   generate_figures wordmark <output.svg>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- palette

const char* const Outline = "#1d1916";
// Written as #rrggbb, the form that Shade can take apart; it hands back a colour in another form
// unchanged.
const char* const Skin = "#e2b58c";
const char* const SkinDark = "#b98560";
const char* const Steel = "#b7c0c8";
const char* const SteelDark = "#78838d";
const char* const Wood = "#9a6a3c";
const char* const WoodDark = "#654226";
const char* const Leather = "#7d5332";
const char* const Boot = "#3b2e26";
const char* const Bone = "#e6dfc8";
const char* const BoneDark = "#a9a08a";
const char* const White = "#f1ece0";
const char* const Red = "#c8363a";
const char* const Gold = "#e2bd58";
const char* const Straw = "#e4cd74";

// Limb and Bent show this full width on each side. Poly, Circle and Ellipse centre their stroke on
// the edge, so there half of it, 0.0125, lies outside the shape; the heights of soles and heads
// reckon with that half. For a pikeman, whose idle body is 610 units, the width is about 15 units.
constexpr double OutlineWidth = 0.025;  // in body heights

// ---------------------------------------------------------------- frame table

struct FrameSet {
  // The canvas is a square of CanvasHeight. The anchor is the ground point between the feet,
  // measured from the top left with y down, and IdleBody is the number of units in one body
  // height. A pikeman's idle head thus ends at 826 - 610 = 216 from the top.
  int CanvasHeight, AnchorX, AnchorY, IdleBody;
};

// The client's frame table (its rows must agree: the art tests compare them).
const std::map<std::string, FrameSet>& Frames() {
  // Static, so that each call returns the same map: main compares an iterator from one call with
  // the end() of another. An art needs a row here and an entry of the same id in Looks before its
  // frames can be drawn.
  static const std::map<std::string, FrameSet> frames{
      {"pikeman", {1005, 644, 826, 610}},
      {"shield-bearer", {1006, 593, 826, 580}},
      {"archer", {1022, 562, 835, 591}},
      {"field-medic", {988, 527, 809, 636}},
      {"supply-runner", {978, 559, 813, 641}},
      {"hollow-soldier", {1046, 515, 834, 592}},
      {"husk-guard", {973, 472, 828, 625}},
      {"blightling", {927, 495, 822, 651}},
      {"ironhide", {922, 490, 803, 675}},
      {"venom-spitter", {950, 530, 775, 485}},
      {"brood-tender", {914, 491, 814, 710}},
      {"spore-caller", {975, 529, 851, 637}},
      {"hollow-arbalist", {1026, 534, 844, 613}},
      {"hollow-cantor", {962, 539, 828, 669}},
      {"chain-hexer", {1021, 575, 850, 640}},
      {"farmer", {910, 523, 774, 660}},
      {"lumberjack", {896, 505, 773, 648}},
      {"miner", {896, 546, 775, 683}},
      {"builder", {932, 554, 791, 678}},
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

// ---------------------------------------------------------------- geometry

struct P {
  double u = 0, v = 0;  // forward and up, in body heights from the ground point
};
P operator+(P a, P b) { return {a.u + b.u, a.v + b.v}; }
P operator-(P a, P b) { return {a.u - b.u, a.v - b.v}; }
P operator*(P a, double k) { return {a.u * k, a.v * k}; }
double Length(P a) { return std::hypot(a.u, a.v); }
// 0 degrees points forward and 90 up, turning counter-clockwise while v points up. A negative
// length goes the opposite way, which the drawn bow string and the butts of weapons use.
P Polar(double degrees, double length) {
  const double r = degrees * std::numbers::pi / 180;
  return {std::cos(r) * length, std::sin(r) * length};
}

// The middle joint of a two-part limb from a to b with parts of length l;
// bend +1 puts it ahead of the line (knees), -1 behind (elbows).
P Joint(P a, P b, double l, double bend) {
  const P d = b - a;
  // The floor keeps a hand or foot that coincides with its root out of a division by zero.
  const double dist = std::max(1e-6, Length(d));
  // A target out of reach does not stretch the first part: the joint then lies on the line, l from
  // a, and the second part is drawn as long as it must be to meet b.
  const double reach = std::min(dist, 2 * l - 1e-6);
  const P mid = a + d * (reach / dist * 0.5);
  // Half the reach and the side offset form a right triangle with hypotenuse l. The resting front
  // leg has l = 0.2 and a reach of 0.363, so the knee stands sqrt(0.04 - 0.033) = 0.084 off the
  // line.
  const double side = std::sqrt(std::max(0.0, l * l - reach * reach / 4));
  P normal{d.v / dist, -d.u / dist};  // the line turned clockwise
  // Turns the normal to the side that bend asks for. A level limb has normal.u = 0 and is not
  // turned, so for a limb pointing straight forward the joint hangs below the line.
  if (normal.u * bend < 0) normal = normal * -1;
  return mid + normal * side;
}

// ---------------------------------------------------------------- SVG writer

// Figures are drawn with v pointing up (the frame's transform flips it), so an
// arc from left to right with sweep flag 0 bulges upwards.
class Svg {
 public:
  // The elements in drawing order; SVG paints later ones over earlier ones, so the order of the
  // calls decides what covers what. It is public because MissileDocument writes its own opening
  // and closing tags into it.
  std::ostringstream out;

  // Fixed notation with at most four decimals: 0.4300 becomes 0.43 and 2.0000 becomes 2. The dot
  // stops the loop, so the zeros of 100.0000 before it survive. Tiny leftovers of sines and
  // cosines round to zero, and a "-0" loses its sign.
  static std::string N(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", x);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
  }
  static std::string Pt(P p) { return N(p.u) + "," + N(p.v); }

  // A capsule: an outline stroke under a colour stroke, both with round caps.
  void Limb(P a, P b, double width, const std::string& colour) {
    for (int pass = 0; pass < 2; ++pass) {
      out << "<line x1='" << N(a.u) << "' y1='" << N(a.v) << "' x2='" << N(b.u) << "' y2='" << N(b.v) << "' stroke='"
          << (pass == 0 ? std::string(Outline) : colour) << "' stroke-width='"
          << N(pass == 0 ? width + 2 * OutlineWidth : width) << "' stroke-linecap='round'/>";
    }
  }
  void Bent(P a, P j, P b, double width, const std::string& colour) {
    // The outline of the whole limb is painted before its colour. Drawn as two separate limbs, the
    // second part's outline would leave a dark line across the knee or elbow.
    for (int pass = 0; pass < 2; ++pass) {
      out << "<polyline points='" << Pt(a) << " " << Pt(j) << " " << Pt(b) << "' fill='none' stroke='"
          << (pass == 0 ? std::string(Outline) : colour) << "' stroke-width='"
          << N(pass == 0 ? width + 2 * OutlineWidth : width) << "' stroke-linecap='round' stroke-linejoin='round'/>";
    }
  }
  void Poly(const std::vector<P>& points, const std::string& colour, bool outline = true) {
    out << "<polygon points='";
    for (const P& p : points) out << Pt(p) << " ";
    out << "' fill='" << colour << "'" << Stroke(outline) << "/>";
  }
  // The colour goes into the fill attribute as it stands. Glow and HealDocument rely on this:
  // their text closes the quote and opens a fill-opacity attribute, whose closing quote is the one
  // written here.
  void Circle(P c, double r, const std::string& colour, bool outline = true) {
    out << "<circle cx='" << N(c.u) << "' cy='" << N(c.v) << "' r='" << N(r) << "' fill='" << colour << "'"
        << Stroke(outline) << "/>";
  }
  // With v pointing up, a positive angle turns the ellipse the same way as Polar, so the links of
  // a chain can use one angle for both their position and their tilt.
  void Ellipse(P c, double rx, double ry, double degrees, const std::string& colour, bool outline = true) {
    out << "<ellipse cx='" << N(c.u) << "' cy='" << N(c.v) << "' rx='" << N(rx) << "' ry='" << N(ry)
        << "' transform='rotate(" << N(degrees) << " " << Pt(c) << ")' fill='" << colour << "'" << Stroke(outline)
        << "/>";
  }
  void Path(const std::string& d, const std::string& fill, const std::string& stroke, double width) {
    out << "<path d='" << d << "' fill='" << fill << "' stroke='" << stroke << "' stroke-width='" << N(width)
        << "' stroke-linecap='round' stroke-linejoin='round'/>";
  }
  // A box of width w along the axis from a to b.
  void Bar(P a, P b, double w, const std::string& colour) {
    const P d = b - a;
    const double l = std::max(1e-6, Length(d));
    // Half the width, at right angles to the axis. If both ends coincide, the floor on l avoids a
    // division by zero and the box shrinks to a point.
    const P n{-d.v / l * w / 2, d.u / l * w / 2};
    Poly({a + n, b + n, b - n, a - n}, colour);
  }

 private:
  // Attributes for the end of an element, beginning with a space because they follow the fill
  // attribute directly.
  static std::string Stroke(bool outline) {
    if (!outline) return " stroke='none'";
    return " stroke='" + std::string(Outline) + "' stroke-width='" + N(OutlineWidth) + "' stroke-linejoin='round'";
  }
};

// ---------------------------------------------------------------- the rig

enum class Head { Bare, Hair, Helmet, Kettle, Hood, Straw, Cap, Lamp, Coif, Skull, Horns, Mushroom, Spikes, Crest };
// GearDraw draws nothing for None and Claws: the claws belong to the front hand, and Arm draws
// them with it.
enum class Gear {
  None,
  Sword,
  Pike,
  Spear,
  Bow,
  Crossbow,
  Arbalest,
  Staff,
  Hoe,
  Axe,
  Pick,
  Hammer,
  Maul,
  Tongs,
  Wrench,
  Chain,
  Claws,
  Bundle,
  Bandage,
  Vial
};
// Pavise is the shield carried on the back. BackDraw draws it, while ShieldDraw and the ordering
// in Draw treat it as no shield in the hand.
enum class Shield { None, Round, Kite, Tower, Pavise, Square };
enum class Back { None, Frame, Satchel, Quiver, Sac, Cloak, Spores };
// Picks the resting grip and the three action poses in FramePose. It is independent of the gear,
// so one motion serves several tools: Chop moves an axe, a hammer, tongs or a wrench.
enum class Style { Swing, Thrust, Shoot, Cast, Tend, Toss, Chop, Dig, Hoe };

// What stays the same through a figure's frames; Pose holds what changes. cloth, trim and legs
// have no default colour, so a look has to set them. glowColour is used for more than the glow: it
// also fills a staff's head, a vial and the weight of a chain.
struct Look {
  std::string cloth, trim, legs, skin = Skin, headColour = SteelDark;
  Head head = Head::Hair;
  Gear gear = Gear::None;
  Shield shield = Shield::None;
  std::string shieldColour = Steel;
  Back back = Back::None;
  std::string backColour = Leather;
  Style style = Style::Swing;
  bool robe = false, apron = false, cross = false, glow = false;
  bool crystal = false;  // a staff's head: a long crystal rather than an orb
  std::string glowColour = "#9fe8ff";
  double bulk = 1;    // torso width factor
  double hunch = 0;   // forward lean of the torso, degrees
  bool bony = false;  // thin limbs in the skin colour
};

// Pose of one frame: the hands and feet, the lean, the weapon angle.
struct Pose {
  // A lower hip takes the torso, head and belt down with it, while the feet and hands stay where
  // the pose puts them. Hands and feet are given from the ground point, not from the shoulder or
  // the hip.
  double hip = 0.43;  // hip height
  P frontFoot{0.07, 0}, backFoot{-0.07, 0};
  P frontHand{0.16, 0.5}, backHand{-0.02, 0.47};
  double lean = 0;        // torso lean forward, degrees
  // Turns the gear about the front hand: 0 points straight ahead, 90 straight up. Bundles and
  // vials ignore it and stay upright.
  double gearAngle = 70;  // weapon axis, degrees from forward
  double glow = 0;        // a casting or healing glow, 0..1
  bool drawn = false;     // bow string pulled
};

// Joins one look and one pose into drawing elements. The pose has to be filled in before Draw, and
// Draw is meant for one call: svg keeps what it holds, so a second call would add the body again.
struct Figure {
  Look look;
  Pose pose;
  Svg svg;

  // The standing hip height, against which HeadCentre measures how far a pose has sunk. Shoulder -
  // Hip = 0.285 is the length of the torso, which stays the same when the figure leans.
  static constexpr double Hip = 0.43;
  static constexpr double Shoulder = 0.715;
  static constexpr double HeadRadius = 0.112;

  // How far the head's top (headgear and outline included) rises above the
  // head circle, measured from the renders: the head is placed so that this top
  // is the idle body's top.
  double HeadExtra() const {
    // Changing the shape of a headgear means changing its value here too, or the idle figure is no
    // longer one body height tall. A bare head's centre stands at 1 - 0.014 - 0.112 = 0.874, one
    // with a kettle hat at 0.838.
    switch (look.head) {
      case Head::Kettle:
        return 0.05;
      case Head::Hood:
        return 0.035;
      case Head::Straw:
        return 0.025;
      case Head::Lamp:
        return 0.032;
      case Head::Mushroom:
        return 0.107;
      case Head::Horns:
        return 0.06;
      case Head::Spikes:
        return 0.061;
      case Head::Crest:
        return 0.057;
      case Head::Helmet:
        return 0.02;
      case Head::Coif:
        return 0.016;
      case Head::Cap:
        return 0.026;
      default:
        return 0.014;
    }
  }

  P HipPoint() const { return {0, pose.hip}; }
  // Leaning takes degrees off the upright 90, so the shoulder swings forward and down about the
  // hip. A hunch of 24 gives Polar(66, 0.285) = (0.116, 0.260), which puts the shoulder at height
  // 0.69 instead of 0.715.
  P ShoulderPoint() const { return HipPoint() + Polar(90 - pose.lean - look.hunch, Shoulder - Hip); }
  // The height comes from the body's full height, not from the shoulder, so a lean or a hunch
  // moves the head forward without lowering it; just a sunken hip does that, by 0.015 in the
  // stepping frames of the walk. Dividing by 360 rather than 180 gives half the lean, so the neck
  // bends back part of the way. With a hunch of 24 and spikes the centre is at u = 0.116 + 0.03 +
  // 0.029 = 0.175.
  P HeadCentre() const {
    const double top = 1 - HeadExtra() - HeadRadius;
    const P s = ShoulderPoint();
    return {s.u + 0.03 + (top - s.v) * std::tan((pose.lean + look.hunch) * std::numbers::pi / 360),
            top - (Hip - pose.hip)};
  }

  // The far leg starts slightly further back and takes a darker shade, which keeps the two apart
  // where they cross. Thigh and shin are 0.2 each, and the knee bends forward.
  void Leg(P foot, bool front) {
    const std::string colour = front ? look.legs : Shade(look.legs);
    const P hip = HipPoint() + P{front ? 0.015 : -0.015, 0};
    const double w = look.bony ? 0.06 : 0.092;
    // The leg's round cap (its outline included) ends on the sole, not below it.
    const P ankle = foot + P{0, w / 2 + OutlineWidth};
    const P knee = Joint(hip, ankle, 0.2, +1);
    svg.Bent(hip, knee, ankle, w, colour);
    // The boot: a flat sole along the ground, toe forward; its outline ends on the ground.
    const std::string boot = look.bony ? (front ? look.skin : Shade(look.skin)) : Boot;
    // Half an outline above the foot's height, since the boot's stroke reaches that far below its
    // edge. A foot lifted in the walk takes the whole boot up with it.
    const double sole = foot.v + OutlineWidth / 2, top = ankle.v + 0.02;
    svg.Poly({{foot.u - 0.04, sole},
              {foot.u + 0.08, sole},
              {foot.u + 0.075, sole + 0.045},
              {foot.u + 0.015, top},
              {foot.u - 0.04, top}},
             boot);
  }

  // Upper arm and forearm are 0.155 each, so a hand within 0.31 of the shoulder is reached with a
  // bent elbow, which points backwards. Sleeves of the far arm are darkened; bony arms have the
  // plain skin colour on both sides.
  void Arm(P hand, bool front) {
    const P shoulder = ShoulderPoint() + P{front ? 0.02 : -0.02, -0.02};
    const P elbow = Joint(shoulder, hand, 0.155, -1);
    const std::string sleeve = front ? look.cloth : Shade(look.cloth);
    svg.Bent(shoulder, elbow, hand, look.bony ? 0.055 : 0.078, look.bony ? look.skin : sleeve);
    if (look.gear == Gear::Claws && front) {
      // Three claws, 22 degrees apart, about a direction a quarter turn below the gear angle. The
      // resting angle of 20 gives -92, -70 and -48 degrees, so they hang from the hand. The hand's
      // circle follows and covers their roots.
      for (int i = -1; i <= 1; ++i) svg.Limb(hand, hand + Polar(pose.gearAngle - 90 + i * 22, 0.07), 0.014, Bone);
    }
    svg.Circle(hand, 0.032, look.skin);
  }

  void Torso() {
    const P hip = HipPoint();
    const P sh = ShoulderPoint();
    const double w = 0.12 * look.bulk;
    const P axis = sh - hip;
    const double l = Length(axis);
    // The torso's axis turned clockwise. Offsets along it lean with the body, while those given as
    // plain P values below stay level or upright.
    const P n{axis.v / l, -axis.u / l};  // towards the front at the hip
    if (look.robe) {
      // The hem is set from the ground point and not from the hip, so it stays 0.06 above the
      // ground and in place when the wearer leans or sinks.
      const P hem = P{0, 0.06};
      svg.Poly({sh + n * (w * 0.9), hip + n * (w * 1.1), hem + P{0.17, 0}, hem + P{-0.16, 0}, hip - n * (w * 1.1),
                sh - n * (w * 0.9)},
               look.cloth);
      svg.Limb(hem + P{-0.14, 0.015}, hem + P{0.15, 0.015}, 0.02, look.trim);
    } else {
      svg.Poly({sh + n * w, hip + n * (w * 0.92), hip + n * (w * 0.95) + P{0, -0.06},
                hip - n * (w * 0.95) + P{0, -0.06}, hip - n * (w * 0.92), sh - n * w},
               look.cloth);
    }
    if (look.apron) {
      // Covers the front half of the body: two corners lie just ahead of its middle line, the
      // other two at the front edge. It ends 0.12 below the hip.
      svg.Poly({sh + n * (w * 0.95) + P{0, -0.05}, hip + n * (w * 1.05) + P{0, -0.12}, hip + P{0.01, -0.12},
                sh + P{0.01, -0.05}},
               Leather);
    }
    if (look.cross) {
      // Six tenths of the way from hip to shoulder and a little towards the front, so it moves
      // with a lean. Its arms themselves stay upright and level.
      const P c = hip + axis * 0.6 + n * (w * 0.35);
      svg.Bar(c + P{0, -0.045}, c + P{0, 0.045}, 0.03, look.trim);
      svg.Bar(c + P{-0.045, 0}, c + P{0.045, 0}, 0.03, look.trim);
    }
  }

  // The tunic's skirt over both thighs, and the belt: more of the job's colour
  // where a small figure has little else.
  void Skirt() {
    // A robe already reaches down to its hem, and bony figures show their thin legs.
    if (look.robe || look.bony) return;
    const P hip = HipPoint();
    const double w = 0.12 * look.bulk;
    const double lean = (pose.lean + look.hunch) * std::numbers::pi / 180;
    // The same front direction as in Torso, here from the angle. The belt and the skirt's upper
    // edge tilt with the lean, while the hem lies level, 0.14 below the hip and a quarter wider
    // than the waist on each side. Draw calls this after the front leg, so that the cloth covers
    // both thighs.
    const P n{std::cos(lean), -std::sin(lean)};
    const P hem = hip + P{0, -0.14};
    svg.Poly({hip + n * w + P{0, 0.03}, hem + P{w * 1.25, 0}, hem + P{-w * 1.25, 0}, hip - n * w + P{0, 0.03}},
             look.cloth);
    svg.Bar(hip - n * (w * 0.98) + P{0, 0.02}, hip + n * (w * 0.98) + P{0, 0.02}, 0.035, look.trim);
  }

  // Works in two stages. A skull and a mushroom replace the whole head and return early; the
  // others share a skin-coloured circle with an eye, over which the second switch lays hair or
  // headgear. A bare head gets nothing more. The neck comes first, so that the head covers its
  // upper end.
  void HeadDraw() {
    const P c = HeadCentre();
    const double r = HeadRadius;
    // Neck.
    svg.Limb(ShoulderPoint(), c + P{-0.01, -0.06}, 0.06, look.bony ? look.skin : SkinDark);
    switch (look.head) {
      case Head::Skull:
        svg.Circle(c, r, Bone);
        svg.Circle(c + P{0.045, 0.01}, 0.026, Outline, false);
        svg.Bar(c + P{0.02, -0.06}, c + P{0.085, -0.06}, 0.03, BoneDark);
        return;
      case Head::Mushroom:
        svg.Circle(c, r * 0.85, look.skin);
        svg.Path("M" + Svg::Pt(c + P{-0.19, 0.03}) + " Q" + Svg::Pt(c + P{-0.17, 0.2}) + " " + Svg::Pt(c + P{0, 0.2}) +
                     " Q" + Svg::Pt(c + P{0.17, 0.2}) + " " + Svg::Pt(c + P{0.19, 0.03}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        // The outer spots sit lower to follow the curve of the cap: 0.07 above the head's centre
        // at the sides, 0.1 in the middle.
        for (double x : {-0.1, 0.0, 0.1}) svg.Circle(c + P{x, 0.1 - std::abs(x) * 0.3}, 0.022, White, false);
        svg.Circle(c + P{0.05, -0.01}, 0.02, "#fff36b", false);
        return;
      default:
        break;
    }
    svg.Circle(c, r, look.skin);
    // Eye, on the side the figure faces.
    svg.Circle(c + P{0.058, -0.012}, 0.016, Outline, false);
    switch (look.head) {
      case Head::Hair:
        svg.Path("M" + Svg::Pt(c + P{-r, 0}) + " A" + Svg::N(r) + " " + Svg::N(r) + " 0 0 0 " +
                     Svg::Pt(c + P{r * 0.8, r * 0.55}) + " L" + Svg::Pt(c + P{-0.02, 0.03}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        break;
      case Head::Helmet:
      case Head::Coif:
        // The horizontal radius 0.124 is just over half the chord of 0.244, so the arc is a little
        // less than half an ellipse. Its top comes to about 0.112 above the centre, level with the
        // head's circle, and the outline rises above that.
        svg.Path("M" + Svg::Pt(c + P{-r - 0.01, -0.01}) + " A" + Svg::N(r + 0.012) + " " + Svg::N(r + 0.03) +
                     " 0 0 0 " + Svg::Pt(c + P{r + 0.01, 0.0}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        if (look.head == Head::Helmet) svg.Bar(c + P{0.05, 0.0}, c + P{0.05, -0.06}, 0.02, look.headColour);
        break;
      case Head::Crest:
        svg.Path("M" + Svg::Pt(c + P{-r - 0.01, -0.01}) + " A" + Svg::N(r + 0.012) + " " + Svg::N(r + 0.03) +
                     " 0 0 0 " + Svg::Pt(c + P{r + 0.01, 0.0}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        svg.Path("M" + Svg::Pt(c + P{-0.08, 0.07}) + " Q" + Svg::Pt(c + P{-0.02, r + 0.07}) + " " +
                     Svg::Pt(c + P{0.06, r + 0.035}) + " L" + Svg::Pt(c + P{0.02, 0.1}) + " Z",
                 look.trim, Outline, OutlineWidth);
        break;
      case Head::Kettle:
        // A half circle of radius 0.08 standing 0.07 above the head's centre: its top is at 0.15,
        // or 0.1625 with half the outline. That is the head's radius of 0.112 plus the 0.05 that
        // HeadExtra gives for this hat.
        svg.Path("M" + Svg::Pt(c + P{-0.08, 0.07}) + " A0.08 0.08 0 0 0 " + Svg::Pt(c + P{0.08, 0.07}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        svg.Bar(c + P{-0.16, 0.07}, c + P{0.16, 0.07}, 0.032, look.headColour);
        break;
      case Head::Straw:
        svg.Path("M" + Svg::Pt(c + P{-0.07, 0.07}) + " A0.075 0.085 0 0 0 " + Svg::Pt(c + P{0.07, 0.07}) + " Z", Straw,
                 Outline, OutlineWidth);
        svg.Bar(c + P{-0.18, 0.065}, c + P{0.18, 0.065}, 0.03, Straw);
        break;
      case Head::Cap:
        svg.Path("M" + Svg::Pt(c + P{-r, 0.045}) + " A" + Svg::N(r) + " " + Svg::N(r * 0.72) + " 0 0 0 " +
                     Svg::Pt(c + P{r, 0.045}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        svg.Bar(c + P{0.04, 0.05}, c + P{0.16, 0.04}, 0.025, look.headColour);
        break;
      case Head::Lamp:
        svg.Path("M" + Svg::Pt(c + P{-r - 0.01, 0.0}) + " A" + Svg::N(r + 0.01) + " " + Svg::N(r + 0.02) + " 0 0 0 " +
                     Svg::Pt(c + P{r + 0.01, 0.0}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        svg.Circle(c + P{0.07, 0.07}, 0.03, "#fff2a0");
        break;
      case Head::Hood:
        svg.Path("M" + Svg::Pt(c + P{0.07, -0.07}) + " Q" + Svg::Pt(c + P{0.12, 0.08}) + " " +
                     Svg::Pt(c + P{0.0, r + 0.02}) + " L" + Svg::Pt(c + P{-0.17, 0.04}) + " Q" +
                     Svg::Pt(c + P{-0.12, -0.06}) + " " + Svg::Pt(c + P{-0.06, -0.09}) + " L" +
                     Svg::Pt(c + P{0.0, -0.02}) + " Q" + Svg::Pt(c + P{0.06, 0.05}) + " " +
                     Svg::Pt(c + P{0.07, -0.07}) + " Z",
                 look.headColour, Outline, OutlineWidth);
        break;
      case Head::Horns:
        // Mirrors the horn's position and its curve for the second one; the base keeps its width
        // of 0.04 on both sides.
        for (int side : {-1, 1}) {
          const P base = c + P{side * 0.05, 0.06};
          svg.Path("M" + Svg::Pt(base + P{-0.02, 0}) + " Q" + Svg::Pt(base + P{side * 0.07, 0.03}) + " " +
                       Svg::Pt(base + P{side * 0.06, 0.09 + 0.005}) + " Q" + Svg::Pt(base + P{side * 0.03, 0.03}) +
                       " " + Svg::Pt(base + P{0.02, 0}) + " Z",
                   look.headColour, Outline, OutlineWidth);
        }
        break;
      case Head::Spikes:
        // Five spikes at 154, 122, 90, 58 and 26 degrees round the head. Polar(-i * 32) runs at
        // right angles to each spike and spreads its base; the base sits at 0.9 of the radius,
        // inside the head's edge, so that no gap shows beneath it.
        for (int i = -2; i <= 2; ++i) {
          const P base = c + Polar(90 - i * 32, r * 0.9);
          svg.Poly(
              {base + Polar(-i * 32, 0.028), base + Polar(90 - i * 32, 0.05 + 0.005), base - Polar(-i * 32, 0.028)},
              look.headColour);
        }
        break;
      default:
        break;
    }
  }

  // The held gear, from the front hand along the gear angle.
  void GearDraw() {
    const P h = pose.frontHand;
    const double a = pose.gearAngle;
    // A point on the gear's axis: 0 is the hand, positive values lie towards the tip and negative
    // ones behind the grip. Together with offsets at a + 90 and a - 90 it makes a tool turn as a
    // whole with the gear angle.
    auto along = [&](double l) { return h + Polar(a, l); };
    switch (look.gear) {
      case Gear::Sword:
        svg.Bar(along(-0.05), along(0.02), 0.028, Leather);
        svg.Bar(along(0.02) + Polar(a + 90, 0.045), along(0.02) - Polar(a + 90, 0.045), 0.022, Gold);
        svg.Poly({along(0.03) + Polar(a + 90, 0.018), along(0.27) + Polar(a + 90, 0.012), along(0.3),
                  along(0.27) - Polar(a + 90, 0.012), along(0.03) - Polar(a + 90, 0.018)},
                 Steel);
        break;
      case Gear::Pike:
      case Gear::Spear: {
        // The point lies 0.08 beyond the shaft's end. A pike at the resting 58 degrees from a hand
        // at 0.5 thus reaches 0.5 + 0.51 * 0.848 = 0.93, below the top of the head at 1. A longer
        // shaft or a steeper rest could break the idle height that the frame table counts on.
        const double front = look.gear == Gear::Pike ? 0.43 : 0.36;
        svg.Limb(along(-0.22), along(front), 0.022, Wood);
        svg.Poly({along(front - 0.01) + Polar(a + 90, 0.026), along(front + 0.08),
                  along(front - 0.01) - Polar(a + 90, 0.026)},
                 Steel);
        break;
      }
      case Gear::Bow: {
        // The bow stands across the aim, the string to the body.
        const P grip = h;
        const P up = Polar(a + 90, 0.2), down = Polar(a - 90, 0.2);
        const P bulge = Polar(a, 0.07);
        // A drawn string is pulled 0.16 back from the grip; at rest it runs straight between the
        // two ends of the bow.
        const P pull = pose.drawn ? Polar(a, -0.16) : Polar(a, 0);
        svg.Path("M" + Svg::Pt(grip + up) + " L" + Svg::Pt(grip + pull) + " L" + Svg::Pt(grip + down), "none",
                 "#f3ead2", 0.008);
        // A quadratic curve passes halfway to its control point, so the control at 0.154 puts the
        // middle of the bow 0.077 ahead of the hand. This wider stroke comes first and leaves a
        // dark rim around the wood.
        svg.Path("M" + Svg::Pt(grip + up) + " Q" + Svg::Pt(grip + bulge * 2.2) + " " + Svg::Pt(grip + down), "none",
                 Outline, 0.03 + 2 * OutlineWidth * 0.6);
        svg.Path("M" + Svg::Pt(grip + up) + " Q" + Svg::Pt(grip + bulge * 2.2) + " " + Svg::Pt(grip + down), "none",
                 Wood, 0.03);
        // The arrow lies on the bow just while the string is drawn; the field's missiles are
        // images of their own.
        if (pose.drawn) svg.Limb(grip + pull, grip + Polar(a, 0.05), 0.01, White);
        break;
      }
      case Gear::Crossbow:
      case Gear::Arbalest: {
        // Side on: the stock along the aim, the prod across its front and the
        // string drawn back to the nut.
        const double size = look.gear == Gear::Arbalest ? 1.25 : 1;
        const P tip = along(0.2 * size);
        const P top = tip + Polar(a + 90, 0.1 * size), bottom = tip + Polar(a - 90, 0.1 * size);
        const P nut = along(0.04 * size);
        // The string goes down first, so that the stock and the prod cover its ends and its
        // middle.
        svg.Path("M" + Svg::Pt(top) + " L" + Svg::Pt(nut) + " L" + Svg::Pt(bottom), "none", Outline, 0.012);
        svg.Bar(along(-0.09 * size) + Polar(a - 90, 0.015), along(0.24 * size), 0.05 * size, WoodDark);
        svg.Bar(top, bottom, 0.035 * size, SteelDark);
        break;
      }
      case Gear::Staff: {
        // The head of the staff is centred at 0.23 or close to it, and Glow places its light at
        // that same distance. Move the two together.
        svg.Limb(along(-0.3), along(0.2), 0.026, WoodDark);
        if (look.crystal) {
          svg.Poly({along(0.17), along(0.23) + Polar(a + 90, 0.04), along(0.31), along(0.23) - Polar(a + 90, 0.04)},
                   look.glowColour);
        } else {
          svg.Circle(along(0.23), 0.045, look.glowColour);
        }
        break;
      }
      case Gear::Hoe:
        svg.Limb(along(-0.12), along(0.32), 0.022, Wood);
        // The blade leaves the shaft at 100 degrees to it, on the lower side: with the shaft at
        // the resting 75 it points forward and down at -25.
        svg.Poly({along(0.3), along(0.3) + Polar(a - 100, 0.1), along(0.26) + Polar(a - 100, 0.1)}, SteelDark);
        break;
      case Gear::Axe:
        svg.Limb(along(-0.04), along(0.28), 0.026, Wood);
        svg.Poly({along(0.2) + Polar(a + 90, 0.005), along(0.17) + Polar(a + 90, 0.1),
                  along(0.29) + Polar(a + 90, 0.11), along(0.27)},
                 Steel);
        break;
      case Gear::Pick:
        svg.Limb(along(-0.04), along(0.27), 0.024, Wood);
        // Both tips are bent 0.05 back towards the hand, while the control point at 0.31 pulls the
        // middle outward, which gives the head its curve. The same path is drawn twice, first
        // wider and dark as the outline.
        svg.Path("M" + Svg::Pt(along(0.24) + Polar(a + 90, 0.15) + Polar(a, -0.05)) + " Q" + Svg::Pt(along(0.31)) +
                     " " + Svg::Pt(along(0.24) + Polar(a - 90, 0.15) + Polar(a, -0.05)),
                 "none", Outline, 0.03 + OutlineWidth);
        svg.Path("M" + Svg::Pt(along(0.24) + Polar(a + 90, 0.15) + Polar(a, -0.05)) + " Q" + Svg::Pt(along(0.31)) +
                     " " + Svg::Pt(along(0.24) + Polar(a - 90, 0.15) + Polar(a, -0.05)),
                 "none", SteelDark, 0.03);
        break;
      case Gear::Hammer:
      case Gear::Maul: {
        // A maul is a hammer with a longer shaft and a head about half as long again, and thicker.
        const bool maul = look.gear == Gear::Maul;
        svg.Limb(along(-0.04), along(maul ? 0.28 : 0.2), 0.024, Wood);
        const P head = along(maul ? 0.28 : 0.2);
        const double half = maul ? 0.085 : 0.055;
        svg.Bar(head + Polar(a + 90, half), head - Polar(a + 90, half), maul ? 0.09 : 0.055, maul ? SteelDark : Steel);
        break;
      }
      case Gear::Tongs:
        svg.Limb(along(-0.02), along(0.22), 0.016, SteelDark);
        svg.Limb(along(0.0), along(0.22) + Polar(a + 90, 0.025), 0.016, SteelDark);
        svg.Bar(along(0.2), along(0.25), 0.05, "#ff9a3c");
        break;
      case Gear::Wrench:
        svg.Limb(along(-0.03), along(0.17), 0.026, Steel);
        svg.Circle(along(0.19), 0.04, Steel);
        svg.Circle(along(0.21), 0.018, Outline, false);
        break;
      case Gear::Chain: {
        P at = h;
        // Each link turns 12 degrees further down than the one before, so the chain sags: the
        // resting angle of -40 gives links at -40, -52, -64, -76 and -88. They advance by 0.06 but
        // are 0.072 long, so neighbours overlap. The weight hangs on where the last one ends.
        for (int i = 0; i < 5; ++i) {
          const P next = at + Polar(a - i * 12, 0.06);
          svg.Ellipse((at + next) * 0.5, 0.036, 0.02, a - i * 12, SteelDark);
          at = next;
        }
        svg.Circle(at + Polar(a, 0.03), 0.04, look.glowColour);
        break;
      }
      case Gear::Bundle:
        // Placed by plain offsets from the hand, so it stays upright whatever the gear angle.
        svg.Poly({h + P{-0.06, -0.05}, h + P{0.07, -0.05}, h + P{0.07, 0.06}, h + P{-0.06, 0.06}}, Straw);
        svg.Bar(h + P{0.005, -0.05}, h + P{0.005, 0.06}, 0.018, Red);
        break;
      case Gear::Bandage:
        svg.Circle(h + Polar(a, 0.04), 0.04, White);
        svg.Circle(h + Polar(a, 0.04), 0.015, "#d8cfb8", false);
        break;
      case Gear::Vial:
        // Upright like the bundle, with its base at the hand's height.
        svg.Poly({h + P{-0.025, 0}, h + P{0.025, 0}, h + P{0.035, 0.07}, h + P{0.012, 0.1}, h + P{-0.012, 0.1},
                  h + P{-0.035, 0.07}},
                 look.glowColour);
        break;
      case Gear::None:
      case Gear::Claws:
        break;
    }
  }

  void ShieldDraw() {
    // A shield follows the front hand, the same hand that holds the gear, so an action that moves
    // the hand moves both.
    const P base = pose.frontHand + P{0.03, 0};
    const std::string& c = look.shieldColour;
    switch (look.shield) {
      case Shield::Round:
        svg.Ellipse(base + P{0.02, 0.0}, 0.075, 0.15, 0, c);
        svg.Ellipse(base + P{0.05, 0.0}, 0.02, 0.035, 0, Steel);
        break;
      case Shield::Kite:
        svg.Poly({base + P{0.0, 0.14}, base + P{0.1, 0.13}, base + P{0.09, -0.03}, base + P{0.04, -0.18},
                  base + P{0.0, -0.03}},
                 c);
        svg.Bar(base + P{0.055, 0.11}, base + P{0.055, -0.08}, 0.02, look.trim);
        break;
      case Shield::Tower:
        // With the hand at its resting height of 0.5 it covers the body from about 0.19 to 0.76,
        // leaving the head and the feet visible.
        svg.Poly({base + P{-0.005, 0.25}, base + P{0.085, 0.26}, base + P{0.09, -0.3}, base + P{-0.005, -0.31}}, c);
        svg.Bar(base + P{0.045, 0.2}, base + P{0.045, -0.24}, 0.025, look.trim);
        break;
      case Shield::Square:
        svg.Poly({base + P{0.0, 0.15}, base + P{0.08, 0.15}, base + P{0.08, -0.13}, base + P{0.0, -0.13}}, c);
        svg.Circle(base + P{0.045, 0.01}, 0.02, Steel);
        break;
      case Shield::Pavise:
      case Shield::None:
        break;
    }
  }

  // Draw calls this first, so the body hides whatever of the load lies behind it.
  void BackDraw() {
    const P sh = ShoulderPoint();
    const P hip = HipPoint();
    // The line of the back, negative because the figure faces forward along +u. It grows with the
    // torso's bulk, so that a load stays against a broad back.
    const double backSide = -0.11 * look.bulk;
    switch (look.back) {
      case Back::Frame:
        svg.Poly({sh + P{backSide - 0.15, 0.13}, sh + P{backSide + 0.01, 0.13}, hip + P{backSide + 0.01, 0.0},
                  hip + P{backSide - 0.15, 0.0}},
                 look.backColour);
        svg.Bar(sh + P{backSide - 0.15, 0.07}, sh + P{backSide, 0.07}, 0.02, Outline);
        svg.Bar(hip + P{backSide - 0.15, 0.12}, hip + P{backSide, 0.12}, 0.02, Outline);
        break;
      case Back::Satchel:
        svg.Poly({hip + P{backSide - 0.07, 0.1}, hip + P{backSide + 0.04, 0.1}, hip + P{backSide + 0.04, -0.03},
                  hip + P{backSide - 0.07, -0.03}},
                 look.backColour);
        break;
      case Back::Quiver:
        svg.Bar(sh + P{backSide - 0.05, 0.06}, hip + P{backSide - 0.01, 0.0}, 0.06, Leather);
        for (int i = 0; i < 3; ++i)
          svg.Limb(sh + P{backSide - 0.06 + i * 0.02, 0.07}, sh + P{backSide - 0.07 + i * 0.02, 0.12}, 0.012, White);
        break;
      case Back::Sac:
        svg.Circle(sh + P{backSide - 0.06, -0.05}, 0.11, look.backColour);
        svg.Circle(sh + P{backSide - 0.09, -0.01}, 0.03, "#ffffff", false);
        break;
      case Back::Cloak:
        // The upper corners follow the shoulder but the lower ones are counted from the ground
        // point, so a lean stretches the cloak instead of lifting its hem.
        svg.Poly({sh + P{0.0, 0.01}, sh + P{backSide - 0.02, 0.0}, P{backSide - 0.16, 0.1}, P{backSide, 0.12}},
                 look.backColour);
        break;
      case Back::Spores:
        // Three puffs trailing backwards and down, with radii 0.05, 0.042 and 0.034.
        for (int i = 0; i < 3; ++i)
          svg.Circle(sh + P{backSide - 0.05 - i * 0.04, -0.05 - i * 0.09}, 0.05 - i * 0.008, look.backColour);
        break;
      case Back::None:
        break;
    }
    // Separate from the switch, so a figure can carry a pavise as well as another load.
    if (look.shield == Shield::Pavise) {
      svg.Poly({sh + P{backSide - 0.1, 0.12}, sh + P{backSide + 0.0, 0.13}, hip + P{backSide + 0.0, -0.2},
                hip + P{backSide - 0.1, -0.2}},
               look.shieldColour);
      svg.Bar(sh + P{backSide - 0.05, 0.08}, hip + P{backSide - 0.05, -0.15}, 0.02, look.trim);
    }
  }

  void Glow() {
    // Most frames have no glow and add nothing. With a staff the light sits on its head, otherwise
    // just ahead of the front hand. Full glow gives a halo of radius 0.11 around a white core of
    // 0.05; a glow of 0.4 gives 0.08 and 0.038.
    if (pose.glow <= 0) return;
    const P at =
        look.gear == Gear::Staff ? pose.frontHand + Polar(pose.gearAngle, 0.23) : pose.frontHand + P{0.05, 0.0};
    // The text closes the fill's quote and leaves a fill-opacity attribute open for Circle to
    // close, which makes the halo see-through without a parameter for it.
    svg.Circle(at, 0.06 + 0.05 * pose.glow, look.glowColour + "'" + " fill-opacity='0.45", false);
    svg.Circle(at, 0.03 + 0.02 * pose.glow, "#ffffff", false);
  }

  // Paints from the far side to the near one: load, far arm, far leg, torso, near leg, skirt,
  // head, then what the front hand holds. A later part covers an earlier one, so changing the
  // order changes what is hidden.
  std::string Draw() {
    BackDraw();
    Arm(pose.backHand, false);
    Leg(pose.backFoot, false);
    Torso();
    Leg(pose.frontFoot, true);
    Skirt();
    HeadDraw();
    const bool shieldFirst = look.shield != Shield::None && look.shield != Shield::Pavise;
    if (shieldFirst) {
      // The gear lies under the front arm, so that the hand closes over its grip; a shield in the
      // hand then covers both.
      GearDraw();
      Arm(pose.frontHand, true);
      ShieldDraw();
    } else {
      GearDraw();
      Arm(pose.frontHand, true);
    }
    Glow();
    return svg.out.str();
  }

  // Works on the three channels and drops fractions: #3f6fb5 becomes #2f5387. A string that is not
  // # and six digits long is returned as it is, an empty one included.
  static std::string Shade(const std::string& hex) {
    // A colour 25 % darker, for the far arm and leg.
    if (hex.size() != 7 || hex[0] != '#') return hex;
    // Room for # and six digits with the terminating zero.
    char out[8];
    const long v = std::strtol(hex.c_str() + 1, nullptr, 16);
    const int r = static_cast<int>(((v >> 16) & 255) * 0.75), g = static_cast<int>(((v >> 8) & 255) * 0.75),
              b = static_cast<int>((v & 255) * 0.75);
    std::snprintf(out, sizeof out, "#%02x%02x%02x", r, g, b);
    return out;
  }
};

// ---------------------------------------------------------------- looks

std::map<std::string, Look> Looks() {
  // One look for each id, the names that the command line takes. The single variable l is reset
  // before each entry, so that nothing carries over from the one before; what an entry does not
  // set keeps the default in Look. An entry can be drawn as a sprite at once, but needs a row in
  // Frames for its animation.
  std::map<std::string, Look> looks;
  auto add = [&](const std::string& id, Look look) { looks[id] = std::move(look); };
  Look l;

  // Soldiers.
  l = {};
  l.cloth = "#3f6fb5";
  l.trim = Gold;
  l.legs = "#4a4038";
  l.head = Head::Helmet;
  l.headColour = Steel;
  l.gear = Gear::Sword;
  l.shield = Shield::Round;
  l.shieldColour = "#2f5a9c";
  l.style = Style::Swing;
  // Makes the torso's half-width 0.12 * 1.1 = 0.132; the skirt and the line of the back widen with
  // it.
  l.bulk = 1.1;
  add("shield-bearer", l);
  l = {};
  l.cloth = "#b5473a";
  l.trim = "#5a2e22";
  l.legs = "#4a4038";
  l.head = Head::Kettle;
  l.headColour = SteelDark;
  l.gear = Gear::Pike;
  l.style = Style::Thrust;
  add("pikeman", l);
  l = {};
  l.cloth = "#4f8f3a";
  l.trim = Leather;
  l.legs = "#5a4a32";
  l.head = Head::Hood;
  l.headColour = "#3b6e2c";
  // FramePose tests for this gear, not for the style alone: a bow is held at a steeper rest than a
  // crossbow and has no recoil.
  l.gear = Gear::Bow;
  l.back = Back::Quiver;
  l.style = Style::Shoot;
  add("archer", l);
  l = {};
  l.cloth = White;
  l.trim = Red;
  l.legs = "#6a6258";
  l.head = Head::Coif;
  l.headColour = "#d9d2c0";
  l.cross = true;
  l.gear = Gear::Bandage;
  l.back = Back::Satchel;
  l.backColour = Red;
  l.style = Style::Tend;
  add("field-medic", l);
  l = {};
  l.cloth = "#e0a23a";
  l.trim = Leather;
  l.legs = "#5a4a3a";
  l.head = Head::Cap;
  l.headColour = "#8c5a2a";
  l.gear = Gear::Bundle;
  l.back = Back::Frame;
  l.backColour = Wood;
  l.style = Style::Toss;
  add("supply-runner", l);
  l = {};
  l.cloth = "#5c8fa8";
  l.trim = Steel;
  l.legs = "#3e4650";
  l.head = Head::Crest;
  l.headColour = Steel;
  l.gear = Gear::Spear;
  l.shield = Shield::Square;
  l.shieldColour = "#2f6a80";
  l.style = Style::Thrust;
  l.trim = "#d04a3a";
  add("sentinel", l);
  l = {};
  l.cloth = "#8a2f52";
  l.trim = Gold;
  l.legs = "#3e3a44";
  l.head = Head::Helmet;
  l.headColour = SteelDark;
  l.gear = Gear::Sword;
  l.shield = Shield::Kite;
  l.shieldColour = "#a83c66";
  l.style = Style::Swing;
  add("rearguard", l);
  l = {};
  l.cloth = "#7a8590";
  l.trim = "#e0b040";
  l.legs = "#3e4650";
  l.head = Head::Helmet;
  l.headColour = Steel;
  l.gear = Gear::Hammer;
  l.shield = Shield::Tower;
  l.shieldColour = "#a5aeb6";
  l.style = Style::Swing;
  l.bulk = 1.25;
  add("bulwark", l);
  l = {};
  l.cloth = "#a0582e";
  l.trim = Gold;
  l.legs = "#3a4440";
  l.head = Head::Helmet;
  l.headColour = SteelDark;
  l.gear = Gear::Spear;
  l.shield = Shield::Round;
  l.shieldColour = "#8a6a3a";
  l.back = Back::Cloak;
  l.backColour = "#6a5026";
  l.style = Style::Thrust;
  add("bondwarden", l);
  l = {};
  l.cloth = "#45464e";
  l.trim = Red;
  l.legs = "#3a3030";
  l.head = Head::Helmet;
  l.headColour = "#5a5f66";
  l.gear = Gear::Maul;
  l.style = Style::Swing;
  l.bulk = 1.2;
  add("armor-breaker", l);
  l = {};
  l.cloth = "#9a7a3a";
  l.trim = "#4a3a22";
  l.legs = "#4a4038";
  l.head = Head::Hair;
  l.headColour = "#2e241c";
  l.gear = Gear::Spear;
  l.back = Back::Cloak;
  l.backColour = "#6a5026";
  l.style = Style::Thrust;
  add("handler", l);
  l = {};
  l.cloth = "#7a7a34";
  l.trim = Leather;
  l.legs = "#4a4038";
  l.head = Head::Kettle;
  l.headColour = "#5f6a58";
  l.gear = Gear::Crossbow;
  l.style = Style::Shoot;
  add("crossbowman", l);
  l = {};
  l.cloth = "#2e5e3c";
  l.trim = Gold;
  l.legs = "#3e4650";
  l.head = Head::Helmet;
  l.headColour = SteelDark;
  l.gear = Gear::Arbalest;
  // Carried on the back, so the arbalest is drawn without a shield in front of it.
  l.shield = Shield::Pavise;
  l.shieldColour = "#4f8f3a";
  l.style = Style::Shoot;
  add("arbalester", l);
  l = {};
  l.cloth = "#d8702a";
  l.trim = "#ffd36a";
  l.legs = "#5a3a2a";
  l.robe = true;
  l.head = Head::Hood;
  l.headColour = "#b8561c";
  l.gear = Gear::Staff;
  l.glowColour = "#ffb347";
  l.style = Style::Cast;
  add("elemental-novice", l);
  l = {};
  l.cloth = "#8fc4e8";
  l.trim = White;
  l.legs = "#4a5a6a";
  l.robe = true;
  l.head = Head::Hood;
  l.headColour = "#5e98c8";
  l.gear = Gear::Staff;
  // Gives this staff a pointed crystal in glowColour, where the other staffs carry a round orb.
  l.crystal = true;
  l.glowColour = "#e0f8ff";
  l.style = Style::Cast;
  add("frost-adept", l);
  l = {};
  l.cloth = "#5a3a8a";
  l.trim = "#c8a0ff";
  l.legs = "#3a2a4a";
  l.robe = true;
  l.head = Head::Hair;
  l.headColour = "#1e1a24";
  l.gear = Gear::Staff;
  l.glowColour = "#c890ff";
  l.style = Style::Cast;
  add("conjurer", l);
  l = {};
  l.cloth = "#a8c84a";
  l.trim = Red;
  l.legs = "#4a5038";
  l.head = Head::Coif;
  l.headColour = "#e8e8c8";
  l.cross = true;
  l.gear = Gear::Vial;
  // The colour of the vial's content, and of the light that Tend shows in its middle frame.
  l.glowColour = "#7aff6a";
  l.back = Back::Satchel;
  l.backColour = "#5a7a2a";
  l.style = Style::Tend;
  add("antidote-specialist", l);
  l = {};
  l.cloth = "#c05656";
  l.trim = White;
  l.legs = "#4a3a3a";
  l.head = Head::Coif;
  l.headColour = White;
  l.cross = true;
  l.gear = Gear::Bandage;
  l.back = Back::Frame;
  l.backColour = "#8a2a2a";
  l.style = Style::Tend;
  l.apron = false;
  add("trauma-specialist", l);
  l = {};
  l.cloth = "#b8a888";
  l.trim = Leather;
  l.legs = "#6a5a48";
  l.head = Head::Bare;
  l.gear = Gear::None;
  l.style = Style::Swing;
  // This look has no row in Frames, so it can be drawn as a sprite but not as an animation frame.
  // The same holds for the artisans, the smiths and the two medical trades below.
  add("recruit", l);

  // Workers and other trades.
  l = {};
  l.cloth = "#c8b060";
  l.trim = Leather;
  l.legs = "#6a5a3a";
  // The straw hat has a fixed colour, so no headColour is needed.
  l.head = Head::Straw;
  l.gear = Gear::Hoe;
  l.style = Style::Hoe;
  add("farmer", l);
  l = {};
  l.cloth = "#c04030";
  l.trim = "#2a1a14";
  l.legs = "#3a4a5a";
  l.head = Head::Cap;
  l.headColour = "#2a3a2a";
  l.gear = Gear::Axe;
  l.style = Style::Chop;
  add("lumberjack", l);
  l = {};
  l.cloth = "#6a6a78";
  l.trim = Leather;
  l.legs = "#3a3a40";
  l.head = Head::Lamp;
  l.headColour = "#d0a030";
  l.gear = Gear::Pick;
  l.style = Style::Dig;
  add("miner", l);
  l = {};
  l.cloth = "#e07a2a";
  l.trim = Leather;
  l.legs = "#4a4a58";
  l.head = Head::Kettle;
  l.headColour = "#e8c030";
  l.gear = Gear::Hammer;
  l.style = Style::Chop;
  l.apron = true;
  add("builder", l);
  l = {};
  l.cloth = "#a04a2a";
  l.trim = Leather;
  l.legs = "#3a3030";
  l.head = Head::Hair;
  l.headColour = "#2a1c14";
  l.apron = true;
  l.gear = Gear::Tongs;
  l.style = Style::Chop;
  add("forge-artisan", l);
  l = {};
  l.cloth = "#6ab0a0";
  l.trim = White;
  l.legs = "#4a5a58";
  l.head = Head::Cap;
  l.headColour = White;
  l.cross = true;
  l.gear = Gear::Bundle;
  l.back = Back::Frame;
  l.backColour = White;
  l.style = Style::Toss;
  add("medical-supplier", l);
  l = {};
  l.cloth = "#9ac0e0";
  l.trim = White;
  l.legs = "#5a6070";
  l.head = Head::Coif;
  l.headColour = White;
  l.cross = true;
  l.gear = Gear::Bandage;
  l.style = Style::Tend;
  add("medical-attendant", l);
  l = {};
  l.cloth = "#505860";
  l.trim = Leather;
  l.legs = "#30343a";
  l.head = Head::Bare;
  l.apron = true;
  l.gear = Gear::Hammer;
  l.style = Style::Chop;
  l.bulk = 1.15;
  add("weaponsmith", l);
  l = {};
  l.cloth = "#8a7a6a";
  l.trim = Steel;
  l.legs = "#3a3430";
  l.head = Head::Hair;
  l.headColour = "#8a8a8a";
  l.apron = true;
  l.gear = Gear::Hammer;
  l.shield = Shield::Square;
  l.shieldColour = Steel;
  l.style = Style::Chop;
  add("armorsmith", l);
  l = {};
  l.cloth = "#c86a8a";
  l.trim = Leather;
  l.legs = "#3a3a48";
  l.head = Head::Cap;
  l.headColour = "#c8a040";
  l.apron = true;
  l.gear = Gear::Wrench;
  l.style = Style::Chop;
  add("repair-artisan", l);

  // Enemies: colours that stand off the dirt road.
  l = {};
  l.cloth = "#86c43a";
  l.trim = "#4a2a5a";
  l.legs = "#6aa02a";
  l.skin = "#9ad84a";
  l.head = Head::Spikes;
  l.headColour = "#5a2a6a";
  l.gear = Gear::Claws;
  // Thin limbs: arms and boots take the skin's colour, the legs keep their own, and the skirt with
  // its belt is left out.
  l.bony = true;
  l.hunch = 24;
  l.style = Style::Swing;
  add("blightling", l);
  l = {};
  l.cloth = "#4f7896";
  l.trim = "#2a3a4a";
  l.legs = "#3c5a70";
  l.skin = "#7fa0b8";
  l.head = Head::Horns;
  l.headColour = "#e8e0c0";
  l.gear = Gear::Claws;
  // The broadest figure, with a half-width of 0.192. The claws and the hunch are shared with the
  // thin enemies, but the limbs stay thick because bony is not set.
  l.bulk = 1.6;
  l.hunch = 18;
  l.style = Style::Swing;
  add("ironhide", l);
  l = {};
  l.cloth = "#d8c83a";
  l.trim = "#5a8a2a";
  l.legs = "#a89a2a";
  l.skin = "#e8d84a";
  l.head = Head::Spikes;
  l.headColour = "#4a8a2a";
  l.gear = Gear::Claws;
  l.bony = true;
  l.hunch = 30;
  l.back = Back::Sac;
  l.backColour = "#7ad83a";
  // Shoot together with claws leads FramePose to its spitting motion, in which glowColour lights
  // up in front of the hand.
  l.style = Style::Shoot;
  l.glowColour = "#8aff3a";
  add("venom-spitter", l);
  l = {};
  l.cloth = "#c04a8a";
  l.trim = "#5a1a3a";
  l.legs = "#8a2a6a";
  l.skin = "#e08ab8";
  l.head = Head::Horns;
  l.headColour = "#f0c0e0";
  l.gear = Gear::Claws;
  l.bony = true;
  l.back = Back::Sac;
  l.backColour = "#f0a0d0";
  l.style = Style::Cast;
  l.glowColour = "#ffb0e0";
  l.hunch = 8;
  add("brood-tender", l);
  l = {};
  l.cloth = "#e8dcc0";
  l.trim = "#d84a2a";
  l.legs = "#c8b890";
  l.skin = "#f0e6cc";
  l.head = Head::Mushroom;
  l.headColour = "#e0502e";
  l.gear = Gear::Claws;
  l.bony = true;
  l.back = Back::Spores;
  l.backColour = "#f08a5a";
  l.style = Style::Cast;
  l.glowColour = "#ffcc66";
  l.robe = true;
  add("spore-caller", l);
  l = {};
  l.cloth = "#3a7a8a";
  l.trim = BoneDark;
  l.legs = Bone;
  l.skin = Bone;
  // The skull brings its own bone colours, so neither skin nor headColour affects it; skin still
  // colours the arms, the boots and the neck.
  l.head = Head::Skull;
  l.gear = Gear::Sword;
  l.bony = true;
  l.style = Style::Swing;
  add("hollow-soldier", l);
  l = {};
  l.cloth = "#b0303a";
  l.trim = "#2a2a30";
  l.legs = "#4a4e58";
  l.skin = Bone;
  l.head = Head::Helmet;
  l.headColour = "#5a5e68";
  l.gear = Gear::Sword;
  l.shield = Shield::Tower;
  l.shieldColour = "#4a4e58";
  l.style = Style::Swing;
  l.bulk = 1.2;
  l.trim = "#e04a4a";
  add("husk-guard", l);
  l = {};
  l.cloth = "#7a4fb8";
  l.trim = BoneDark;
  l.legs = Bone;
  l.skin = Bone;
  l.head = Head::Skull;
  l.gear = Gear::Crossbow;
  l.bony = true;
  l.back = Back::Cloak;
  l.backColour = "#5a3a90";
  l.style = Style::Shoot;
  add("hollow-arbalist", l);
  l = {};
  l.cloth = "#a05ad8";
  l.trim = "#f0d0ff";
  l.legs = "#6a3a9a";
  l.skin = Bone;
  l.head = Head::Hood;
  l.headColour = "#6a2aa0";
  l.robe = true;
  l.gear = Gear::Staff;
  l.glowColour = "#e8b0ff";
  l.style = Style::Cast;
  add("hollow-cantor", l);
  l = {};
  l.cloth = "#1fa898";
  l.trim = "#bff5ee";
  l.legs = "#106a60";
  l.skin = Bone;
  l.head = Head::Hood;
  l.headColour = "#0e6a60";
  l.robe = true;
  l.gear = Gear::Chain;
  // Colours the weight at the chain's end. The swinging motion sets no glow, so no halo appears.
  l.glowColour = "#8afff0";
  l.style = Style::Swing;
  add("chain-hexer", l);
  return looks;
}

// ---------------------------------------------------------------- poses

// The pose of one frame for a style. Idle keeps every part under the head.
bool FramePose(const Look& look, const std::string& frame, Pose& pose) {
  // Built in three steps: the grip that the style rests in, corrections for certain gear and
  // shields, then what the frame itself changes. The caller's pose is written just before a return
  // of true, so an unknown frame leaves it untouched. Known names are idle-00, walk-00 to walk-03
  // and action-00 to action-02.
  Pose p;
  // Resting grip by style.
  switch (look.style) {
    case Style::Thrust:
      p.frontHand = {0.15, 0.5};
      p.gearAngle = 58;
      break;
    case Style::Shoot:
      p.frontHand = {0.2, 0.58};
      p.backHand = {0.05, 0.56};
      // A bow rests tilted up a little more than a crossbow. Claws, which spit rather than shoot,
      // get their own grip below.
      p.gearAngle = look.gear == Gear::Bow ? 18 : 5;
      if (look.gear == Gear::Claws) {
        p.frontHand = {0.16, 0.52};
        p.gearAngle = 30;
      }
      break;
    case Style::Cast:
      p.frontHand = {0.14, 0.5};
      p.gearAngle = 88;
      break;
    case Style::Tend:
      p.frontHand = {0.15, 0.49};
      p.gearAngle = 0;
      break;
    case Style::Toss:
      p.frontHand = {0.12, 0.46};
      p.gearAngle = 0;
      break;
    case Style::Chop:
      p.frontHand = {0.13, 0.5};
      p.gearAngle = 75;
      break;
    case Style::Dig:
      p.frontHand = {0.13, 0.48};
      p.gearAngle = 70;
      break;
    case Style::Hoe:
      p.frontHand = {0.14, 0.5};
      p.gearAngle = 75;
      break;
    case Style::Swing:
      p.frontHand = {0.15, 0.5};
      p.gearAngle = 62;
      break;
  }
  // These corrections come after the switch because they replace the angle that the style has just
  // set.
  if (look.gear == Gear::Claws && look.style != Style::Shoot) p.gearAngle = 20;
  if (look.gear == Gear::Chain) p.gearAngle = -40;
  // Brings the far hand forward behind the shield. Walking shifts it from here; the actions of
  // Thrust, Shoot and Tend set their own place for it.
  if (look.shield == Shield::Tower || look.shield == Shield::Round) p.backHand = {0.1, 0.5};

  if (frame == "idle-00") {
    pose = p;
    return true;
  }
  // The length admits exactly one character after the prefix. A character that is not a digit
  // falls outside 0 to 3 and is refused below.
  if (frame.rfind("walk-0", 0) == 0 && frame.size() == 7) {
    const int step = frame[6] - '0';
    if (step < 0 || step > 3) return false;
    const double stride = 0.13;
    // The second half of the cycle repeats the first with the feet exchanged: 0 and 2 are the long
    // strides, 1 and 3 the moments when one foot passes the other.
    const bool swap = step >= 2;
    P forward{stride, 0}, backward{-stride, 0};
    // In a stride both feet are on the ground, 0.13 ahead and behind, and the hip sinks to 0.415.
    // In between, the standing foot is at 0.02, the other is lifted by 0.07 and the hip is back at
    // 0.43, so the body bobs twice in a cycle.
    if (step % 2 == 0) {
      p.frontFoot = swap ? backward : forward;
      p.backFoot = swap ? forward : backward;
      p.hip = 0.415;
    } else {
      p.frontFoot = swap ? P{-0.06, 0.07} : P{0.02, 0};
      p.backFoot = swap ? P{0.02, 0} : P{-0.06, 0.07};
      p.hip = 0.43;
    }
    // The far hand moves 0.05 with the near foot and the near hand 0.02 the other way, as arms
    // swing against legs. The near hand moves less because it holds the gear.
    const double swing = (step == 0 ? 1 : step == 2 ? -1 : 0) * 0.05;
    p.frontHand = p.frontHand + P{-swing * 0.4, 0};
    p.backHand = p.backHand + P{swing, 0};
    p.lean = 5;
    pose = p;
    return true;
  }
  // Three steps: 0 prepares, 1 is the moment of effect and 2 recovers. The arrays below are
  // indexed by this step, so the range check has to come first.
  if (frame.rfind("action-0", 0) == 0 && frame.size() == 9) {
    const int step = frame[8] - '0';
    if (step < 0 || step > 2) return false;
    switch (look.style) {
      case Style::Swing:
      case Style::Chop:
      case Style::Dig: {
        // Raised past upright to 105 degrees, brought down to 5 while the body leans in, then back
        // to 30.
        const double angles[3] = {105, 5, 30};
        const P hands[3] = {{0.06, 0.66}, {0.24, 0.5}, {0.2, 0.47}};
        const double leans[3] = {-6, 12, 6};
        p.frontHand = hands[step];
        p.gearAngle = angles[step];
        // Special gear replaces the common angles: claws give 45, -55 and -30, a chain 150, 0 and
        // -20. A pick differs in the blow alone, where it goes on down to 5 - 35 = -30, into the
        // ground.
        if (look.gear == Gear::Claws) p.gearAngle = angles[step] - 60;
        if (look.gear == Gear::Chain) p.gearAngle = step == 0 ? 150 : step == 1 ? 0 : -20;
        if (look.style == Style::Dig) p.gearAngle = angles[step] - (step == 1 ? 35 : 0);
        p.lean = leans[step];
        // The front foot steps out to carry the blow.
        if (step == 1) p.frontFoot = {0.14, 0};
        if (look.shield == Shield::Tower && look.gear == Gear::None) {
          // A shield bash: the shield driven forward.
          const P bash[3] = {{0.06, 0.5}, {0.26, 0.5}, {0.18, 0.5}};
          p.frontHand = bash[step];
        }
        break;
      }
      case Style::Hoe: {
        // Lifted further back than a weapon and brought down to 40 degrees below level, with the
        // hand lowered to 0.42, so that the blade works towards the ground.
        const double angles[3] = {110, -40, -20};
        const P hands[3] = {{0.08, 0.62}, {0.22, 0.42}, {0.18, 0.45}};
        p.frontHand = hands[step];
        p.gearAngle = angles[step];
        p.lean = step == 0 ? -4 : 14;
        break;
      }
      case Style::Thrust: {
        const P hands[3] = {{0.03, 0.55}, {0.3, 0.58}, {0.2, 0.55}};
        p.frontHand = hands[step];
        // The far hand grips the same shaft: 0.15 back and 0.02 down is a slope of 7.6 degrees,
        // close to the weapon's 8 in the last two steps.
        p.backHand = hands[step] + P{-0.15, -0.02};
        p.gearAngle = step == 0 ? 20 : 8;
        // The lean and the longer step of the foot fall together with the stretched arm, which
        // moves the hand from 0.03 to 0.3.
        p.lean = step == 1 ? 12 : 0;
        if (step == 1) p.frontFoot = {0.16, 0};
        break;
      }
      case Style::Shoot: {
        // Drawn in the first step and loosed in the second. Only GearDraw's bow uses this; for a
        // crossbow the shot shows in the angle, which kicks up from 4 to 14 degrees and drops
        // back.
        p.drawn = step == 0;
        p.backHand = step == 0 ? P{-0.04, 0.6} : P{0.02, 0.57};
        p.frontHand = {0.22, 0.6};
        p.gearAngle = look.gear == Gear::Bow ? 12 : step == 1 ? 14 : 4;
        // Claws replace what was set above: the body draws back by 6 degrees, then throws itself
        // forward by 18 with a full glow ahead of the hand.
        if (look.gear == Gear::Claws) {
          // A spit: the head thrown forward.
          p.lean = step == 1 ? 18 : -6;
          p.frontHand = {0.16, 0.52};
          p.glow = step == 1 ? 1 : 0;
          p.gearAngle = 30;
        } else if (step == 1) {
          p.lean = -4;
        }
        break;
      }
      case Style::Cast: {
        const P hands[3] = {{0.08, 0.62}, {0.24, 0.6}, {0.16, 0.52}};
        p.frontHand = hands[step];
        p.gearAngle = step == 0 ? 95 : step == 1 ? 60 : 80;
        if (look.gear == Gear::Claws) p.gearAngle = 40;
        // The light gathers at 0.4, flares to 1 and fades to 0.2, while the staff tips from 95 to
        // 60 degrees. Glow follows the front hand and the gear angle, so the halo stays on the
        // staff's head.
        p.glow = step == 1 ? 1 : step == 0 ? 0.4 : 0.2;
        p.lean = step == 1 ? 8 : 0;
        break;
      }
      case Style::Tend: {
        // Both hands reach forward and down as the body bends by 16 degrees, and the light shows
        // at the lowest point. The gear angle stays at the resting 0.
        const P hands[3] = {{0.2, 0.52}, {0.27, 0.46}, {0.2, 0.5}};
        p.frontHand = hands[step];
        p.backHand = hands[step] + P{-0.08, 0.0};
        p.lean = step == 1 ? 16 : 8;
        p.glow = step == 1 ? 0.7 : 0;
        break;
      }
      case Style::Toss: {
        // The load swings from just behind the body's middle to far ahead and up, where it would
        // leave the hand; it is still drawn there, since the gear belongs to the look.
        const P hands[3] = {{-0.02, 0.5}, {0.26, 0.62}, {0.2, 0.5}};
        p.frontHand = hands[step];
        p.lean = step == 1 ? 10 : -3;
        break;
      }
    }
    pose = p;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- documents

// A frame: the canvas is square, CanvasHeight units on a side, the figure in a
// group placed on the anchor and scaled to the idle body (forward = dir).
std::string FrameDocument(const FrameSet& set, double dir, const std::string& body) {
  // The negative vertical scale turns v upwards, and dir = -1 mirrors the figure to face left. For
  // a pikeman facing west the group is at (644, 826) with scale -610 on both axes, so a hand at
  // (0.15, 0.5) lands at (552.5, 521). Because the scale is the idle body, lengths in the rig need
  // no knowledge of the frame set.
  std::ostringstream out;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << set.CanvasHeight << "' height='" << set.CanvasHeight
      << "' viewBox='0 0 " << set.CanvasHeight << " " << set.CanvasHeight << "'>"
      << "<g transform='translate(" << set.AnchorX << " " << set.AnchorY << ") scale(" << Svg::N(dir * set.IdleBody)
      << " " << Svg::N(-set.IdleBody) << ")'>" << body << "</g></svg>\n";
  return out.str();
}

// A static sprite: the idle figure facing west on a canvas cut close around
// it, so that a 256-high render keeps most of its pixels for the body.
std::string SpriteDocument(const std::string& body) {
  std::ostringstream out;
  // The canvas is 1200 x 1060 with the ground point at (640, 1030). The idle head ends 30 below
  // the top and the feet stand 30 above the bottom; ahead of the figure there is room for 0.64
  // body heights and behind it for 0.56. In a render 256 high the body takes about 241 rows.
  const double unit = 1000;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << 1.2 * unit << "' height='" << 1.06 * unit
      << "' viewBox='0 0 " << 1.2 * unit << " " << 1.06 * unit << "'>"
      << "<g transform='translate(" << 0.64 * unit << " " << 1.03 * unit << ") scale(" << -unit << " " << -unit << ")'>"
      << body << "</g></svg>\n";
  return out.str();
}

// A missile: a shaft pointing along +x (the flight's direction), drawn rotated
// by the flight's angle, with its head and its fletching, on a 96 x 14 canvas.
struct MissileShape {
  // tail and tip are the shaft's ends along x. outline is the full width of the dark stroke
  // beneath, not an addition to width: the arrow's 4.5 under 2.5 leaves a rim of 1 on each side.
  double tail, tip, outline, width;
  const char* shaft;
  std::string head, fletching;
  const char* vanes;
  double vaneOutline;
};

std::string MissileDocument(const MissileShape& m) {
  Svg svg;
  svg.out << "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='14' viewBox='0 0 96 14'>";
  const std::string shaft = "M" + Svg::N(m.tail) + " 7 L" + Svg::N(m.tip) + " 7";
  // Head and fletching come after the shaft and cover its ends: the arrow's shaft runs to 82,
  // under a head that starts at 78. The shaft lies at y = 7, the middle of the canvas, so the
  // missile turns about its own axis.
  svg.Path(shaft, "none", Outline, m.outline);
  svg.Path(shaft, "none", m.shaft, m.width);
  svg.Path(m.head, Steel, Outline, 1.5);
  svg.Path(m.fletching, m.vanes, Outline, m.vaneOutline);
  svg.out << "</svg>\n";
  return svg.out.str();
}

// The arrow of bows: long and thin, red fletching.
std::string ArrowDocument() {
  return MissileDocument(
      {8, 82, 4.5, 2.5, Wood, "M78 2 L94 7 L78 12 Z", "M3 2.5 H14 L20 7 L14 11.5 H3 L7 7 Z", Red, 1.2});
}

// The bolt of crossbows and arbalests: shorter and stouter than the arrow, a
// square-shouldered head and short leather vanes.
std::string BoltDocument() {
  return MissileDocument(
      {14, 76, 6.5, 4, WoodDark, "M70 2.5 H82 L93 7 L82 11.5 H70 Z", "M9 3 H21 L25 7 L21 11 H9 L12 7 Z", Leather, 1.4});
}

// The two field effects on a 64 x 64 canvas: a healing cross in a soft glow
// with sparks, and the burst of a blow landing. The field fades both by their
// tint as the effect runs out.
std::string EffectDocument(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>" + body + "</svg>\n";
}

// A star of n points about the centre between the two radii, the first point
// up, turned by the given degrees.
std::string StarPath(P centre, int points, double outer, double inner, double turn) {
  // Outer and inner corners alternate, 180 / points degrees apart. Effects are drawn without the
  // figures' flip, so y points down here and -90 is up; a positive turn goes clockwise.
  std::string d;
  for (int i = 0; i < 2 * points; ++i) {
    const P p = centre + Polar(turn - 90 + i * 180.0 / points, i % 2 == 0 ? outer : inner);
    d += (i == 0 ? "M" : " L") + Svg::Pt(p);
  }
  return d + " Z";
}

std::string HealDocument() {
  Svg svg;
  // Two discs laid over each other give a glow that is denser towards the middle. As in
  // Figure::Glow, the text closes the quote of the fill and opens a fill-opacity.
  svg.Circle({32, 32}, 28, "#eaffdc' fill-opacity='0.3", false);
  svg.Circle({32, 32}, 21, "#eaffdc' fill-opacity='0.45", false);
  const std::string cross = "M26 10 H38 V26 H54 V38 H38 V54 H26 V38 H10 V26 H26 Z";
  svg.Path(cross, "#6fcf5e", Outline, 3);
  // A lighter cross set 3 to 4 units inside the first leaves a green edge around it.
  svg.Path("M29 14 H35 V29 H50 V35 H35 V50 H29 V35 H14 V29 H29 Z", "#c4f5b0", "none", 0);
  // Four-pointed stars with a small inner radius look like sparks. They reach 7 from their
  // centres, which keeps them inside the 64 units.
  for (const P at : {P{11, 12}, P{54, 15}, P{51, 53}}) svg.Path(StarPath(at, 4, 7, 1.8, 0), "#ffffff", Outline, 1);
  return EffectDocument(svg.out.str());
}

std::string ImpactDocument() {
  Svg svg;
  svg.Path(StarPath({32, 32}, 9, 30, 13, 8), "#ffd866", Outline, 2.5);
  // Nine points make corners 20 degrees apart, and the turn of 28 is that much more than the 8 of
  // the star beneath, so the pale star's points aim at the notches of the yellow one.
  svg.Path(StarPath({32, 32}, 9, 18, 8, 28), "#fff8e0", "none", 0);
  return EffectDocument(svg.out.str());
}

// The wordmark: an emblem over the game's name in drawn capitals and a rule
// broken by a diamond; letters are strokes on a 100 high cell.
std::string WordmarkDocument() {
  // Each letter: a path in its cell (x 0..60, y 0..100, y down) and its advance.
  const std::map<char, std::pair<std::string, double>> glyphs{
      {'B', {"M8 0 V100 M8 0 H34 Q54 0 54 24 Q54 46 34 48 H8 M34 48 Q58 50 58 74 Q58 100 34 100 H8", 66}},
      {'R', {"M8 100 V0 H34 Q56 0 56 25 Q56 50 32 50 H8 M30 50 L58 100", 66}},
      {'I', {"M10 0 V100", 22}},
      {'N', {"M8 100 V0 L56 100 V0", 66}},
      {'D', {"M8 0 V100 H28 Q60 100 60 50 Q60 0 28 0 Z", 70}},
      {'L', {"M8 0 V100 H52", 58}},
      {'E', {"M54 0 H8 V100 H54 M8 50 H44", 60}},
      {'M', {"M8 100 V0 L38 62 L68 0 V100", 78}},
      {'O', {"M38 0 Q70 0 70 50 Q70 100 38 100 Q6 100 6 50 Q6 0 38 0 Z", 78}},
  };
  // Each letter needs an entry in glyphs, where at() throws for a missing one. The canvas width
  // follows from the word.
  const std::string word = "BRINDLEMOOR";
  const double spacing = 16;  // between letters, so that their outlines stay apart
  // Starts one gap short, because the sum below adds a gap after the last letter too. The advances
  // come to 708 and the eleven gaps to 176, so the width is 868 and the canvas 948 with both
  // margins.
  double width = -spacing;
  for (char c : word) width += glyphs.at(c).second + spacing;
  const double margin = 40, total = width + 2 * margin, mid = total / 2;
  const double lettersTop = 290, ruleY = 425, height = 460;
  // The letters are placed once and reused for the three strokes below, so these cannot drift
  // apart. Their paths carry no colour or width and take them from the group around them.
  std::ostringstream letters;
  double x = margin;
  for (char c : word) {
    letters << "<path transform='translate(" << Svg::N(x) << " " << lettersTop << ")' d='" << glyphs.at(c).first
            << "'/>";
    x += glyphs.at(c).second + spacing;
  }
  // Gives emblem points as an offset from the middle, so that they stay centred when the word
  // changes the width.
  const auto at = [&](double dx, double y) { return Svg::N(mid + dx) + " " + Svg::N(y); };
  std::ostringstream out;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << Svg::N(total) << "' height='" << height
      << "' viewBox='0 0 " << Svg::N(total) << " " << height << "'>";
  // The emblem: a shield of moor green with the road winding up it and a pike
  // standing beside the road.
  const std::string shield = "M" + at(-95, 20) + " H" + Svg::N(mid + 95) + " V120 Q" + at(95, 205) + " " + at(0, 250) +
                             " Q" + at(-95, 205) + " " + at(-95, 120) + " Z";
  out << "<path d='" << shield << "' fill='#2e4a3b' stroke='" << Outline
      << "' stroke-width='20' stroke-linejoin='round'/>";
  // The road is drawn twice along one curve, broad and then as a thin dashed line, so both paths
  // must be changed together.
  out << "<path d='M" << at(-18, 238) << " Q" << at(62, 190) << " " << at(2, 148) << " Q" << at(-58, 108) << " "
      << at(8, 40) << "' fill='none' stroke='#b58d5c' stroke-width='24' stroke-linecap='butt'/>";
  out << "<path d='M" << at(-18, 238) << " Q" << at(62, 190) << " " << at(2, 148) << " Q" << at(-58, 108) << " "
      << at(8, 40) << "' fill='none' stroke='#d8b27a' stroke-width='4' stroke-dasharray='10 12'/>";
  out << "<path d='M" << at(52, 205) << " L" << at(52, 62) << "' stroke='" << Outline
      << "' stroke-width='12' stroke-linecap='round'/>";
  out << "<path d='M" << at(52, 205) << " L" << at(52, 62)
      << "' stroke='#c9a870' stroke-width='5' stroke-linecap='round'/>";
  out << "<path d='M" << at(42, 66) << " L" << at(52, 36) << " L" << at(62, 66) << " Z' fill='" << Steel << "' stroke='"
      << Outline << "' stroke-width='4' stroke-linejoin='round'/>";
  // The rim comes after the road and the pike, so that it lies over the road's lower end, which
  // reaches the edge of the shield.
  out << "<path d='" << shield << "' fill='none' stroke='#c9a870' stroke-width='7' stroke-linejoin='round'/>";
  // The name: an outline pass, then the gold letters with a light edge.
  out << "<g fill='none' stroke='" << Outline << "' stroke-width='24' stroke-linecap='round' stroke-linejoin='round'>"
      << letters.str() << "</g>";
  // 13 over the 24 of the outline leaves 5.5 dark on each side. The light stroke after it is
  // shifted up and left by 2, so the letters look lit from there.
  out << "<g fill='none' stroke='#c9a870' stroke-width='13' stroke-linecap='round' stroke-linejoin='round'>"
      << letters.str() << "</g>";
  out << "<g fill='none' stroke='#f1deb0' stroke-width='4' stroke-linecap='round' stroke-linejoin='round' "
         "transform='translate(-2 -2)'>"
      << letters.str() << "</g>";
  // The rule beneath, broken by a diamond.
  const std::string rule = "M" + Svg::N(margin) + " " + Svg::N(ruleY) + " H" + Svg::N(mid - 24) + " M" +
                           Svg::N(mid + 24) + " " + Svg::N(ruleY) + " H" + Svg::N(total - margin);
  out << "<path d='" << rule << "' stroke='" << Outline << "' stroke-width='10' stroke-linecap='round'/>";
  out << "<path d='" << rule << "' stroke='#c9a870' stroke-width='4' stroke-linecap='round'/>";
  out << "<path d='M" << at(0, ruleY - 16) << " L" << at(16, ruleY) << " L" << at(0, ruleY + 16) << " L"
      << at(-16, ruleY) << " Z' fill='#c9a870' stroke='" << Outline << "' stroke-width='4'/>";
  out << "</svg>\n";
  return out.str();
}

// Replaces an existing file but creates no folder, so the output's folder must exist. The stream
// is closed before the test because a full disk may show up only when the buffer is written out.
bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "generate_figures: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Returns 2 for a wrong call, where main returns 1 for an unknown name or a failed write, so a
// build can tell them apart.
int Usage() {
  std::fprintf(stderr,
               "usage: generate_figures frame <art> <facing> <frame> <out.svg>\n"
               "       generate_figures sprite <job> <out.svg>\n"
               "       generate_figures arrow|bolt|heal|melee-impact|wordmark <out.svg>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::map<std::string, Look> looks = Looks();
  // The counts include the command word itself. A known command with the wrong number of arguments
  // matches none of the branches and ends in Usage.
  if (args[0] == "frame" && args.size() == 5) {
    const auto set = Frames().find(args[1]);
    const auto look = looks.find(args[1]);
    // Both tables are needed: the frame set for the canvas and the look for the figure.
    if (set == Frames().end() || look == looks.end()) {
      std::fprintf(stderr, "generate_figures: no frame set or look for %s\n", args[1].c_str());
      return 1;
    }
    // Facing towards the front end ("w") or down-left ("sw") draws the figure
    // to the left; "e" to the right.
    double dir = 0;
    // Left at 0, dir marks an unknown facing and is refused below. "sw" gives the same drawing as
    // "w".
    if (args[2] == "w" || args[2] == "sw") dir = -1;
    if (args[2] == "e") dir = 1;
    Figure figure{look->second, {}, {}};
    // FramePose fills figure.pose as part of this test, so it has to run before Draw.
    if (dir == 0 || !FramePose(figure.look, args[3], figure.pose)) {
      std::fprintf(stderr, "generate_figures: no %s frame %s\n", args[2].c_str(), args[3].c_str());
      return 1;
    }
    return Write(args[4], FrameDocument(set->second, dir, figure.Draw())) ? 0 : 1;
  }
  if (args[0] == "sprite" && args.size() == 3) {
    const auto look = looks.find(args[1]);
    if (look == looks.end()) {
      std::fprintf(stderr, "generate_figures: no look for %s\n", args[1].c_str());
      return 1;
    }
    Figure figure{look->second, {}, {}};
    // The result is not checked, because idle-00 is accepted for each look.
    FramePose(figure.look, "idle-00", figure.pose);
    return Write(args[2], SpriteDocument(figure.Draw())) ? 0 : 1;
  }
  if (args.size() == 2) {
    // Names mapped to functions, so that just the requested document is built. An argument that is
    // not in the table, the wordmark's included, goes on to the tests below.
    const std::map<std::string, std::string (*)()> effects{
        {"arrow", ArrowDocument}, {"bolt", BoltDocument}, {"heal", HealDocument}, {"melee-impact", ImpactDocument}};
    if (const auto effect = effects.find(args[0]); effect != effects.end())
      return Write(args[1], effect->second()) ? 0 : 1;
  }
  if (args[0] == "wordmark" && args.size() == 2) return Write(args[1], WordmarkDocument()) ? 0 : 1;
  return Usage();
}
