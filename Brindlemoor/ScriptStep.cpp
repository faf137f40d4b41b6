/*
 * Turns the text of an input script into typed steps in two passes: ParseInputScript cuts the
 * whole value at ';', and ParseScriptStep reads one piece into a ScriptStep. Numbers and key names
 * go through small helpers that throw ScriptStepError, so a bad value yields no step at all. A
 * wrong number of parts is milder: the step comes back with its Type still None.
 */
#include "Brindlemoor/ScriptStep.h"

#include <vector>

#include "Brindlemoor/OptionNumbers.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Engine = Quorvane::Engine;

namespace {

// Gives one part more than there are separators: "a,,b" gives three with an empty middle one, and
// empty text gives one empty part. The parts are views into the caller's text.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::int32_t Integer(std::string_view text) {
  if (auto v = ParseInteger(text)) return *v;
  throw ScriptStepError("not an integer: \"" + std::string(text) + "\"");
}

double Number(std::string_view text) {
  if (auto v = ParseNumber(text)) return *v;
  throw ScriptStepError("not a number: \"" + std::string(text) + "\"");
}

Engine::Keys Key(std::string_view text) {
  if (auto key = Engine::KeyFromName(Core::Trim(text))) return *key;
  throw ScriptStepError("not a key: \"" + std::string(text) + "\"");
}

}  // namespace

std::deque<std::string> ParseInputScript(std::string_view value) {
  std::deque<std::string> steps;
  for (std::string_view part : SplitAt(value, ';')) {
    // Pieces are not trimmed here, so one of blanks alone is kept as a step.
    if (!part.empty()) steps.emplace_back(part);
  }
  return steps;
}

ScriptStep ParseScriptStep(std::string_view step) {
  using Kind = ScriptStep::Kind;
  ScriptStep s;
  const auto has = [&](std::string_view prefix) { return Core::StartsWith(step, prefix); };
  const auto rest = [&](std::string_view prefix) { return step.substr(prefix.size()); };
  if (has("click:")) {
    const auto parts = SplitAt(rest("click:"), ',');
    if (parts.size() != 2) return s;
    s.At = {Integer(parts[0]), Integer(parts[1])};
    s.Type = Kind::Click;
  } else if (has("shot:")) {
    s.Text = std::string(rest("shot:"));
    s.Type = Kind::Shot;
  } else if (has("zoom:")) {
    s.X = Number(rest("zoom:"));
    s.Type = Kind::Zoom;
  } else if (has("center:")) {
    const auto parts = SplitAt(rest("center:"), ',');
    if (parts.size() != 2) return s;
    s.X = Number(parts[0]);
    s.Y = Number(parts[1]);
    s.Type = Kind::Center;
  } else if (has("hold:")) {
    const auto parts = SplitAt(rest("hold:"), ',');
    if (parts.size() != 2) return s;
    s.Key = Key(parts[0]);
    s.Seconds = Number(parts[1]);
    s.Type = Kind::Hold;
  } else if (has("press:")) {
    s.Key = Key(rest("press:"));
    s.Type = Kind::Press;
  } else if (has("type:")) {
    s.Text = std::string(rest("type:"));
    s.Type = Kind::Type;
  } else if (has("drag:")) {
    const auto parts = SplitAt(rest("drag:"), ',');
    // "drag:10,20,-5,0,30" gives At (10, 20), Move (-5, 0) and Frames 30. The count is checked
    // before any part is read.
    if (parts.size() != 5) return s;
    s.At = {Integer(parts[0]), Integer(parts[1])};
    s.Move = {Integer(parts[2]), Integer(parts[3])};
    s.Frames = Integer(parts[4]);
    s.Type = Kind::Drag;
  } else if (has("exit")) {
    // Matched as a prefix like the others, so "exit now" ends the loop too.
    s.Type = Kind::Exit;
  }
  return s;
}

}  // namespace Brindlemoor
