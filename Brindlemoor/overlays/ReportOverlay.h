#pragma once
// The return report: the modal sheet that tells a returning player what
// happened while the client was closed and what is dangerous now
// (overlays/ReportOverlay.cpp). It holds whether the sheet is open; the report
// itself is built afresh every frame from the shown state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/ReturnReport.h"

namespace Brindlemoor {

class ScreenContext;

// The heading of an event category ("Loss" -> "LOSSES"; an unknown one upper-cased).
std::string Label(std::string_view category);
// The tab a report line opens: by the subject's kind, else by the category.
std::string LinkTab(std::string_view category, const Quorvane::Core::Text& subject);
// How many lines each history group shows: blocks[g][i] is the height of
// line i of group g; the column starts at y and ends at bottom.
std::vector<std::size_t> HistoryShares(const std::vector<std::vector<int>>& blocks, int y, int bottom);
// The collapse deadline of the company's nation in the world document, if any.
std::optional<std::int64_t> EvacuationDeadline(const JsonElement& world, const Quorvane::Domain::CompanyState& state);

class ReportOverlay {
 public:
  using ReportDanger = Quorvane::Domain::ReportDanger;
  using ReportGroup = Quorvane::Domain::ReportGroup;

  // The sheet, rebuilt from the shown state, world and tick; handles its clicks.
  void Draw(ScreenContext& ctx);
  void DrawDangers(ScreenContext& ctx, const Quorvane::Core::List<ReportDanger>& dangers, int x, int y, int width,
                   int bottom);
  void DrawHistory(ScreenContext& ctx, const Quorvane::Core::List<ReportGroup>& groups, int x, int y, int width,
                   int bottom);
  // Follows a line to its tab (and troop) and closes the sheet.
  void OpenLink(ScreenContext& ctx, std::string_view category, const Quorvane::Core::Text& subject);

  // Back asks the layer on top: open, and closing it.
  bool IsOpen() const { return ReportOpen; }
  void Close() { ReportOpen = false; }

  bool ReportOpen = false;
  bool ReportDecided = false;  // the first state has decided whether the sheet opens
};

}  // namespace Brindlemoor
