// The program's own command-line readers on arbitrary text: the server address
// check and the input script's steps. Nothing may crash or hang; an accepted
// address ends in one '/' and uses plain http only for this machine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Brindlemoor/CommandLine.h"
#include "Brindlemoor/ScriptStep.h"
#include "Quorvane.Core/TextUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string base = Brindlemoor::BaseAddress(text);
    if (base.empty() || base.back() != '/' || (base.size() > 1 && base[base.size() - 2] == '/')) __builtin_trap();
    const std::string scheme = Quorvane::Core::AsciiLower(Quorvane::Core::Trim(text).substr(0, 5));
    if (scheme == "http:" && !Brindlemoor::IsLoopback(Quorvane::Core::Trim(text))) __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  for (const std::string& step : Brindlemoor::ParseInputScript(text)) {
    try {
      (void)Brindlemoor::ParseScriptStep(Quorvane::Core::Trim(step));
    } catch (const Brindlemoor::ScriptStepError&) {
    }
  }
  return 0;
}
