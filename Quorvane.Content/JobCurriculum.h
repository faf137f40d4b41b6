#pragma once
// The curriculum of one job: its discipline, its rank in that discipline, its two
// basic abilities and the experience a troop needs to reach the rank.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct JobCurriculum {
  std::string JobId;
  std::string Discipline;
  std::int32_t Rank = 0;
  std::string BasicActiveId;
  std::string BasicPassiveId;
  double RequiredExperience = 0;

  friend bool operator==(const JobCurriculum& a, const JobCurriculum& b) {
    using Core::FieldEquals;
    return FieldEquals(a.JobId, b.JobId) && FieldEquals(a.Discipline, b.Discipline) && FieldEquals(a.Rank, b.Rank) &&
           FieldEquals(a.BasicActiveId, b.BasicActiveId) && FieldEquals(a.BasicPassiveId, b.BasicPassiveId) &&
           FieldEquals(a.RequiredExperience, b.RequiredExperience);
  }

  std::size_t Hash() const {
    return Core::RecordHash(JobId, Discipline, Rank, BasicActiveId, BasicPassiveId, RequiredExperience);
  }

  std::string ToString() const {
    return Core::RecordText("JobCurriculum")
        .Field("JobId", JobId)
        .Field("Discipline", Discipline)
        .Field("Rank", Rank)
        .Field("BasicActiveId", BasicActiveId)
        .Field("BasicPassiveId", BasicPassiveId)
        .Field("RequiredExperience", RequiredExperience)
        .Done();
  }
};

}  // namespace Quorvane::Content
