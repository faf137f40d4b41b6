#pragma once
// The two jobs that bring fighters who are not people: the handler with kennel
// creatures, and the conjurer with summons that last a fixed time. Holds the two
// jobs, the creatures, the summons, the companion effect keys and the two jobs'
// curricula. The creature table can be first used on the network thread (a
// kennel state reads it while a reply is decoded); it is built exactly once.
#include <string>
#include <vector>

#include "Quorvane.Content/AbilityDefinition.h"
#include "Quorvane.Content/CreatureDefinition.h"
#include "Quorvane.Content/JobCurriculum.h"
#include "Quorvane.Content/JobDefinition.h"
#include "Quorvane.Content/SummonDefinition.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class CompanionContent {
 public:
  CompanionContent() = delete;

  // 5, the class's first decimal constant; carried as data.
  static Core::Decimal Constant1();
  // "handler" and "conjurer"; GameContent::Jobs() includes them.
  static const std::vector<JobDefinition>& Jobs();
  static const Core::OrderedMap<std::string, CreatureDefinition>& Creatures();  // hound, war-boar
  static const Core::OrderedMap<std::string, SummonDefinition>& Summons();      // bound-shade, bone-servant
  // Carried as data.
  static const std::vector<std::string>& EffectKeys();
  // The handler's and the conjurer's curricula; AbilityContent joins them into its table.
  static const std::vector<JobCurriculum>& Curricula();
  // New records of the two jobs' ten abilities, in table order, consumed once
  // while AbilityContent::Abilities() is built. Defined with the one ability
  // table, in AbilityContent.cpp.
  static std::vector<AbilityDefinition> Abilities();
};

}  // namespace Quorvane::Content
