#include "platform/shell/DisplayText.h"

#include <algorithm>

namespace {

constexpr std::size_t HeadLength = 4000;
constexpr std::size_t TailLength = ShownTextMaxLength - HeadLength - 1;
// Head and tail each hold at most this many lines; joined by the ellipsis they share one.
constexpr std::size_t PartLines = ShownTextMaxLines / 2;

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\u2028' || c == u'\u2029'; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// How many code units from begin on (a reverse iterator reads from the end) make at most
// `length` units and PartLines lines.
template <class Iterator> std::size_t PartLength(Iterator begin, Iterator end, std::size_t length) {
  std::size_t taken = 0;
  std::size_t breaks = 0;
  for (Iterator it = begin; it != end && taken < length; ++it) {
    if (IsLineBreak(*it) && ++breaks == PartLines) break;
    ++taken;
  }
  return taken;
}

} // namespace

String ShownText(std::u16string_view text) {
  if (text.size() <= ShownTextMaxLength &&
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsLineBreak)) <
          ShownTextMaxLines) {
    return String(text);
  }
  std::size_t head = PartLength(text.begin(), text.end(), HeadLength);
  std::size_t tail = PartLength(text.rbegin(), text.rend(), TailLength);
  if (head > 0 && IsHighSurrogate(text[head - 1])) --head;
  if (tail > 0 && IsLowSurrogate(text[text.size() - tail])) --tail;
  String shown;
  shown.reserve(head + 1 + tail);
  shown.append(text.substr(0, head));
  shown += u'\u2026';
  shown.append(text.substr(text.size() - tail));
  return shown;
}
