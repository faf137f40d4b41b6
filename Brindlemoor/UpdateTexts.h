#pragma once
// Texts of the update screen that need nothing of the game object: the sizes
// in megabytes and the progress line of a download.
#include <string>

#include "Brindlemoor/ClientUpdater.h"

namespace Brindlemoor {

// A size in bytes as mebibytes with one decimal ("0.0"): 24748646 -> "23.6".
std::string Megabytes(double bytes);
// "23.6 of 38.1 MB  ·  4.2 MB/s  ·  about 4 s left"; the amount alone while
// the speed is not known yet.
std::string DownloadStats(const ClientUpdater& updater);

}  // namespace Brindlemoor
