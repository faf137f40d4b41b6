/*
 * Translates between keys and their names, queues button changes for the frames that read them,
 * and normalises stick axes. Both name lookups search one shared table from the top and fall back
 * to decimal numbers, so a key without a name still survives a round trip. The latch keeps its own
 * state between calls, while the other functions depend on their arguments and that constant table
 * alone.
 */
#include "Quorvane.Engine/Input.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "Quorvane.Core/TextUtil.h"

namespace Quorvane::Engine {
namespace {

struct KeyNameEntry {
  std::string name;
  Keys key;
};

const std::vector<KeyNameEntry>& KeyNames() {
  // Built once, on the first call, and unchanged afterwards, so references into it stay valid.
  static const std::vector<KeyNameEntry> names = [] {
    std::vector<KeyNameEntry> n = {
        {"None", Keys::None},
        {"Back", Keys::Back},
        {"Tab", Keys::Tab},
        {"Enter", Keys::Enter},
        {"Pause", Keys::Pause},
        {"CapsLock", Keys::CapsLock},
        {"Escape", Keys::Escape},
        {"Space", Keys::Space},
        {"PageUp", Keys::PageUp},
        {"PageDown", Keys::PageDown},
        {"End", Keys::End},
        {"Home", Keys::Home},
        {"Left", Keys::Left},
        {"Up", Keys::Up},
        {"Right", Keys::Right},
        {"Down", Keys::Down},
        {"PrintScreen", Keys::PrintScreen},
        {"Insert", Keys::Insert},
        {"Delete", Keys::Delete},
        {"LeftWindows", Keys::LeftWindows},
        {"RightWindows", Keys::RightWindows},
        {"Apps", Keys::Apps},
        {"Multiply", Keys::Multiply},
        {"Add", Keys::Add},
        {"Subtract", Keys::Subtract},
        {"Decimal", Keys::Decimal},
        {"Divide", Keys::Divide},
        {"NumLock", Keys::NumLock},
        {"Scroll", Keys::Scroll},
        {"LeftShift", Keys::LeftShift},
        {"RightShift", Keys::RightShift},
        {"LeftControl", Keys::LeftControl},
        {"RightControl", Keys::RightControl},
        {"LeftAlt", Keys::LeftAlt},
        {"RightAlt", Keys::RightAlt},
        {"OemSemicolon", Keys::OemSemicolon},
        {"OemPlus", Keys::OemPlus},
        {"OemComma", Keys::OemComma},
        {"OemMinus", Keys::OemMinus},
        {"OemPeriod", Keys::OemPeriod},
        {"OemQuestion", Keys::OemQuestion},
        {"OemTilde", Keys::OemTilde},
        {"OemOpenBrackets", Keys::OemOpenBrackets},
        {"OemPipe", Keys::OemPipe},
        {"OemCloseBrackets", Keys::OemCloseBrackets},
        {"OemQuotes", Keys::OemQuotes},
        {"OemBackslash", Keys::OemBackslash},
    };
    for (int i = 0; i <= 9; ++i) {
      n.push_back(
          {"D" + std::string(1, static_cast<char>('0' + i)), static_cast<Keys>(static_cast<int>(Keys::D0) + i)});
      n.push_back({"NumPad" + std::string(1, static_cast<char>('0' + i)),
                   static_cast<Keys>(static_cast<int>(Keys::NumPad0) + i)});
    }
    for (int i = 0; i < 26; ++i) {
      n.push_back({std::string(1, static_cast<char>('A' + i)), static_cast<Keys>(static_cast<int>(Keys::A) + i)});
    }
    for (int i = 1; i <= 12; ++i) {
      std::array<char, 4> digits{};
      auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), i);
      (void)ec;
      // F1 belongs to i = 1, hence the - 1: F12 is 112 + 12 - 1 = 123.
      n.push_back({"F" + std::string(digits.data(), end), static_cast<Keys>(static_cast<int>(Keys::F1) + i - 1)});
    }
    return n;
  }();
  return names;
}

}  // namespace

// Names win over numbers. A digit key needs its name: "D5" gives 53, while "5" is read as the key
// value 5.
std::optional<Keys> KeyFromName(std::string_view name) {
  for (const auto& entry : KeyNames()) {
    if (Core::OrdinalEqualsIgnoreCase(entry.name, name)) return entry.key;
  }
  // A plain decimal number stands for the key with that value.
  int value = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The number must fill the whole text, so "13" gives Enter and "13x" gives nothing. The value is
  // not checked against the table or a range.
  if (!name.empty() && ec == std::errc() && end == name.data() + name.size()) return static_cast<Keys>(value);
  return std::nullopt;
}

std::string KeyName(Keys key) {
  for (const auto& entry : KeyNames()) {
    if (entry.key == key) return entry.name;
  }
  std::array<char, 16> digits{};
  auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<int>(key));
  (void)ec;
  return std::string(digits.data(), end);
}

void ButtonLatch::Record(ButtonState state) {
  // Compared with the newest queued state, not the one on show, so a release queued behind a
  // waiting press still counts as a change.
  const ButtonState last = count_ == 0 ? shown_ : pending_[count_ - 1];
  if (state == last) return;
  // With Released on show, eight waiting changes end in Released; another press removes that entry
  // and leaves seven, ending in Pressed.
  if (count_ == Capacity) {
    // Changes alternate, so dropping the last one leaves the state just given
    // at the end: the latest state is kept, one click is merged away.
    --count_;
    return;
  }
  pending_[count_++] = state;
}

// With nothing waiting the last state is repeated, so a held button stays down. Call it once per
// frame, as each call uses up a change.
ButtonState ButtonLatch::NextFrame() {
  if (count_ > 0) {
    shown_ = pending_[0];
    for (std::size_t i = 1; i < count_; ++i) pending_[i - 1] = pending_[i];
    --count_;
  }
  return shown_;
}

float ApplyDeadZone(int raw, int deadZone) {
  // The negative side has one more step, so each side has its own divisor and both ends reach
  // exactly 1 in size.
  const float value = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
  const float zone = static_cast<float>(deadZone) / 32767.0f;
  const float magnitude = value < 0 ? -value : value;
  if (magnitude <= zone) return 0.0f;
  // With a dead zone of 7849, raw 20308 gives (20308 - 7849) / (32767 - 7849) = 0.5.
  float scaled = (magnitude - zone) / (1.0f - zone);
  if (scaled > 1.0f) scaled = 1.0f;
  return value < 0 ? -scaled : scaled;
}

}  // namespace Quorvane::Engine
