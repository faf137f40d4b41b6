// [SECTION] Sign-in: the screen shown while no company state is loaded, its
// form and the account request.
//
// Modes and their fields, in focus order:
//   "REGISTER"            company name, e-mail, password   api/accounts/register
//   "LOCAL"               company name                     api/companies (loopback servers only)
//   "SIGN IN", "RESET"    e-mail, password                 api/accounts/login, api/accounts/reset
// The request carries only the fields its mode shows: the company name never
// goes to the login, and no password goes to the guest company.
//
// Typing (Type), first match wins:
//   Tab / U+0009            next field of the mode (previous with Shift), wrapping
//   Enter / U+000A, U+000D  start the request, unless a network task runs
//   U+007F, LCtrl+Backspace clear the field
//   Backspace / U+0008      remove the last character (a whole surrogate pair)
//   other control character ignored
//   anything else           appended when it fits the field's limit in UTF-16
//                           units; a character that would not fit whole is
//                           dropped, so a field never ends in half a pair
//
// Found (the network task): post, read the session, hand it to the hand-off,
// write the session file, set the authorization header, then one poll. A
// session file that cannot be written does not end the sign-in: the session
// stays in memory for this run and the status line says so.
#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>

#include "Brindlemoor/SignInTexts.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonWriter.h"
#include "Brindlemoor/overlays/ChatOverlay.h"
#include "Brindlemoor/overlays/FeedbackForm.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;

