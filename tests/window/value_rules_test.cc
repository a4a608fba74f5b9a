#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/window/date_typing.h"

namespace dz::window {
namespace {

// \x80 is the euro sign in the single-byte Windows-1252 encoding. The mask has room for ten whole
// digits and two decimals.
const std::string kEuro = "9,999,999,999.99 \x80";

// The read_back field is the number after rounding to the mask, so it differs from number when
// decimals are lost or the number does not fit.
struct MaskCase {
  std::string mask;
  double number;
  std::string shown;
  double read_back;
};

TEST(NumericMask, ShowsEuropeanFormAndReadsBackTheNumberShown) {
  const MaskCase cases[] = {
      {kEuro, 12.5, "           12,50 \x80", 12.5},
      {kEuro, 1234567.891, "    1.234.567,89 \x80", 1234567.89},
      {kEuro, 0, "            0,00 \x80", 0},
      {kEuro, -1500, "       -1.500,00 \x80", -1500},
      {"999.99", 2.345, "  2,35", 2.35},   // half away from zero
      {"999.99", -2.345, " -2,35", -2.35},
      {"999.99", 16, " 16,00", 16},
      {"999.99", 1000, "***,**", 0},       // does not fit
      {"99", 7, " 7", 7},
      {"99", 7.5, " 8", 8},
      {"9,999,999,999", 0.5, "            1", 1},
      {"999,999,999.9999", 1.23456, "          1,2346", 1.2346},
      {"999,999", 1234, "  1.234", 1234},
      {"999.99", 0.05, "  0,05", 0.05},  // zeros after the point kept
      {"999.999", 1.0004, "  1,000", 1},
      {"99999999999999999.99", 12345678901234567.0, "12345678901234568,00", 12345678901234568.0},
  };
  for (const MaskCase& c : cases) {
    const NumericMask mask(c.mask);
    EXPECT_EQ(mask.format(c.number), c.shown) << c.mask << " " << c.number;
    EXPECT_DOUBLE_EQ(mask.parse(mask.format(c.number)), c.read_back) << c.mask << " " << c.number;
  }
  EXPECT_EQ(NumericMask("9,999.99", false).format(1234.5), "1,234.50");
}

TEST(NumericMask, ParsesTypedText) {
  const NumericMask euro(kEuro);
  // The point is skipped as a thousands separator and the comma starts the decimals, giving
  // 1234.567, which rounds to 1234.57.
  EXPECT_DOUBLE_EQ(euro.parse("1.234,567"), 1234.57);
  EXPECT_DOUBLE_EQ(euro.parse("  -12,5 \x80"), -12.5);
  EXPECT_DOUBLE_EQ(euro.parse(""), 0);
  EXPECT_DOUBLE_EQ(NumericMask("99").parse("12,7"), 13);
}

TEST(NumericMask, TellsWhetherATypedTextFitsItsPlaces) {
  const NumericMask euro(kEuro), percent("999.99"), days("99");
  const std::pair<std::string, bool> typed[] = {
      {"", true},
      {"1.234,56", true},
      {"           12,50 \x80", true},  // the text shown
      {"-12,5", true},
      {"1234567890,99", true},
      {"12345678901", false},  // eleven whole digits
      {"12a", false},
      {"1-2", false},
      {"--1", false},
      {"1,2,3", false},
      {"12,345", true},        // rounded to the mask's decimals
  };
  for (const auto& [text, fits] : typed) EXPECT_EQ(euro.fits(text), fits) << text;
  EXPECT_TRUE(percent.fits("999,99"));
  EXPECT_FALSE(percent.fits("1000"));
  EXPECT_FALSE(percent.fits("99\x80"));  // not a character of this mask
  EXPECT_TRUE(days.fits("31"));
  EXPECT_FALSE(days.fits("123"));
  // Stricter than parse, which takes "12,7" under this same mask and rounds it to 13.
  EXPECT_FALSE(days.fits("1,5"));  // no decimals
}

class ValueRules : public KitTest {
 protected:
  // The form is left open for definition, so each test adds its own controls; a test that types
  // through the script ends the definition and activates the form first.
  Form& form = kit.define_window("WinTest", WindowKind::Main);
};

TEST_F(ValueRules, TextBoxTrimsValuesSetButKeepsTypedText) {
  TextBox& box = form.add_text("T_Nom", {0, 0, 100, 24});
  box.set_max_length(5);
  box.set_value("ABC   ");
  EXPECT_EQ(box.value(), "ABC");
  form.end_definition();
  form.activate();
  EXPECT_TRUE(script.type(form, "T_Nom", "  xy  z"));
  EXPECT_EQ(box.value(), "  xy ");  // cut to 5, blanks kept
  // Control and property names are matched without regard to case.
  EXPECT_EQ(form.control("t_nom").get("VALUE"), Value("  xy "));
}

TEST_F(ValueRules, NumericBoxTakesDigitsAndOneLeadingMinus) {
  NumericBox& box = form.add_numeric("T_N", {0, 0, 80, 24});
  EXPECT_EQ(box.value(), 0);
  EXPECT_EQ(box.text(), "");
  const std::pair<std::string, long> typed[] = {
      {"123", 123}, {"-45", -45}, {"1-2a3", 123}, {"--7", -7}, {"-", 0}, {"", 0}, {"x", 0},
      // no more digits than the value holds, never a wrapped number
      {"9223372036854775807", 9223372036854775807L},
      {"9223372036854775808", 922337203685477580L},
      {"99999999999999999999", 999999999999999999L},
      {"-9223372036854775808", -9223372036854775807L - 1},
      {"-99999999999999999999", -999999999999999999L}};
  for (const auto& [text, value] : typed) {
    box.type_text(text);
    EXPECT_EQ(box.value(), value) << text;
  }
  box.set_value(-12);
  EXPECT_EQ(box.text(), "-12");
  box.set(("Value"), Value(7.9));  // whole number
  EXPECT_EQ(box.value(), 7);
}

TEST_F(ValueRules, NumericBoxWithAMaximumTakesNoMoreDigits) {
  NumericBox& box = form.add_numeric("T_N", {0, 0, 80, 24});
  box.set_max_digits(5);
  const std::pair<std::string, long> typed[] = {
      {"12345", 12345}, {"123456", 12345}, {"-123456", -12345}, {"1a2b3c4d5e6", 12345},
      {"99999999999999999999", 99999}};
  for (const auto& [text, value] : typed) {
    box.type_text(text);
    EXPECT_EQ(box.value(), value) << text;
  }
  box.set_value(1234567);  // the program's own value is shown whole
  EXPECT_EQ(box.text(), "1234567");
}

TEST_F(ValueRules, MaskedBoxHoldsTheRoundedNumber) {
  MaskedBox& box = form.add_masked("T_Imp", {0, 0, 120, 24}, kEuro);
  box.set_value(12.345);
  EXPECT_DOUBLE_EQ(box.value(), 12.35);
  EXPECT_EQ(box.text(), "           12,35 \x80");
  // Rounds to two decimals, so 1000.004 is held as 1000.
  box.type_text("1.000,004");
  EXPECT_DOUBLE_EQ(box.value(), 1000);
  EXPECT_FALSE(box.type_text("12345678901"));  // refused: the box keeps its number
  EXPECT_DOUBLE_EQ(box.value(), 1000);
}

TEST_F(ValueRules, ComboAndRadioAnswerZeroOutOfRange) {
  ComboBox& combo = form.add_combo("C_Tip", {0, 0, 100, 24}, {"Exento", "Normal", "Recargo"});
  EXPECT_EQ(combo.value(), 0);
  combo.set_value(2);
  EXPECT_EQ(combo.value(), 2);
  EXPECT_EQ(combo.chosen_text(), "Normal");
  combo.set_value(4);
  EXPECT_EQ(combo.value(), 0);
  combo.set_value(-1);
  EXPECT_EQ(combo.value(), 0);
  combo.set_value(3);
  // Deleting the chosen last item leaves the choice beyond the two that remain, so the combo
  // answers 0.
  combo.delete_item(3);
  EXPECT_EQ(combo.value(), 0);
  EXPECT_EQ(combo.get("ItemCount"), Value(2));
  EXPECT_EQ(combo.get("Item", 1), Value("Exento"));

  RadioGroup& radio = form.add_radio("R_Tip", {0, 0, 100, 60}, {"Nombre", "Poblacion"});
  radio.set_value(9);
  EXPECT_EQ(radio.value(), 0);
  radio.set_value(2);
  EXPECT_EQ(radio.get("Value"), Value(2));
}

TEST(DateTyping, ADayAMonthAndAFourDigitYearAreTheDateAndNothingElseIs) {
  const Date none;
  const std::pair<const char*, Date> typed[] = {
      {"05112012", Date::from_ymd(2012, 11, 5)},   {"5-11-2012", Date::from_ymd(2012, 11, 5)},
      {"05/11/2012", Date::from_ymd(2012, 11, 5)}, {"5.1.2012", Date::from_ymd(2012, 1, 5)},
      {"5 1 2012", Date::from_ymd(2012, 1, 5)},    {"29022012", Date::from_ymd(2012, 2, 29)},
      {"31022013", none},  {"31-2-2013", none},    {"29-02-2013", none},  {"00-01-2013", none},
      {"1-13-2013", none}, {"5112012", none},      {"5-11-12", none},     {"5-11-20121", none},
      {"5--11-2012", none}, {"-5-11-2012", none},  {"5-11-2012-", none},  {"123-1-2012", none},
      {"", none},
  };
  for (const auto& [text, date] : typed) EXPECT_EQ(typed_date(text), date) << text;
  // What the editor lets through on the way to a date.
  for (const char* on_the_way : {"", "0", "051120", "05112012", "5-", "5-11", "5-11-", "5-11-201"})
    EXPECT_TRUE(begins_a_date(on_the_way)) << on_the_way;
  for (const char* never :
       {"051120121", "-", "5--", "123-", "5-123", "5-11-20121", "5a", "5-11-2012-"})
    EXPECT_FALSE(begins_a_date(never)) << never;
  EXPECT_EQ(date_picker_text(Date::from_ymd(2013, 3, 5)), "05-03-2013");
}

TEST_F(ValueRules, ADatePickerRefusesATypedTextThatIsNoDate) {
  DatePicker& date = form.add_date("D_FecVsl", {0, 0, 100, 24});
  form.end_definition();
  form.activate();
  date.set_value(Date::from_ymd(2013, 3, 15));
  EXPECT_FALSE(script.type_text(form, "D_FecVsl", "31-02-2013"));
  EXPECT_EQ(date.value(), Date::from_ymd(2013, 3, 15));
  EXPECT_TRUE(script.type_text(form, "D_FecVsl", "1-3-2013"));
  EXPECT_EQ(date.text(), "01-03-2013");
}

TEST_F(ValueRules, DatePickerHasNoEmptyDate) {
  DatePicker& date = form.add_date("D_Fec", {0, 0, 100, 24});
  EXPECT_EQ(date.value(), Date::today());
  date.set_value(Date::from_ymd(2013, 3, 5));
  EXPECT_EQ(date.value(), Date::from_ymd(2013, 3, 5));
  // Setting an empty date moves the picker to today; it does not keep 5 March 2013.
  date.set_value(Date());
  EXPECT_EQ(date.value(), Date::today());
}

TEST_F(ValueRules, PictureButtonsTakeNoTabStopAndShowTheirCaptionWithoutIcon) {
  Button& plain = form.add_button("Bt_A", {0, 0, 90, 25}, "Acerca de");
  Button& picture = form.add_picture_button("Bt_B", {0, 0, 90, 25}, "Salir", "Zsalir");
  EXPECT_TRUE(plain.tab_stop());
  EXPECT_FALSE(picture.tab_stop());
  EXPECT_FALSE(picture.shows_picture());
}

TEST_F(ValueRules, UnknownNamesAreFatalKitErrors) {
  form.add_text("T_A", {0, 0, 10, 10});
  EXPECT_THROW(kit.form("WinNone"), KitError);
  EXPECT_THROW(form.control("T_B"), KitError);
  EXPECT_THROW(form.numeric("T_A"), KitError);  // another kind
  EXPECT_THROW(form.control("T_A").get("Colour"), KitError);
  // A second window or control whose name differs only in case counts as a duplicate.
  EXPECT_THROW(kit.define_window("WINTEST", WindowKind::Modal), KitError);
  EXPECT_THROW(form.add_text("t_a", {}), KitError);
  EXPECT_TRUE(kit.exists("wintest", "t_A"));
  // Asking whether a control exists answers false for an unknown name, where form.control throws.
  EXPECT_FALSE(kit.exists("WinTest", "T_B"));
}

}  // namespace
}  // namespace dz::window
