// Controls on the Qt backend: what the user types and clicks reaches the
// kit's handlers in the kit's order; the kit's values show in the widgets.
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "qt_fixture.h"

namespace dz::window {
namespace {

class ControlsTest : public QtKitTest {
 protected:
  ControlsTest() {
    number.on_lost_focus([this] { log.push_back("lost T_NVsl " + std::to_string(number.value())); });
    name.on_change([this] { log.push_back("change " + name.value()); });
    name.on_lost_focus([this] { log.push_back("lost T_NomCli " + name.value()); });
    name.set_max_length(30);
    amount.on_lost_focus([this] { log.push_back("lost T_TantoDesc " + std::to_string(amount.value())); });
    save.on_action([this] { log.push_back("Guardar"); });
    search.on_action([this] { log.push_back("Cliente"); });
    window = show(form);
  }

  QLineEdit* line(const Control& control) { return widget<QLineEdit>(control); }
  QWidget* focused() const { return QApplication::focusWidget(); }

  Form& form = kit.define_window("WinVslDat", WindowKind::Child);
  NumericBox& number = form.add_numeric("T_NVsl", {70, 10, 80, 24});
  Label& label = form.add_label("L_NomCli", {160, 15, 0, 21}, "Nombre");
  TextBox& name = form.add_text("T_NomCli", {450, 10, 250, 24});
  TextBox& seller = form.add_text("T_CodVen", {400, 40, 50, 24});
  MaskedBox& amount = form.add_masked("T_TantoDesc", {140, 470, 120, 24}, "9,999,999,999.99 \x80");
  Button& search = form.add_picture_button("Bt_ConsulCli", {300, 10, 90, 25}, "Cliente", "Zbuscar");
  Button& save = form.add_button("Bt_Guardar", {210, 535, 90, 25}, "Guardar");
  QWidget* window = nullptr;
};

TEST_F(ControlsTest, TypedTextReachesTheKitAndLostFocusRunsBeforeTheClickedButton) {
  EXPECT_EQ(focused(), line(number));  // the first control in tab order
  name.set_focus();
  EXPECT_EQ(focused(), line(name));
  EXPECT_EQ(log, std::vector<std::string>{"lost T_NVsl 0"});
  log.clear();
  type_keys(line(name), utf8("Jos\xC3\xA9"));
  EXPECT_EQ(name.value(), "Jos\xE9");
  EXPECT_EQ(log, (std::vector<std::string>{"change J", "change Jo", "change Jos", "change Jos\xE9"}));
  log.clear();
  QTest::mouseClick(widget(save), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<std::string>{"lost T_NomCli Jos\xE9", "Guardar"}));
  log.clear();

  // A picture button takes no focus from Qt, yet the box's handler still
  // runs first.
  name.set_focus();
  log.clear();
  QTest::mouseClick(widget(search), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<std::string>{"lost T_NomCli Jos\xE9", "Cliente"}));
  EXPECT_EQ(focused(), widget(search));

  // At most the maximum length is taken; a value the program sets shows whole.
  name.set_focus();
  line(name)->selectAll();
  QTest::keyClicks(line(name), QString(40, 'x'));
  EXPECT_EQ(name.value(), std::string(30, 'x'));
  name.set_value(std::string(35, 'y') + "  ");
  EXPECT_EQ(line(name)->text(), QString(35, 'y'));
}

TEST_F(ControlsTest, TabAndEnterFollowTheKitsOrder) {
  seller.set_tab_stop(false);
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(focused(), line(name));  // the label takes no focus
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(focused(), line(amount));  // no tab stop on T_CodVen
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(focused(), widget(save));  // picture buttons take no tab stop
  QTest::keyClick(focused(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), line(amount));
  EXPECT_EQ(log, (std::vector<std::string>{"lost T_NVsl 0", "lost T_NomCli ",
                                           "lost T_TantoDesc 0.000000"}));

  // Enter stays put unless the kit's switch is on.
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(focused(), line(amount));
  kit.set_enter_moves_next(true);
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(focused(), widget(save));
  log.clear();
  QTest::keyClick(focused(), Qt::Key_Return);  // on a button Enter runs its action
  search.set_focus();
  QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(log, (std::vector<std::string>{"Guardar", "Cliente"}));

  // Hidden and disabled controls are passed over.
  number.set_focus();
  name.set_enabled(false);
  amount.set_visible(false);
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(focused(), widget(save));
}

