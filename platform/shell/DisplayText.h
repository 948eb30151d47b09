#pragma once
// What a message box shows of a text: the text itself while a screen could show all of it,
// else its beginning and its end joined by an ellipsis. For display only: the text an
// exception carries stays whole. Knows nothing of fonts or screens; the bounds below are
// fixed so that the rule is the same everywhere and cheap to lay out.
//
// Why these bounds. A message box is at most 1000 logical pixels wide (Qt's own cap) and the
// narrowest glyph of a legible interface font is about 3 pixels, so one box line holds at
// most about 330 characters, and a text without a place to break (a pasted number) shows
// one line and cuts the rest. A text with spaces or line breaks wraps instead, and a box
// line is at least 13 pixels high, so the tallest screens in use (4320 pixels) hold about
// 300 box lines. 8,000 characters in at most 300 lines cover one line more than twenty
// times over and a screen full of wrapped text; laying them out takes tens of
// milliseconds, while a megabyte takes seconds and a box taller than the screen costs its
// whole height in pixels.

#include "platform/core/SystemTypes.h"

#include <string_view>

// The most a shown text holds: UTF-16 code units, and lines (line breaks + 1).
inline constexpr std::size_t ShownTextMaxLength = 8000;
inline constexpr std::size_t ShownTextMaxLines = 300;

// text unchanged when it has at most ShownTextMaxLength code units and ShownTextMaxLines
// lines. Otherwise its first 4,000 code units, or fewer when those hold 150 lines (the cut
// comes before the 150th line break), then "…" (U+2026), then its last 3,999 code units, or
// fewer when those hold 150 lines (the cut comes after the 150th line break from the end).
// A cut never splits a surrogate pair: the half pair is left out as well. Line breaks are
// "\n", U+2028 and U+2029 ("\r\n" counts once); they are kept as they are.
String ShownText(std::u16string_view text);
