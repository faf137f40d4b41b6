/*
 * Holds the values that ReportSystem fills in: a ReturnReport carries one list of dangers and one
 * of category groups, and each group carries its recent events. Each type names its fields
 * separately in its constructor, equality, hash and text, so a new field has to be added in all
 * four places to take full part in the value.
 */
#pragma once
// The return report: what happened since the player last acknowledged it, and
// the dangers present now. Immutable values built afresh on each request; list
// fields compare by identity.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/GameEvent.h"

namespace Quorvane::Domain {

struct ReportDanger {
  Core::Text Severity = "";  // "Critical" or "Warning"
  Core::Text Category = "";
  // The field has the same name as its type, so the type is written as Core::Text in this struct.
  Core::Text Text = "";  // a finished sentence
  Core::Text Subject;    // an event subject, or null

  ReportDanger() = default;
  ReportDanger(Core::Text severity, Core::Text category, Core::Text text, Core::Text subject)
      : Severity(std::move(severity)),
        Category(std::move(category)),
        Text(std::move(text)),
        Subject(std::move(subject)) {}

  friend bool operator==(const ReportDanger& a, const ReportDanger& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Severity, b.Severity) && FieldEquals(a.Category, b.Category) && FieldEquals(a.Text, b.Text) &&
           FieldEquals(a.Subject, b.Subject);
  }
  // Uses the same fields as the equality, so that equal dangers hash alike.
  std::size_t Hash() const { return Core::RecordHash(Severity, Category, Text, Subject); }
  std::string ToString() const {
    return Core::RecordText("ReportDanger")
        .Field("Severity", Severity)
        .Field("Category", Category)
        .Field("Text", Text)
        .Field("Subject", Subject)
        .Done();
  }
};

// One category with something new. Count is the full number and Lines only a sample of it: nine
// new events give a Count of 9 and at most six lines.
struct ReportGroup {
  Core::Text Category = "";
  std::int64_t Count = 0;                  // events of the category since the acknowledgement
  Core::List<Core::Ref<GameEvent>> Lines;  // newest first, at most 6

  ReportGroup() = default;
  ReportGroup(Core::Text category, std::int64_t count, Core::List<Core::Ref<GameEvent>> lines)
      : Category(std::move(category)), Count(count), Lines(std::move(lines)) {}

  friend bool operator==(const ReportGroup& a, const ReportGroup& b) {
    using Core::FieldEquals;
    // Lines match only when both groups share the same list object; equal events in two lists are
    // not enough.
    return FieldEquals(a.Category, b.Category) && FieldEquals(a.Count, b.Count) && FieldEquals(a.Lines, b.Lines);
  }
  std::size_t Hash() const { return Core::RecordHash(Category, Count, Lines); }
  std::string ToString() const {
    return Core::RecordText("ReportGroup")
        .Field("Category", Category)
        .Field("Count", Count)
        .Field("Lines", Lines)
        .Done();
  }
};

struct ReturnReport {
  // The newest event counted when the report was built.
  std::int64_t ThroughSequence = 0;
  // Tick of the last acknowledgement, which stays 0 until there is one; EverAcknowledged tells
  // whether it means anything.
  std::int64_t SinceTick = 0;
  bool EverAcknowledged = false;
  std::int32_t KillsSince = 0;
  // The sum of the groups' counts, not of their lines: groups of 3 and 9 give 12.
  std::int64_t Unacknowledged = 0;
  // Critical dangers come first, as Dangers sorted them.
  Core::List<ReportDanger> Dangers;
  Core::List<ReportGroup> Groups;

  ReturnReport() = default;
  ReturnReport(std::int64_t throughSequence, std::int64_t sinceTick, bool everAcknowledged, std::int32_t killsSince,
               std::int64_t unacknowledged, Core::List<ReportDanger> dangers, Core::List<ReportGroup> groups)
      : ThroughSequence(throughSequence),
        SinceTick(sinceTick),
        EverAcknowledged(everAcknowledged),
        KillsSince(killsSince),
        Unacknowledged(unacknowledged),
        Dangers(std::move(dangers)),
        Groups(std::move(groups)) {}

  friend bool operator==(const ReturnReport& a, const ReturnReport& b) {
    using Core::FieldEquals;
    // ReportSystem::Build makes new lists on each call, so two reports built from the same state
    // do not compare equal. Compare the single fields to see whether anything changed.
    return FieldEquals(a.ThroughSequence, b.ThroughSequence) && FieldEquals(a.SinceTick, b.SinceTick) &&
           FieldEquals(a.EverAcknowledged, b.EverAcknowledged) && FieldEquals(a.KillsSince, b.KillsSince) &&
           FieldEquals(a.Unacknowledged, b.Unacknowledged) && FieldEquals(a.Dangers, b.Dangers) &&
           FieldEquals(a.Groups, b.Groups);
  }
  std::size_t Hash() const {
    // The lists take part here as they do in the equality, so the hash is no stable key for a
    // report's content across builds.
    return Core::RecordHash(ThroughSequence, SinceTick, EverAcknowledged, KillsSince, Unacknowledged, Dangers, Groups);
  }
  std::string ToString() const {
    return Core::RecordText("ReturnReport")
        .Field("ThroughSequence", ThroughSequence)
        .Field("SinceTick", SinceTick)
        .Field("EverAcknowledged", EverAcknowledged)
        .Field("KillsSince", KillsSince)
        .Field("Unacknowledged", Unacknowledged)
        .Field("Dangers", Dangers)
        .Field("Groups", Groups)
        .Done();
  }
};

}  // namespace Quorvane::Domain
