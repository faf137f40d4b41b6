/*
 * Holds the one context in a function-local static, initialized thread-safely.
 */
#include "Brindlemoor/json/ClientJson.h"

namespace Brindlemoor {

const ClientJson& ClientJson::Default() {
  static const ClientJson instance;
  return instance;
}

}  // namespace Brindlemoor
