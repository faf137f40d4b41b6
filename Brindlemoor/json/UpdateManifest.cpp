#include "Brindlemoor/json/UpdateManifest.h"

namespace Brindlemoor {

JsonObjectContract<Manifest> JsonRecord<Manifest>::Create() {
  using Quorvane::Core::List;
  using Quorvane::Core::Text;
  return JsonObjectContract<Manifest>::Bound(
      JsonParam("File", &Manifest::File), JsonParam("Sha256", &Manifest::Sha256), JsonParam("Size", &Manifest::Size),
      JsonParam("Version", &Manifest::Version, Text()), JsonParam("Notes", &Manifest::Notes, List<Text>()));
}

}  // namespace Brindlemoor
