// [SECTION] Abilities: stand-ins for the shared display names and technique
// texts until their own block lands; the ids read as words meanwhile.
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

std::string ZivurUvuv::Humanize(std::string_view id) {
  if (id.empty()) return {};
  std::string out(id);
  for (char& ch : out) {
    if (ch == '-') ch = ' ';
  }
  if (out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string ZivurUvuv::AssignmentName(std::string_view id) { return Humanize(id); }
std::string ZivurUvuv::TriggerName(std::string_view id) { return Humanize(id); }
std::string ZivurUvuv::TargetName(std::string_view id) { return Humanize(id); }
std::string ZivurUvuv::AbilityText(const AbilityDefinition& d) const { return d.Effect; }
std::string ZivurUvuv::AbilityFacts(const AbilityDefinition& d) const { return d.Resource; }

}  // namespace Brindlemoor
