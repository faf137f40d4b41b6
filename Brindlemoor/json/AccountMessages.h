#pragma once
// Sign-in messages. AccountRequest is the body of each of the four sign-in
// posts (login, register, reset, local test company); Session is the reply to
// all four and the content of "session.json": the company the player leads and
// the session token that authorises every later game request and the chat.
//
// Neither text form shows the secret: AccountRequest leaves the password out
// and Session the token, so a record can be logged or printed safely. Equality
// and the hash still cover every field.
#include <cstddef>
#include <string>
#include <utility>

#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

struct AccountRequest {
  Quorvane::Core::Text Name;      // the company name typed on the sign-in screen
  Quorvane::Core::Text Email;     // the account's email address
  Quorvane::Core::Text Password;  // the password typed; on the reset form, the new one

  AccountRequest() = default;
  AccountRequest(Quorvane::Core::Text name, Quorvane::Core::Text email, Quorvane::Core::Text password)
      : Name(std::move(name)), Email(std::move(email)), Password(std::move(password)) {}

  friend bool operator==(const AccountRequest& a, const AccountRequest& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.Name, b.Name) && FieldEquals(a.Email, b.Email) && FieldEquals(a.Password, b.Password);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(Name, Email, Password); }
  // "AccountRequest { Name = ..., Email = ... }": no password.
  std::string ToString() const {
    return Quorvane::Core::RecordText("AccountRequest").Field("Name", Name).Field("Email", Email).Done();
  }
};

// The signed-in session (ZivurUvuv::Session).
struct Session {
  Quorvane::Core::Text CompanyId;  // goes into the company paths of the game API
  Quorvane::Core::Text Token;      // "Bearer" authorization and chat sign-in

  Session() = default;
  Session(Quorvane::Core::Text companyId, Quorvane::Core::Text token)
      : CompanyId(std::move(companyId)), Token(std::move(token)) {}

  friend bool operator==(const Session& a, const Session& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.CompanyId, b.CompanyId) && FieldEquals(a.Token, b.Token);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(CompanyId, Token); }
  // "Session { CompanyId = ... }": no token.
  std::string ToString() const { return Quorvane::Core::RecordText("Session").Field("CompanyId", CompanyId).Done(); }
};

template <>
struct JsonRecord<AccountRequest> {
  static JsonObjectContract<AccountRequest> Create();
};
template <>
struct JsonRecord<Session> {
  static JsonObjectContract<Session> Create();
};

}  // namespace Brindlemoor