TEST_F(ControlsTest, NumericAndMaskedBoxesKeepTheirTypingRules) {
  QTest::keyClicks(line(number), "-12a-3");
  EXPECT_EQ(line(number)->text(), "-123");
  EXPECT_EQ(number.value(), -123);
  line(number)->selectAll();
  QTest::keyClicks(line(number), "99999999999999999999");  // no more digits than the value holds
  EXPECT_EQ(line(number)->text(), QString(18, '9'));
  EXPECT_EQ(number.value(), 999999999999999999L);

  amount.set_value(12.5);
  EXPECT_EQ(line(amount)->text(), QString(11, ' ') + utf8("12,50 \xE2\x82\xAC"));
  EXPECT_TRUE(line(amount)->alignment() & Qt::AlignRight);
  amount.set_focus();
  line(amount)->selectAll();
  QTest::keyClicks(line(amount), "1234,567");
  EXPECT_DOUBLE_EQ(amount.value(), 1234.57);
  EXPECT_EQ(line(amount)->text(), "1234,567");  // as typed while the box has the focus
  log.clear();
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(line(amount)->text(), QString(8, ' ') + utf8("1.234,57 \xE2\x82\xAC"));
  EXPECT_EQ(log, std::vector<std::string>{"lost T_TantoDesc 1234.570000"});

  // Keys whose text would not fit the mask are refused: letters, a second
  // sign or decimal comma, a third digit in a two-digit box.
  amount.set_focus();
  line(amount)->selectAll();
  QTest::keyClicks(line(amount), "7a-,5x,");
  EXPECT_EQ(line(amount)->text(), "7,5");
  EXPECT_DOUBLE_EQ(amount.value(), 7.5);
  MaskedBox& day = form.add_masked("T_DiaVto1", {740, 130, 40, 24}, "99");
  day.set_focus();
  line(day)->selectAll();
  QTest::keyClicks(line(day), "123");
  EXPECT_EQ(line(day)->text(), "12");
  EXPECT_DOUBLE_EQ(day.value(), 12);

  // Read-only boxes take the focus but no typing.
  amount.set_read_only(true);
  amount.set_focus();
  QTest::keyClicks(line(amount), "9");
  EXPECT_DOUBLE_EQ(amount.value(), 7.5);
  EXPECT_TRUE(line(amount)->isReadOnly());
}

TEST_F(ControlsTest, TheKeypadDecimalKeyTypesTheDecimalsOfAMaskedBox) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double value;
  };
  // The keypad's key gives "." or "," by the keyboard layout; the main
  // keyboard's "." is the thousands dot.
  const Case cases[] = {{Qt::Key_Period, Qt::KeypadModifier, 12.5},
                        {Qt::Key_Comma, Qt::KeypadModifier, 12.5},
                        {Qt::Key_Period, Qt::NoModifier, 125}};
  for (const Case& c : cases) {
    amount.set_focus();
    line(amount)->selectAll();
    QTest::keyClicks(line(amount), "12");
    QTest::keyClick(line(amount), c.key, c.modifiers);
    QTest::keyClicks(line(amount), "5");
    EXPECT_DOUBLE_EQ(amount.value(), c.value) << c.modifiers.toInt();
  }
  // In a box without decimals the keypad's key types nothing of its own.
  MaskedBox& days = form.add_masked("T_DiaVto1", {740, 130, 40, 24}, "99");
  days.set_focus();
  line(days)->selectAll();
  QTest::keyClick(line(days), Qt::Key_1);
  QTest::keyClick(line(days), Qt::Key_Comma, Qt::KeypadModifier);
  QTest::keyClick(line(days), Qt::Key_5);
  EXPECT_DOUBLE_EQ(days.value(), 15);
}

