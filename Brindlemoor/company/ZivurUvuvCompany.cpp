// [SECTION] Company and Abilities: the game object's roster, dossier frame and
// ABILITIES members. Each forwards to its object (Roster, Dossier,
// AbilitiesView), which draws from the screen context.
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Brindlemoor/company/DossierFrame.h"
#include "Brindlemoor/company/RosterScreen.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using TroopRef = Core::Ref<Domain::TroopState>;

// --- Roster ---------------------------------------------------------------------

void ZivurUvuv::DrawRoster(const Core::Ref<Domain::CompanyState>& state) {
  // The context is made for this one call and given a name because section objects such as
  // WorkSection take it by non-const reference, which a temporary cannot bind to.
  ScreenContext ctx = Screens();
  Roster->Draw(ctx, state);
}

// Lists the game object's current company; the overload below takes whichever company the caller
// passes.
std::vector<TroopRef> ZivurUvuv::RosterList() { return Roster->RosterList(State); }

std::vector<TroopRef> ZivurUvuv::RosterList(const Core::Ref<Domain::CompanyState>& state) {
  return Roster->RosterList(state);
}

bool ZivurUvuv::RosterMatches(const Domain::TroopState& troop, std::string_view filter) {
  // The namespace qualifier is required. Inside a member function the plain name finds the member
  // first, so this call would recurse without end. The same holds for StatusRank, Curriculum,
  // NextRank and Reach.
  return Brindlemoor::RosterMatches(troop, filter);
}

int ZivurUvuv::StatusRank(const Domain::TroopState& troop) { return Brindlemoor::StatusRank(troop); }

void ZivurUvuv::RosterCard(const TroopRef& troop, int y) {
  ScreenContext ctx = Screens();
  Roster->RosterCard(ctx, troop, y);
}

TroopStatusLine ZivurUvuv::TroopStatus(const Domain::TroopState& troop) {
  return Roster->TroopStatus(Screens(), troop);
}

// The troop is dereferenced at once, so it must not be null. The selection is kept as an id, which
// UpdateDossierKeys compares with the roster entries to find its place, and the roster is then
// asked to reveal the troop.
void ZivurUvuv::Select(const TroopRef& troop) {
  SelectedId = troop->Id().Get();
  Roster->Reveal(State, troop);
}

// --- Dossier frame -----------------------------------------------------------------

void ZivurUvuv::DrawDossier() {
  ScreenContext ctx = Screens();
  Dossier->Draw(ctx);
}

void ZivurUvuv::DrawRecruitEmptyState(const TroopRef& troop) {
  ScreenContext ctx = Screens();
  Dossier->DrawRecruitEmptyState(ctx, troop);
}

void ZivurUvuv::UpdateDossierKeys() {
  // Without a company or while a modal is open, no dossier key is handled, and the context is not
  // even built.
  if (State.IsNull() || Modal()) return;
  ScreenContext ctx = Screens();
  Dossier->UpdateKeys(ctx);
}

// --- Abilities -------------------------------------------------------------------------

bool ZivurUvuv::AbilityIcon(std::string_view abilityId, int x, int y, int size) {
  // The drawing helper takes the canvas itself instead of a screen context, so Canvas must be set
  // before this is called.
  return Brindlemoor::AbilityIcon(*Canvas, abilityId, x, y, size);
}

std::vector<const Quorvane::Content::AbilityDefinition*> ZivurUvuv::Curriculum(const Domain::TroopState& troop) {
  return Brindlemoor::Curriculum(troop);
}

void ZivurUvuv::ScrollAbilities(Point pointer, int wheel) {
  ScreenContext ctx = Screens();
  // The pointer is passed on exactly as received; no shift into the section's coordinates happens
  // here.
  AbilitiesView->Scroll(ctx, pointer, wheel);
}

void ZivurUvuv::DrawAbilities() {
  ScreenContext ctx = Screens();
  AbilitiesView->Draw(ctx);
}

void ZivurUvuv::DrawLoadout(const TroopRef& troop,
                            const std::vector<const Quorvane::Content::AbilityDefinition*>& curriculum) {
  ScreenContext ctx = Screens();
  AbilitiesView->DrawLoadout(ctx, troop, curriculum);
}

bool ZivurUvuv::OrderChip(std::string_view label, int x, int y, int width, bool chosen) {
  ScreenContext ctx = Screens();
  // Called on the class and not through AbilitiesView: the function is static, so it works from
  // the context and arguments without a view object. SendAbilityOrder and DrawCurriculumPreview
  // are called the same way.
  return AbilitiesSection::OrderChip(ctx, label, x, y, width, chosen);
}

void ZivurUvuv::SendAbilityOrder(const Domain::TroopState& troop, std::string_view abilityId,
                                 const Domain::AbilityOrder& current, const AbilityOrderChange& change) {
  ScreenContext ctx = Screens();
  AbilitiesSection::SendAbilityOrder(ctx, troop, abilityId, current, change);
}

void ZivurUvuv::DrawProgression(const TroopRef& troop) {
  ScreenContext ctx = Screens();
  AbilitiesView->DrawProgression(ctx, troop);
}

void ZivurUvuv::DrawCurriculumPreview(std::string_view jobId) {
  ScreenContext ctx = Screens();
  AbilitiesSection::DrawCurriculumPreview(ctx, jobId);
}

RankPreview ZivurUvuv::NextRank(const Domain::TroopState& troop) const { return Brindlemoor::NextRank(troop); }

double ZivurUvuv::Reach(const Quorvane::Content::JobDefinition& profile, const Domain::EquipmentBonuses& bonuses,
                        std::string_view jobId) {
  return Brindlemoor::Reach(profile, bonuses, jobId);
}

}  // namespace Brindlemoor
