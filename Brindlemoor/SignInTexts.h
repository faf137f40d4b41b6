#pragma once
// Texts of the sign-in form that need nothing of the game object: the message
// of a failed request (also the feedback form's) and the fields' limits.
#include <cstddef>
#include <string>
#include <string_view>

namespace Brindlemoor {

// The message for a failed account request: the reply's "message" when it is
// a non-empty string, else a fixed line for 429, else "HTTP <status>: <body>".
std::string ErrorMessage(std::string_view body, int status);
// The limit of a form field in UTF-16 code units (company name 28, e-mail
// 100, password 128).
std::size_t FieldLimit(int index);

}  // namespace Brindlemoor
