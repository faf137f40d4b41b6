/*
 * Binds the sign-in request and the session reply to their JSON names; both contracts include the
 * password or token, which the records' text forms leave out.
 */
#include "Brindlemoor/json/AccountMessages.h"

namespace Brindlemoor {

JsonObjectContract<AccountRequest> JsonRecord<AccountRequest>::Create() {
  using R = AccountRequest;
  return JsonObjectContract<R>::Bound(JsonParam("Name", &R::Name), JsonParam("Email", &R::Email),
                                      JsonParam("Password", &R::Password));
}

JsonObjectContract<Session> JsonRecord<Session>::Create() {
  return JsonObjectContract<Session>::Bound(JsonParam("CompanyId", &Session::CompanyId),
                                            JsonParam("Token", &Session::Token));
}

}  // namespace Brindlemoor
