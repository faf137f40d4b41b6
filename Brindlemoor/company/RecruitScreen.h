#pragma once
// The RECRUIT view: the company's pool of recruit candidates (at most four,
// offered by the server), the gold that pays for hiring, the pool's fill and
// next arrival, the company's base upkeep, and a card per candidate with its
// career, trait, potential, the jobs it can train for, its cost and HIRE.
#include <optional>
#include <string>
#include <string_view>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class RecruitScreen {
 public:
  void Draw(ScreenContext& ctx);

  static constexpr int PoolSize = 4;

  // The base job rates of the living, present persons: their count and the
  // food and gold per hour of the job each holds or trains for.
  struct Upkeep {
    int People = 0;
    Quorvane::Core::Decimal Food;
    Quorvane::Core::Decimal Gold;
  };
  static Upkeep CompanyUpkeep(const Quorvane::Domain::CompanyState& state);
  // The aptitude group of the job's discipline is a magical one.
  static bool Magical(std::string_view jobId);
  // "Can train as ...": the career's rank-1 jobs that need no magic, with the
  // magical clause when the career has a magical rank-1 job.
  static std::string TrainableText(std::string_view career);
  // Why HIRE is refused: the depot's gold is below the cost; none otherwise.
  static std::optional<std::string> HireReason(const Quorvane::Core::Decimal& gold,
                                               const Quorvane::Core::Decimal& cost);

 private:
  void DrawCard(ScreenContext& ctx, const Quorvane::Domain::RecruitCandidate& candidate, int x,
                const Quorvane::Core::Decimal& gold);
};

}  // namespace Brindlemoor
