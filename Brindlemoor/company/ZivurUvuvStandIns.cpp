// Stand-ins for functions that other screens of the client own (the abilities
// section, the unit art, the squad cells), so that the roster and the dossier
// build and draw before those screens land. Each one is replaced by its
// owner's definition; this file then goes.
#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

void ZivurUvuv::DrawAbilities() { Canvas->Text("ABILITIES", 353, 236, Dim, 2); }

void ZivurUvuv::DrawCurriculumPreview(std::string_view) {}

std::string ZivurUvuv::JobName(std::string_view jobId) const {
  const auto* job = Quorvane::Content::GameContent::Jobs().TryGet(std::string(jobId));
  return job != nullptr && !job->Name.empty() ? job->Name : std::string(jobId);
}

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
