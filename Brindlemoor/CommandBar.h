#pragma once
// The command bar's navigation tabs, as free functions of their tab ids.
#include <string>
#include <string_view>

#include "Quorvane.Engine/Geometry.h"

namespace Brindlemoor {

// The navigation tab of a tab id ("COMPANY" for the dossier sections and
// RECRUIT, else the id itself).
std::string NavId(std::string_view tab);
// The rectangle of a tab id's navigation tab in the command bar.
Quorvane::Engine::Rectangle NavRect(std::string_view tab);

}  // namespace Brindlemoor