TEST_F(ControlsTest, ADateBoxTakesTheDateTypedAndNeverAnotherOne) {
  Form& dialog = kit.define_window("W_Imp1", WindowKind::Child);
  DatePicker& from = dialog.add_date("D_Fec1", {110, 10, 100, 24});
  DatePicker& to = dialog.add_date("D_Fec2", {110, 40, 100, 24});
  show(dialog);
  const Date before = Date::from_ymd(2008, 1, 1);
  struct Case {
    const char* typed;
    Date date;  // before: the box keeps its date
  };
  const Case cases[] = {
      {"05112012", Date::from_ymd(2012, 11, 5)},   {"31122013", Date::from_ymd(2013, 12, 31)},
      {"15/03/2013", Date::from_ymd(2013, 3, 15)}, {"01032013", Date::from_ymd(2013, 3, 1)},
      {"1-3-2013", Date::from_ymd(2013, 3, 1)},    {"5.11.2012", Date::from_ymd(2012, 11, 5)},
      {"29022012", Date::from_ymd(2012, 2, 29)},   {"31-02-2013", before},
      {"31022013", before},                        {"29-2-2013", before},
      {"15-13-2013", before},                      {"15-03-13", before},
      {"x5/a3/2013z", Date::from_ymd(2013, 3, 5)},  // letters are refused as typed
  };
  for (const Case& c : cases) {
    from.set_value(before);
    from.set_focus();
    line(from)->selectAll();
    QTest::keyClicks(line(from), c.typed);
    QTest::keyClick(line(from), Qt::Key_Tab);
    EXPECT_EQ(focused(), line(to)) << c.typed;
    EXPECT_EQ(from.value(), c.date) << c.typed;
    EXPECT_EQ(line(from)->text().toStdString(), c.date.dd_mm_yyyy()) << c.typed;
  }
  // Typing over a part of the date shown.
  from.set_value(Date::from_ymd(2013, 3, 15));
  from.set_focus();
  line(from)->setSelection(6, 4);
  QTest::keyClicks(line(from), "2014");
  EXPECT_EQ(from.value(), Date::from_ymd(2014, 3, 15));
}

TEST_F(ControlsTest, ListsDatesAndBoxesTakeTheUsersChoice) {
  Form& dialog = kit.define_window("W_Imp1", WindowKind::Child);
  DatePicker& from = dialog.add_date("D_Fec1", {110, 10, 100, 24});
  from.set_value(Date::from_ymd(2008, 1, 1));
  ComboBox& printers = dialog.add_combo("C_Impresora", {100, 120, 280, 150},
                                        {"Brother", "Canon", "hp LaserJet"});
  CheckBox& choose = dialog.add_check("nImp", {10, 150, 150, 28}, "Seleccionar impresora");
  choose.on_change([&] { printers.set_enabled(!choose.value()); });
  RadioGroup& criterion = dialog.add_radio("R_TipBus", {380, 400, 0, 25},
                                           {"Nombre", "Poblacion", "Telefono"});
  criterion.set_horizontal(true);
  criterion.set_spacing(100);
  criterion.set_value(1);
  show(dialog);

  // The date in the program's form, and a Spanish calendar, whatever the
  // system's language, that picks a date.
  QLineEdit* date = line(from);
  EXPECT_EQ(date->text(), "01-01-2008");
  ASSERT_EQ(date->actions().size(), 1);
  date->setFocus();
  date->actions().front()->trigger();
  auto* calendar = date->findChild<QCalendarWidget*>();
  ASSERT_TRUE(calendar && calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2008, 1, 1));
  EXPECT_EQ(calendar->locale().language(), QLocale::Spanish);
  calendar->setSelectedDate(QDate(2008, 12, 31));
  QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(from.value(), Date::from_ymd(2008, 12, 31));
  EXPECT_EQ(date->text(), "31-12-2008");

  auto* combo = widget<QComboBox>(printers);
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->count(), 3);
  printers.set_focus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(printers.value(), 1);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(printers.value(), 2);
  printers.add_item("PDF");
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->currentText(), "Canon");

  QTest::mouseClick(widget(choose), Qt::LeftButton);
  EXPECT_TRUE(choose.value());
  EXPECT_FALSE(combo->isEnabled());
  QTest::mouseClick(widget(choose), Qt::LeftButton);
  EXPECT_FALSE(widget<QCheckBox>(choose)->isChecked());
  EXPECT_TRUE(combo->isEnabled());

  const QList<QRadioButton*> options = widget(criterion)->findChildren<QRadioButton*>();
  ASSERT_EQ(options.size(), 3);
  EXPECT_EQ(options[2]->geometry().left(), 200);  // side by side, 100 apart
  EXPECT_TRUE(options[0]->isChecked());
  QTest::mouseClick(options[2], Qt::LeftButton);
  EXPECT_EQ(criterion.value(), 3);
  criterion.set_value(0);
  for (QRadioButton* option : options) EXPECT_FALSE(option->isChecked());
}

}  // namespace
}  // namespace dz::window
