/*
 * Answers queries about a company's trophies by reading company.Legacy->Trophies afresh on each
 * call. Nothing but the shared empty list outlives a call. Both loops skip null entries and
 * trophies that are not on display.
 */
#include "Quorvane.Domain/TrophySystem.h"

#include "Quorvane.Content/TrophyContent.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

namespace {

using TrophyList = Core::List<Core::Ref<Trophy>>;

// Handed out for every line without a trophy list; nobody adds to it.
const TrophyList& NoTrophies() {
  static const TrophyList empty = TrophyList::New();
  return empty;
}

}  // namespace

TrophyList TrophySystem::All(const CompanyState& company) {
  const TrophyList& trophies = company.Legacy->Trophies;
  return trophies.IsNull() ? NoTrophies() : trophies;
}

std::int32_t TrophySystem::Displayed(const CompanyState& company) {
  std::int32_t count = 0;
  for (const auto& trophy : company.Legacy->Trophies)
    if (trophy && trophy->Displayed) ++count;
  return count;
}

double TrophySystem::Bonus(const CompanyState& company, const Core::Text& benefitId) {
  if (benefitId.IsNull()) return 0;
  // The benefit is looked up once, ahead of the loop, so an unknown id costs no walk. With a Power
  // of 5, two displayed trophies giving it add up to 10.
  const Content::TrophyBenefit* benefit = Content::TrophyContent::Benefits().TryGet(benefitId.Get());
  if (benefit == nullptr) return 0;
  double total = 0;
  for (const auto& trophy : company.Legacy->Trophies)
    if (trophy && trophy->Displayed && trophy->BenefitId == benefitId) total += benefit->Power;
  return total;
}

}  // namespace Quorvane::Domain
