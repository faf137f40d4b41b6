/*
 * Keeps control rectangles in two maps: Record fills the current one, BeginFrame turns it into the
 * previous one that Find reads, and FindCurrent looks into the one still being filled.
 */
#include "Brindlemoor/ControlRegistry.h"

namespace Brindlemoor {

void ControlRegistry::BeginFrame() {
  // Swapping before clearing discards the older set and keeps the frame just finished.
  previous_.swap(current_);
  current_.clear();
}

void ControlRegistry::Record(std::string_view id, const Rectangle& canvasRect) {
  const auto found = current_.find(id);
  if (found != current_.end()) {
    found->second = canvasRect;
  } else {
    current_.emplace(std::string(id), canvasRect);
  }
}

std::optional<ControlRegistry::Rectangle> ControlRegistry::Find(std::string_view id) const {
  const auto found = previous_.find(id);
  if (found == previous_.end()) return std::nullopt;
  return found->second;
}

std::optional<ControlRegistry::Rectangle> ControlRegistry::FindCurrent(std::string_view id) const {
  const auto found = current_.find(id);
  if (found == current_.end()) return std::nullopt;
  return found->second;
}

}  // namespace Brindlemoor
