// Texts of the sign-in form that need nothing of the game object.
#include "Brindlemoor/SignInTexts.h"

#include <exception>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;

std::string ErrorMessage(std::string_view body, int status) {
  try {
    const JsonElement root = JsonElement::Parse(body);
    JsonElement message;
    if (root.IsObject() && root.TryGetProperty("message", message) && message.IsString() &&
        !message.Node().Text().empty()) {
      return std::string(message.Node().Text());
    }
  } catch (const std::exception&) {
    // Not JSON: the status and the body as they came.
  }
  if (status == 429) return "Too many attempts. Wait a minute and try again.";
  return "HTTP " + Core::ToText(status) + ": " + std::string(body);
}

std::size_t FieldLimit(int index) {
  if (index == ZivurUvuv::CompanyNameField) return 28;
  if (index == ZivurUvuv::EmailField) return 100;
  return 128;
}

}  // namespace Brindlemoor
