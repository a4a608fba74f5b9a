/*
 * Works out terms, due dates and amounts from the digits of a payment code, which
 * payment_code_digits unpacks for each of the three modes of VENCI. Due dates pass through MESDIA,
 * which steps forward a day at a time to a payment day. VENCI_NC takes the same terms text and
 * shortens it in stages until it fits.
 */
#include "common/payment_terms.h"

#include <algorithm>
#include <cstdint>

#include "common/currency.h"
#include "common/number_format.h"
#include "platform/base/text.h"

namespace dz {
namespace {

// Indexed directly by the method digit, so it must keep ten entries, one for each of 0 to 9.
constexpr const char* kMethodNames[] = {
    "CONTADO", "REPOSICION", "TRANSFERENCIA", "GIRO", "TALON",
    "PAGARE", "REEMBOLSO", "CONTADO LEASING", "CONTADO METALICO", "ERROR"};

std::string terms_text(double code) {
  const PaymentCodeDigits c = payment_code_digits(code);
  std::string text = kMethodNames[c.method];
  if (c.instalments > 0 && c.method > 0) {
    // 3222 is method 3, two instalments, 2 x 15 days to the first and 2 x 15 between: "GIRO 30,60
    // DIAS".
    int days = 15 * c.first_due_units;
    text += " " + plain_text(days);
    for (int i = 1; i < c.instalments; ++i) {
      days += 15 * c.step_units;
      text += "," + plain_text(days);
    }
    text += " DIAS";
  }
  return text;
}

bool is_month_day(int day) { return day >= 1 && day <= 31; }

Value due_date(double code, Date document, int day1, int day2, int instalment) {
  if (document.empty()) return Date();
  const PaymentCodeDigits c = payment_code_digits(code);
  int64_t offset = 15 * c.first_due_units;
  if (instalment > 1) offset += int64_t{instalment - 1} * 15 * c.step_units;
  static const int32_t kLastJdn = Date::from_ymd(9999, 12, 31).jdn();
  // Checked in 64 bits before the date is moved, so a huge instalment number gives an empty date
  // and the cast below cannot overflow.
  if (document.jdn() + offset > kLastJdn) return Date();
  Date due = document + static_cast<int>(offset);

  const int larger = std::max(day1, day2);
  if (larger > 0) {
    // Back to the document's day of the month, or half a month from it,
    // looking from a week before. The drift is what the lengths of the
    // months in between add to whole 30-day months.
    int drift = (due - due.day()) - (document - document.day());
    drift -= 30 * static_cast<int>(rounded(drift / 30.0, 0));
    // In a common year 15 January plus 60 days is 16 March. The months between add 59 days, so the
    // drift is -1, the search starts on 8 March and finds 15 March.
    due = due + (drift - 7);
    int document_day = std::min(document.day(), 30);
    if (larger > 28 && document_day > 28) document_day = larger;
    // 10 pairs with 25, and 25 with 10.
    const int half_month_away = document_day > 15 ? document_day - 15 : document_day + 15;
    due = MESDIA(due, document_day, half_month_away);
  }
  return MESDIA(due, day1, day2);
}

Value instalment_amount(const Settings& settings, double code, double total, int instalment) {
  const int count = payment_code_digits(code).instalments;
  if (count == 0 || instalment > count) return 0.0;
  const double share = rounded(total / count, MDA_DEC(settings.EJERANY));
  // 100 in three with two decimals gives 33.33, 33.33 and 33.34, so the parts add up to the total.
  if (instalment == count) return total - share * (count - 1);
  return share;
}

}  // namespace

PaymentCodeDigits payment_code_digits(double code) {
  // The blanks guarantee four characters to read, even for a one-digit code.
  const std::string t = plain_text(code) + "   ";
  auto digit = [&t](size_t i) { return t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : 0; };
  return {digit(0), digit(1), digit(2), digit(3)};
}

Value VENCI(const Settings& settings, int mode, double code, Date date, double amount, int day1,
            int day2, int instalment) {
  switch (mode) {
    case 1: return terms_text(code);
    case 2: return due_date(code, date, day1, day2, instalment);
    case 3: return instalment_amount(settings, code, amount, instalment);
  }
  return Value();
}

std::string VENCI_NC(const Value& code_or_text, int width) {
  if (width <= 0) return "";
  const size_t w = static_cast<size_t>(width);
  std::string text = code_or_text.is_number() ? terms_text(code_or_text.number())
                                              : code_or_text.text();
  // "TRANSFERENCIA 30,60 DIAS" in a width of 8 first loses " DIAS", then its first word is cut to
  // "TRAN", and at last it is cut to "TRAN 30+".
  if (text.size() > w) {
    const size_t days = text.find("DIAS");
    if (days != std::string::npos) text.resize(days > 0 ? days - 1 : 0);
  }
  if (text.size() > w) {
    const size_t blank = text.find(' ');
    if (blank != std::string::npos && blank >= 4) text = text.substr(0, 4) + text.substr(blank);
  }
  if (text.size() > w) {
    if (text.find_first_of(" .") != std::string::npos)
      text = text.substr(0, w - 1) + "+";
    else
      text.resize(w);
  }
  return pad_right(text, w);
}

Date MESDIA(Date date, int day1, int day2) {
  // This check also lets the loop end: with both days 0 no date would ever match.
  if (date.empty() || (!is_month_day(day1) && !is_month_day(day2))) return date;
  for (;;) {
    if (date.day() == day1 || date.day() == day2) return date;
    const int day = date.day();
    const int month = date.month();
    date = date + 1;
    // On the month's last day, a wanted day beyond it is one the month lacks: from 10 April, day
    // 31 stops at 30 April.
    if (date.month() != month && (day < day1 || day < day2)) return date - 1;
  }
}

}  // namespace dz
