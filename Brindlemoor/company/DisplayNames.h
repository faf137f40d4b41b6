#pragma once
// Display names of ids: the words the screens print for the game's kebab-case
// ids. Pure functions of the id and the catalogue; every id is matched
// ordinally (exact, case-sensitive), and an id outside a table falls back as
// each function says.
#include <string>
#include <string_view>

#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

// "" stays ""; else the first character upper-cased and every "-" a space.
std::string Humanize(std::string_view id);
std::string AssignmentName(std::string_view assignmentId);  // else Humanize
std::string WorkLabel(std::string_view resourceId);         // else "Idle"
std::string WorksiteFor(std::string_view resourceId);       // facility id, else ""
std::string FacilityName(std::string_view facilityId);      // catalogue name, else Humanize
std::string SlotName(std::string_view slotId);              // else Humanize
std::string TriggerName(std::string_view triggerId);        // else Humanize
std::string TargetName(std::string_view targetId);          // else Humanize
// The tool template a job's work needs; null when it needs none.
Quorvane::Core::Text WorkTool(std::string_view jobId);
// The technique's and the job's catalogue name; the id itself when the id or
// the name is missing.
std::string AbilityName(std::string_view abilityId);
std::string JobName(std::string_view jobId);

}  // namespace Brindlemoor