namespace {

struct HelpText {
  const char* Heading;
  const char* Body;
};

HelpText HelpOf(const std::string& mode) {
  if (mode == "REGISTER") {
    return {"FOUND A COMPANY",
            "One company per account. Any password works\nduring the playtest, even a single character.\n\nA field "
            "guide then walks you through training,\npreparation and clearing your first zone."};
  }
  if (mode == "RESET") {
    return {"RESET PASSWORD",
            "Playtest rule: knowing an account's email is\nenough to set a new password. Other sessions\nfor that "
            "company are signed out."};
  }
  if (mode == "LOCAL") {
    return {"LOCAL PLAYTEST",
            "Founds a guest company with no account.\nOffered only against a development server\non this machine. A "
            "field guide leads the\nfirst session to a cleared zone 0."};
  }
  return {"RETURN TO YOUR COMPANY",
          "Sign in with the email you registered.\nNew here? Choose Register to found a company."};
}

constexpr const char* HelpFooter =
    "YOUR COMPANY CONTINUES WHEN YOU CLOSE THIS WINDOW.\n\nSERVER OUTAGES PAUSE WORLD TIME.\n\nTAB MOVES BETWEEN "
    "FIELDS. ENTER SUBMITS.";

constexpr const char* ConnectedText = "Company connected. Orders run on the server.";

// The UTF-8 length of the last character of a non-empty text (1 for a stray byte).
std::size_t LastCharacterLength(const std::string& text) {
  std::size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  std::size_t length = 1;
  Core::DecodeUtf8(text, start, length);
  return start + length == text.size() ? length : 1;
}

bool IsControl(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

}  // namespace

// --- The form --------------------------------------------------------------------

const std::vector<int>& ZivurUvuv::FormFields() const {
  static const std::vector<int> registerFields{CompanyNameField, EmailField, PasswordField};
  static const std::vector<int> localFields{CompanyNameField};
  static const std::vector<int> accountFields{EmailField, PasswordField};
  if (SignInMode == "REGISTER") return registerFields;
  if (SignInMode == "LOCAL") return localFields;
  return accountFields;
}

std::string& ZivurUvuv::FieldText(int index) {
  if (index == CompanyNameField) return CompanyName;
  if (index == EmailField) return Email;
  return Password;
}

void ZivurUvuv::ResetSignInForm() {
  Password.clear();
  SignInMode = "SIGN IN";
  FocusedField = FormFields().front();
}

void ZivurUvuv::TextTyped(char32_t character, Keys key) {
  // Signed out: the form. (A sign-in's new session reaches CurrentSession only
  // through the hand-off, so the form keeps typing while the request runs.)
  if (State.IsNull() && !CurrentSession) {
    Type(character, key);
  } else if (FeedbackView->FeedbackOpen) {
    FeedbackType(character, key);
  } else if (Chat->ChatTyping) {
    ChatType(character, key);
  }
}

void ZivurUvuv::Type(char32_t character, Keys key) {
  const std::vector<int>& fields = FormFields();
  auto at = std::find(fields.begin(), fields.end(), FocusedField);
  if (at == fields.end()) {
    FocusedField = fields.front();
    at = fields.begin();
  }
  const auto held = [this](Keys k) { return Canvas && Canvas->Keyboard.IsKeyDown(k); };

  if (key == Keys::Tab || character == U'\t') {
    const auto count = static_cast<std::ptrdiff_t>(fields.size());
    const std::ptrdiff_t step = held(Keys::LeftShift) || held(Keys::RightShift) ? count - 1 : 1;
    FocusedField = fields[static_cast<std::size_t>((at - fields.begin() + step) % count)];
    return;
  }
  if (key == Keys::Enter || character == U'\n' || character == U'\r') {
    if (!NetworkRunning()) NetworkTask = Found();
    return;
  }
  std::string& text = FieldText(FocusedField);
  const bool backspace = key == Keys::Back || character == U'\b';
  if (character == 0x7F || (backspace && held(Keys::LeftControl))) {
    text.clear();
  } else if (backspace) {
    if (!text.empty()) text.erase(text.size() - LastCharacterLength(text));
  } else if (IsControl(character) || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) {
    // Control characters and lone surrogate halves never enter a field.
  } else {
    const std::size_t units = character > 0xFFFF ? 2 : 1;
    if (Core::Utf16Length(text) + units <= FieldLimit(FocusedField)) Core::AppendUtf8(text, character);
  }
}

// --- The account request -------------------------------------------------------------

std::string ZivurUvuv::AccountPath() const {
  if (SignInMode == "LOCAL") return "api/companies";
  if (SignInMode == "REGISTER") return "api/accounts/register";
  if (SignInMode == "RESET") return "api/accounts/reset";
  return "api/accounts/login";
}

std::string ZivurUvuv::AccountBody() const {
  // The names of AccountRequest's JSON form, for the fields of this mode only.
  JsonWriter w;
  w.StartObject();
  for (const int field : FormFields()) {
    if (field == CompanyNameField) {
      w.Key("name");
      w.String(std::string_view(CompanyName));
    } else if (field == EmailField) {
      w.Key("email");
      w.String(std::string_view(Email));
    } else {
      w.Key("password");
      w.String(std::string_view(Password));
    }
  }
  w.EndObject();
  return w.Take();
}

std::string ZivurUvuv::ErrorMessage(std::string_view body, int status) {
  return Brindlemoor::ErrorMessage(body, status);
}

std::future<void> ZivurUvuv::Found() {
  // The request is made here, on the main thread, so that typing while it
  // runs cannot change what is sent.
  const std::string path = AccountPath();
  const std::string body = AccountBody();
  SignInLink link = Link;
  if (!link.Post) {
    link.Post = [this](const std::string& p, const std::string& b) {
      if (!Http) throw std::runtime_error("No HTTP client.");
      HttpRequest request;
      request.Method = "POST";
      request.Path = p;
      request.Body = b;
      return Http->Send(request);
    };
  }
  if (!link.Save) link.Save = [this](const Session& s) { WriteSession(s); };
  if (!link.Authorize) {
    link.Authorize = [this](const Session& s) {
      if (Http) Http->SetBearer(s.Token);
    };
  }
  if (!link.PollNow) link.PollNow = [this](const Session& s) { PollCycle(s); };
  if (!link.Start) link.Start = [this](std::function<void()> work) { return StartNetworkTask(std::move(work)); };

  return link.Start([this, link, path, body] {
    Session session;
    std::optional<std::string> unsaved;
    try {
      const HttpResponse reply = link.Post(path, body);
      if (!reply.IsSuccess()) {
        PendingStatus = ErrorMessage(reply.Body, reply.Status);
        NetCycle.Offline = true;
        return;
      }
      const std::optional<Session> read = ClientJson::Default().Session().Read(reply.Body);
      // A session without a company or a token could sign nothing in.
      if (!read || read->CompanyId.IsNullOrEmpty() || read->Token.IsNullOrEmpty()) {
        throw std::runtime_error("Invalid account response");
      }
      session = *read;
      PendingSession = session;
      try {
        link.Save(session);
      } catch (const std::exception& e) {
        unsaved = e.what();
      }
      link.Authorize(session);
      PendingStatus = ConnectedText;
    } catch (const std::exception& e) {
      PendingSession.reset();
      PendingStatus = std::string(e.what());
      NetCycle.Offline = true;
      return;
    }
    link.PollNow(session);
    if (unsaved) {
      PendingStatus =
          PendingStatus.value_or(ConnectedText) + " SESSION FILE: " + *unsaved + " (signed in until the client closes)";
    }
  });
}

// --- The screen ----------------------------------------------------------------------

void ZivurUvuv::Field(std::string_view label, const std::string& value, int index, int x, int y) {
  PixelCanvas& c = *Canvas;
  c.Text(label, x, y, Accent, 1);
  c.Panel(x, y + 24, 480, 42);
  const bool focused = FocusedField == index;
  if (focused) Brackets(x - 3, y + 21, 486, 48, Accent, 6);
  // The caret blinks: on for the first half of every second.
  const bool caret = focused && Now - std::floor(Now) < 0.5;
  c.TextWithin(caret ? value + "_" : value, x + 12, y + 38, Ink, 2, 444);
  if (c.Hit({x, y + 24, 480, 42})) FocusedField = index;
}

void ZivurUvuv::DrawWelcome() {
  PixelCanvas& c = *Canvas;
  DrawCampBackdrop();
  const Quorvane::Engine::Texture2D* wordmark =
      c.Art ? c.Art->Sprite("branding/brindlemoor-wordmark-v2.png", 250) : nullptr;
  if (wordmark != nullptr) {
    c.Sprite(wordmark, {680.0f, 296.0f}, 1.0f);
  } else {
    c.Text("BRINDLEMOOR", 680 - c.TextWidth("BRINDLEMOOR", 3, Accent) / 2, 150, Accent, 3);
  }
  const std::string_view tagline = "FOUND A COMPANY. PREPARE YOUR PEOPLE. HOLD THE ROAD.";
  c.Text(tagline, 680 - c.TextWidth(tagline, 2, Dim) / 2, 310, Dim, 2);
  c.Panel(160, 350, 1040, 430, true);

  // Mode tabs; "SIGN IN" stays selected while resetting a password.
  struct ModeTab {
    const char* Mode;
    const char* Label;
  };
  static const ModeTab tabs[] = {{"SIGN IN", "SIGN IN"}, {"REGISTER", "REGISTER"}, {"LOCAL", "LOCAL PLAYTEST"}};
  const int tabCount = LocalServer ? 3 : 2;
  for (int i = 0; i < tabCount; ++i) {
    const bool selected = SignInMode == tabs[i].Mode || (i == 0 && SignInMode == "RESET");
    if (c.Tab(tabs[i].Label, 200 + 168 * i, 376, 158, 38, selected)) {
      SignInMode = tabs[i].Mode;
      FocusedField = FormFields().front();
    }
  }

  int y = 440;
  for (const int field : FormFields()) {
    if (field == CompanyNameField) {
      Field("COMPANY NAME", CompanyName, field, 200, y);
    } else if (field == EmailField) {
      Field("EMAIL", Email, field, 200, y);
    } else {
      Field(SignInMode == "RESET" ? "NEW PASSWORD" : "PASSWORD", std::string(Core::Utf16Length(Password), '*'), field,
            200, y);
    }
    y += 92;
  }

  // The buttons, 8 below the last field's box; none works while a request runs.
  const int buttons = y - 92 + 24 + 42 + 8;
  const bool idle = !NetworkRunning();
  if (SignInMode == "REGISTER" || SignInMode == "LOCAL") {
    const char* label = SignInMode == "REGISTER" ? "REGISTER COMPANY" : "FOUND COMPANY";
    if (c.Button(label, 200, buttons, 480, 42, idle) && idle) NetworkTask = Found();
  } else if (SignInMode == "RESET") {
    if (c.Button("SET NEW PASSWORD", 200, buttons, 300, 42, idle) && idle) NetworkTask = Found();
    if (c.Button("BACK", 512, buttons, 168, 42, idle) && idle) {
      SignInMode = "SIGN IN";
      FocusedField = FormFields().front();
    }
  } else {
    if (c.Button("SIGN IN", 200, buttons, 300, 42, idle) && idle) NetworkTask = Found();
    if (c.Button("FORGOT PASSWORD?", 512, buttons, 168, 42, idle) && idle) {
      SignInMode = "RESET";
      FocusedField = FormFields().front();
    }
  }

  c.TextWithin(Status, 200, 742, Offline ? Danger : Dim, 1, 900);
  c.Fill(720, 440, 1, 290, WindowBorder * 0.6f);
  const HelpText help = HelpOf(SignInMode);
  c.Text(help.Heading, 760, 446, Accent, 2);
  c.Text(help.Body, 760, 486, Ink, 1);
  c.Text(HelpFooter, 760, 620, Dim, 1);
}

}  // namespace Brindlemoor
