// Payment terms: the four digits of a payment code (method, instalments,
// days to the first due date and days between due dates, both in units of
// 15), their text, the due date and the amount of each instalment, and the
// move of a date to the customer's next payment day.
#pragma once

#include <string>

#include "common/settings.h"
#include "platform/base/date.h"
#include "platform/base/value.h"

namespace dz {

// The digits of a code read from the left of its plain text; a blank or a
// character that is no digit counts as 0 (3 is method 3 with no instalment).
struct PaymentCodeDigits {
  int method = 0;
  int instalments = 0;
  int first_due_units = 0;  // days to the first due date / 15
  int step_units = 0;       // days between due dates / 15
};
PaymentCodeDigits payment_code_digits(double code);

// Mode 1: the text of the code ("GIRO 30,60 DIAS"); mode 2: the due date of
// an instalment (1 for the first) of a document of `date`, moved to the
// payment days day1/day2 (0 for none); mode 3: the amount of an instalment
// of `amount` in the money decimals of the working year, the last one taking
// what the others leave. Any other mode: an empty Value.
Value VENCI(const Settings& settings, int mode, double code, Date date = Date(),
            double amount = 0, int day1 = 0, int day2 = 0, int instalment = 1);

// The text of a code (a number) or a text itself, shortened to fit and padded
// to exactly `width` characters.
std::string VENCI_NC(const Value& code_or_text, int width = 900);

// The first date on or after `date` that falls on day1 or day2 of its month,
// a day the month lacks standing for its last day; unchanged when neither day
// lies in 1..31.
Date MESDIA(Date date, int day1, int day2);

}  // namespace dz
