#pragma once
// ReportSystem: the return report shown when the player comes back (events per
// category since the last acknowledgement, kills since then, present dangers)
// and the short duration format of the report and the client frame.
// Stateless; every call builds afresh from the state it is given.
#include <cstdint>
#include <optional>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Domain/ReturnReport.h"

namespace Quorvane::Domain {

class CompanyState;

class ReportSystem {
 public:
  ReportSystem() = delete;

  // The report. The categories are the eight of EventCategory::All in order,
  // then any other counted category in ordinal order; one with nothing new has
  // no group. deadline is the collapse deadline of the company's nation, taken
  // from the world document: none while the nation stands.
  static ReturnReport Build(const CompanyState& company, std::int64_t now, std::optional<std::int64_t> deadline);

  // The present dangers, every "Critical" one before the others, each severity
  // in the order of the checks.
  static Core::List<ReportDanger> Dangers(const CompanyState& company, std::int64_t now,
                                          std::optional<std::int64_t> deadline);

  // "4m 07s" under an hour, "1h 05m" from an hour on; 0 or less is "0m 00s".
  static std::string Duration(std::int64_t ticks);
};

}  // namespace Quorvane::Domain
