#pragma once
// The onboarding guide's value records: one step with its done flag, the pointer
// to the screen, troop and control to use next, and the whole guide.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

struct TutorialStep {
  Core::Text Id;
  Core::Text Title;
  bool Done = false;

  friend bool operator==(const TutorialStep& a, const TutorialStep& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Title, b.Title) && FieldEquals(a.Done, b.Done);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Title, Done); }
  std::string ToString() const {
    return Core::RecordText("TutorialStep").Field("Id", Id).Field("Title", Title).Field("Done", Done).Done();
  }
};

struct TutorialAction {
  // "personnel", "camp-facilities", "camp-bags", "camp-operations", "orders" or "defense".
  Core::Text Place;
  Core::Text TroopId;  // the troop to select, or none
  Core::Text Control;  // the choice or button to use, or none
  Core::Text Value;    // a quantity or a cell number as text, or none

  friend bool operator==(const TutorialAction& a, const TutorialAction& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Place, b.Place) && FieldEquals(a.TroopId, b.TroopId) && FieldEquals(a.Control, b.Control) &&
           FieldEquals(a.Value, b.Value);
  }
  std::size_t Hash() const { return Core::RecordHash(Place, TroopId, Control, Value); }
  std::string ToString() const {
    return Core::RecordText("TutorialAction")
        .Field("Place", Place)
        .Field("TroopId", TroopId)
        .Field("Control", Control)
        .Field("Value", Value)
        .Done();
  }
};

// The step list compares by identity, every other member by value.
struct TutorialGuide {
  Core::List<TutorialStep> Steps;  // every step in content order; read-only
  std::int32_t Current = 0;        // index into Steps; -1 when the guide is complete
  Core::Text Instruction;
  Core::Text Progress;                   // a progress or waiting line, or none
  std::optional<TutorialAction> Action;  // none when there is nothing to point at
  bool Complete = false;
  bool Detour = false;  // the texts come from an emergency, not from the current step

  // The entry of Steps at Current; none when Current is negative or past the list.
  std::optional<TutorialStep> Step() const {
    if (Current < 0 || static_cast<std::size_t>(Current) >= Steps.Count()) return std::nullopt;
    return Steps[static_cast<std::size_t>(Current)];
  }

  friend bool operator==(const TutorialGuide& a, const TutorialGuide& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Steps, b.Steps) && FieldEquals(a.Current, b.Current) &&
           FieldEquals(a.Instruction, b.Instruction) && FieldEquals(a.Progress, b.Progress) &&
           FieldEquals(a.Action, b.Action) && FieldEquals(a.Complete, b.Complete) && FieldEquals(a.Detour, b.Detour);
  }
  std::size_t Hash() const { return Core::RecordHash(Steps, Current, Instruction, Progress, Action, Complete, Detour); }
  std::string ToString() const {
    return Core::RecordText("TutorialGuide")
        .Field("Steps", Steps)
        .Field("Current", Current)
        .Field("Instruction", Instruction)
        .Field("Progress", Progress)
        .Field("Action", Action)
        .Field("Complete", Complete)
        .Field("Detour", Detour)
        .Done();
  }
};

}  // namespace Quorvane::Domain
