/*
 * Splits the shown text at its first "E", checks both parts strictly, and only then builds the
 * spoken form from them. A text that fails the check comes back unchanged, without the trailing
 * space. The word for minus is looked up once and serves both mantissa and exponent.
 */
#include "calculator/SpokenNumber.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr QChar NoBreakSpace(0x00A0);

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The empty case needs its own test, since all_of is true for an empty range.
bool IsDigits(QStringView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsDigit);
}

QStringView Unsigned(QStringView text) { return text.startsWith(u'-') ? text.sliced(1) : text; }

// Digits, or digits, one separator (whatever the separator was when the number was shown)
// and digits.
bool IsMantissa(QStringView text) {
  // In "1.5" the index is 1, leaving "1" and "5"; "1." fails because nothing follows the
  // separator.
  const qsizetype separator = std::find_if_not(text.begin(), text.end(), IsDigit) - text.begin();
  return separator == text.size()
             ? IsDigits(text)
             : IsDigits(text.first(separator)) && IsDigits(text.sliced(separator + 1));
}

// The digits, after the word for minus when a "-" comes before them.
QString Signed(QStringView text, const QString& minus) {
  const QStringView digits = Unsigned(text);
  return digits.size() < text.size() ? minus + u' ' + digits.toString() : digits.toString();
}

} // namespace

QString SpokenNumber(const QString& shown) {
  const qsizetype exponentAt = shown.indexOf(u'E');
  const QStringView mantissa = QStringView(shown).first(exponentAt < 0 ? shown.size() : exponentAt);
  const QStringView exponent =
      exponentAt < 0 ? QStringView() : QStringView(shown).sliced(exponentAt + 1);
  // An "E" must have digits after it, so "1E" is returned as it is, and so is "1E+5", since only
  // "-" is accepted as a sign.
  if (!IsMantissa(Unsigned(mantissa)) || (exponentAt >= 0 && !IsDigits(Unsigned(exponent)))) {
    return shown;
  }
  const QString minus = QCoreApplication::translate("SpokenNumber", "minus");
  QString spoken = Signed(mantissa, minus);
  if (exponentAt >= 0) {
    spoken +=
        u' ' + QCoreApplication::translate("SpokenNumber", "E") + u' ' + Signed(exponent, minus);
  }
  return spoken + NoBreakSpace;
}
