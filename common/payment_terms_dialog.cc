#include "common/payment_terms_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/icons.h"
#include "common/payment_terms.h"
#include "common/window_centre.h"
#include "common/window_colour.h"

namespace dz {

namespace {

constexpr std::string_view kWindow = "WinFpago";
constexpr int kGroups = 4;
constexpr int kOptionSpacing = 20;

std::vector<std::string> due_day_options() {
  std::vector<std::string> days;
  // One option for each value a digit can have, from 0 to 135 days.
  for (int units = 0; units <= 9; ++units) days.push_back(std::to_string(15 * units) + " dias");
  return days;
}

// One radio group with its label. An option's position, counted from 1, is the code digit plus 1,
// so reordering the options changes what the codes mean.
struct Group {
  const char* label_name;
  const char* label;
  const char* name;
  // The x position of both the label and the radio group.
  int col;
  std::vector<std::string> options;
};

// The groups stand in the order of the code's digits, and FPAGO_VER rebuilds the names Fpago1 to
// Fpago4 from that order, so the two must change together.
std::array<Group, kGroups> groups() {
  return {{
      {"L_Fpago1", "Forma de pago", "Fpago1", 10,
       {"Contado", "Reposicion", "Transferencia", "Giro", "Talon", "Pagare", "Reembolso",
        "Cont.Leasing", "Cont.Metalico"}},
      {"L_Fpago2", "Vencimientos", "Fpago2", 130,
       {"0 Vto.", "1 Vto.", "2 Vtos.", "3 Vtos.", "4 Vtos.", "5 Vtos.", "6 Vtos."}},
      {"L_Fpago3", "Dias 1\xBA vto.", "Fpago3", 230, due_day_options()},
      {"L_Fpago4", "Dias resto vtos.", "Fpago4", 330, due_day_options()},
  }};
}

// The option each group opens on: its digit of the code plus 1, or the
// first option when the digit has no option in the group.
std::array<int, kGroups> opening_positions(long code, const std::array<Group, kGroups>& all) {
  const PaymentCodeDigits d = payment_code_digits(static_cast<double>(code));
  const std::array<int, kGroups> digits = {d.method, d.instalments, d.first_due_units,
                                           d.step_units};
  std::array<int, kGroups> positions{};
  for (int i = 0; i < kGroups; ++i) {
    const int position = digits[i] + 1;
    // Code 3722 has instalment digit 7, which would be position 8 of 7 options, so that group
    // opens on "0 Vto.".
    positions[i] = position <= static_cast<int>(all[i].options.size()) ? position : 1;
  }
  return positions;
}

// The code's digits, also "0" in the box still empty at opening.
void show_code(window::Form& dialog, long code) {
  dialog.numeric("T_FPagoN").type_text(std::to_string(code));
  dialog.text("T_FPagoC").set_value(VENCI_NC(Value(code)));
}

}  // namespace

void FPAGO(Program& p, long code, std::string_view form, std::string_view code_control,
           std::string_view text_control) {
  window::Kit& kit = p.kit;
  window::Form& dialog = kit.define_window(std::string(kWindow), window::WindowKind::Modal);
  dialog.set_title("Forma de pago");
  dialog.set_place({0, 0, 500, 350});
  dialog.set_back_color(window_colour("VERDECLARO"));
  dialog.set_frame({.resizable = false, .minimize_box = false, .maximize_box = false});

  const std::array<Group, kGroups> all = groups();
  const std::array<int, kGroups> positions = opening_positions(code, all);
  for (const Group& g : all) dialog.add_label(g.label_name, {g.col, 10, 0, 20}, g.label).set_transparent(true);
  for (int i = 0; i < kGroups; ++i) {
    const Group& g = all[i];
    const int height = static_cast<int>(g.options.size()) * kOptionSpacing;
    window::RadioGroup& radio = dialog.add_radio(g.name, {g.col, 30, 100, height}, g.options);
    radio.set_spacing(kOptionSpacing);
    radio.set_transparent(true);
    radio.set_value(positions[i]);
    radio.on_change([&kit] { FPAGO_VER(kit); });
  }

  dialog.add_numeric("T_FPagoN", {10, 220, 50, 24}).set_read_only(true);
  dialog.add_text("T_FPagoC", {10, 250, 400, 24}).set_read_only(true);
  show_code(dialog, code);

  window::Button& accept = dialog.add_picture_button("Bt_Aceptar", {10, 280, 90, 25}, "Aceptar",
                                                     ICOBUS(p.settings, "aceptar"));
  accept.on_action([&kit, form = std::string(form), code_control = std::string(code_control),
                    text_control = std::string(text_control)] {
    FPAGO_TERMINAR(kit, form, code_control, text_control);
  });
  window::Button& cancel = dialog.add_picture_button("Bt_Cancelar", {110, 280, 90, 25},
                                                     "Cancelar", ICOBUS(p.settings, "cancelar"));
  cancel.on_action([&kit] { kit.form(kWindow).release(); });

  VENTANACENTRAR(kit, kWindow, "Ventana1");
  dialog.activate();
}

void FPAGO_VER(window::Kit& kit) {
  window::Form& dialog = kit.form(kWindow);
  std::array<int, kGroups> digits{};
  // Turns a position back into a digit: 4 becomes 3, and a value below 1 counts as digit 0 instead
  // of going negative.
  for (int i = 0; i < kGroups; ++i)
    digits[i] = std::max(0, dialog.radio("Fpago" + std::to_string(i + 1)).value() - 1);
  long code = 0;
  // Method 0 makes the whole code 0, whatever the other groups show. Positions 4, 3, 3 and 3 give
  // 3222.
  if (digits[0] != 0) code = 1000L * digits[0] + 100L * digits[1] + 10L * digits[2] + digits[3];
  show_code(dialog, code);
}

void FPAGO_TERMINAR(window::Kit& kit, std::string_view form, std::string_view code_control,
                    std::string_view text_control) {
  // The code is read from the dialog's field, so the window must still be open here; its release
  // comes last.
  const long code = kit.form(kWindow).numeric("T_FPagoN").value();
  window::Form& caller = kit.form(form);
  caller.control(code_control).set("Value", Value(code));
  // The text control is optional and skipped when the form lacks it; the code control is used
  // without such a check.
  if (caller.has(text_control)) caller.control(text_control).set("Value", Value(VENCI_NC(Value(code))));
  kit.form(kWindow).release();
}

}  // namespace dz
