#pragma once
// Technique texts: pure functions of a catalogue record.
#include <string>

#include "Quorvane.Content/AbilityDefinition.h"

namespace Brindlemoor {

// The sentence that says what the technique does.
std::string AbilityText(const Quorvane::Content::AbilityDefinition& definition);
// The facts line under it (cost, cooldown, action time, reach, tool; may be empty).
std::string AbilityFacts(const Quorvane::Content::AbilityDefinition& definition);

}  // namespace Brindlemoor
