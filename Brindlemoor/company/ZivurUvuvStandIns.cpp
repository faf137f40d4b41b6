// Stand-ins for functions that other screens of the client own (the unit art,
// the squad cells), so that the roster and the dossier
// build and draw before those screens land. Each one is replaced by its
// owner's definition; this file then goes.
#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

std::string ZivurUvuv::TroopArt(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop) {
  return (troop->Kind == "Person" ? "troops/" : "companions/") + troop->JobId.Get() + ".png";
}

std::string ZivurUvuv::SquadLabel(int slot, int roadWidth) {
  const int section = slot / 4;
  std::string label = section == 0 ? std::string() : "S" + Quorvane::Core::ToText(section + 1) + " ";
  label += (slot / 2) % 2 == 0 ? "FRONT" : "REAR";
  if (roadWidth > 1 || slot % 2 == 1) label += slot % 2 == 1 ? "-B" : "-A";
  return label;
}

}  // namespace Brindlemoor
