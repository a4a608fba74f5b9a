#include "orders/order_form.h"

#include "common/customer_flags.h"
#include "common/icons.h"
#include "common/window_colour.h"
#include "history/listing_dialog.h"
#include "history/order_browser.h"
#include "orders/customer_header.h"
#include "orders/footer_totals.h"
#include "orders/form_actions.h"
#include "orders/form_modes.h"
#include "orders/line_editing.h"
#include "orders/order_grid.h"
#include "orders/order_loading.h"
#include "orders/order_printout.h"
#include "orders/order_saving.h"

namespace dz {

namespace {

using window::Align;
using window::Form;
using window::Rect;

constexpr const char* kMoneyMask = "9,999,999,999.99 \x80";
constexpr const char* kPercentMask = "999.99";
constexpr const char* kPaymentDayMask = "99";
constexpr size_t kPackageDigits = 5;  // BULTOS: more digits would be stored as asterisks
constexpr int kBox = 24;     // height of a text box
constexpr int kButton = 25;  // height of a button

// The pieces the form is made of, each with the look the form gives it.
class FormBuilder {
 public:
  FormBuilder(Program& p, Form& form) : p_(p), form_(form) {}

  // A caption as wide as its text, on the form's background.
  void caption(const char* name, int x, int y, const char* text) {
    // The width of 0 is only a starting value; auto-size replaces it, so a caption needs no
    // measured width.
    auto& label = form_.add_label(name, {x, y, 0, 21}, text);
    label.set_transparent(true);
    label.set_auto_size(true);
  }
  // A footer heading: grey, its text centred.
  void heading(const char* name, int x, int y, int width, const char* text) {
    auto& label = form_.add_label(name, {x, y, width, 20}, text);
    label.set_back_color(window_colour("GRISCLARO"));
    label.set_alignment(Align::Center);
  }
  window::TextBox& text(const char* name, int x, int y, int width) {
    return form_.add_text(name, {x, y, width, kBox});
  }
  window::NumericBox& number(const char* name, int x, int y, int width) {
    auto& box = form_.add_numeric(name, {x, y, width, kBox});
    box.set_alignment(Align::Right);
    return box;
  }
  // Masks are European unless the caller says otherwise; only the two payment-day boxes pass
  // false, and their mask has no separators.
  window::MaskedBox& masked(const char* name, int x, int y, int width, const char* mask,
                            bool european = true) {
    return form_.add_masked(name, {x, y, width, kBox}, mask, european);
  }
  window::Button& picture_button(const char* name, int x, int y, int width, const char* text,
                                 const char* picture) {
    return form_.add_picture_button(name, {x, y, width, kButton}, text,
                                    ICOBUS(p_.settings, picture));
  }
  window::Button& button(const char* name, int x, int y, int width, const char* text) {
    return form_.add_button(name, {x, y, width, kButton}, text);
  }

 private:
  Program& p_;
  Form& form_;
};

void define_header(Program& p, Form& form) {
  FormBuilder b(p, form);
  const auto load = [&p] { VSLDAT_ACTUALIZAR(p); };

  b.text("T_CodArt", 0, 0, 100).set_visible(false);  // receives the article look-up's code

  b.caption("L_NVsl", 10, 15, "Vorsal");
  auto& number = b.number("T_NVsl", 70, 10, 80);
  show_number(number, 0);
  number.on_lost_focus(load);
  auto& series = b.text("T_SVsl", 150, 10, 20);
  series.set_max_length(255);
  series.set_value("A");
  series.on_lost_focus(load);
  // The order browser, then whatever order the two boxes name is loaded.
  b.picture_button("Bt_ConsulVsl", 180, 10, 90, "Dazazud", "buscar").on_action([&p, &form] {
    BR_VSL1(p, form.text("T_SVsl").value(), form.numeric("T_NVsl").value(), kOrderForm, "T_SVsl",
            "T_NVsl");
    VSLDAT_ACTUALIZAR(p);
  });

  b.caption("L_FecVsl", 10, 45, "Fecha");
  form.add_date("D_FecVsl", {70, 40, 100, kBox});
  b.caption("L_FecEnt", 10, 75, "Entrega");
  form.add_date("D_FecEnt", {70, 70, 100, kBox});
  b.caption("L_TipIva", 10, 105, "I.V.A.");
  auto& vat_class = form.add_combo("C_TipIva", {70, 100, 100, kBox}, CODCLI("", 0, "IVA5").list());
  vat_class.set_list_height(150);
  vat_class.set_value(2);
  vat_class.on_change([&p] { vat_class_changed(p); });
  b.caption("L_Acta", 10, 135, "A cuenta");
  b.masked("T_Acta", 70, 130, 120, kMoneyMask);

  b.picture_button("Bt_ConsulCli", 300, 10, 90, "Cliente", "buscar")
      .on_action([&p] { VSLDAT_CONSULCLI(p); });
  b.number("T_CodCli", 400, 10, 50);
  b.text("T_NomCli", 450, 10, 250).set_max_length(30);
  b.picture_button("Bt_AltaCli", 710, 10, 90, "Datos cliente", "cliente")
      .on_action([&p] { VSLDAT_DATOSCLI(p); });

  b.picture_button("Bt_BusVen", 300, 40, 90, "Vendedor", "buscar")
      .on_action([&p] { choose_seller(p); });
  auto& seller = b.number("T_CodVen", 400, 40, 50);
  show_number(seller, 0);
  seller.set_tab_stop(false);
  b.text("T_NomVen", 450, 40, 200);
  b.masked("T_ComiVend", 650, 40, 50, kPercentMask);
  b.caption("L_ComiVend", 700, 45, "%");

  b.caption("L_NomTra", 300, 70, "Agencia");
  b.text("T_NomTra", 400, 70, 250);
  b.caption("L_Bultos", 300, 105, "Bultos");
  b.number("T_Bultos", 360, 100, 50).set_max_digits(kPackageDigits);
  b.caption("L_Portes", 450, 105, "Portes");
  auto& carriage = form.add_combo("C_Portes", {510, 100, 150, kBox}, CODCLI("", 0, "POR5").list());
  carriage.set_list_height(150);
  carriage.set_value(1);

  auto& payment = b.button("Bt_FPago", 300, 130, 90, "Forma pago");
  payment.set_tab_stop(false);
  payment.on_action([&p] { choose_payment_terms(p); });
  auto& payment_code = b.number("T_FPagoN", 400, 130, 50);
  show_number(payment_code, 0);
  payment_code.set_visible(false);
  b.text("T_FPagoC", 400, 130, 250);
  b.caption("L_DiaVto", 670, 135, "Dias Vto.");
  b.masked("T_DiaVto1", 740, 130, 40, kPaymentDayMask, false);
  b.masked("T_DiaVto2", 780, 130, 40, kPaymentDayMask, false);
  b.caption("L_Contacto", 300, 160, "Vorsal por");
  b.text("T_Contacto", 400, 160, 250);
}

// Each heading has the same x and width as the box 20 below it, so the two must be moved or
// resized together. The surcharge pair takes a second row under the VAT boxes, without headings.
void define_footer(Program& p, Form& form) {
  FormBuilder b(p, form);
  b.heading("L_Suma", 10, 450, 120, "Suma");
  b.masked("T_Suma", 10, 470, 120, kMoneyMask);
  // Running sum of the line costs, hidden behind T_Suma. Row edits add to it and subtract from it,
  // so it must exist although it is not shown.
  b.masked("T_SumCoste", 10, 470, 120, kMoneyMask).set_visible(false);
  b.heading("L_TantoDesc", 140, 450, 50, "%");
  // "PIE" is enough here: a discount changes no row, so the running sums stand and only the footer
  // amounts need computing again.
  b.masked("T_TantoDesc", 140, 470, 50, kPercentMask)
      .on_lost_focus([&p] { VSLDAT_SUMAS(p, "PIE"); });
  b.heading("L_ImpDesc", 190, 450, 120, "Descuento");
  b.masked("T_ImpDesc", 190, 470, 120, kMoneyMask);
  b.heading("L_BaseImp", 320, 450, 120, "Base imponible");
  b.masked("T_BaseImp", 320, 470, 120, kMoneyMask);
  b.heading("L_TantoIva", 450, 450, 50, "%");
  b.masked("T_TantoIva", 450, 470, 50, kPercentMask);
  b.heading("L_ImpIva", 500, 450, 120, "Iva");
  b.masked("T_ImpIva", 500, 470, 120, kMoneyMask);
  b.masked("T_TantoReq", 450, 500, 50, kPercentMask);
  b.masked("T_ImpReq", 500, 500, 120, kMoneyMask);
  b.heading("L_TotalVsl", 630, 450, 120, "Total vorsal");
  b.masked("T_TotalVsl", 630, 470, 120, kMoneyMask);
  // Right-aligned and ending at 630 + 110 = 740, the amount stops 10 short of the percentage label
  // at 750, which grows to the right with its text.
  auto& margin = form.add_label("L_MargVsl1", {630, 500, 110, 20}, "");
  margin.set_transparent(true);
  margin.set_alignment(Align::Right);
  b.caption("L_MargVsl2", 750, 500, "");
}

void define_buttons(Program& p, Form& form, window::Handler about_box) {
  FormBuilder b(p, form);
  // The literal is split after \xF1 because a hex escape takes in every hex digit that follows,
  // and the "a" and "d" of "adir" would count as such.
  b.picture_button("Bt_LineaNuevo", 10, 505, 120, "A\xF1" "adir linea", "nuevo")
      .on_action([&p] { add_order_line(p); });
  b.picture_button("Bt_lineaElim", 140, 505, 120, "Eilminar linea", "eliminar")
      .on_action([&p] { VSLDAT_LINELIMINAR(p); });
  // The text matters: its "NUEVO" beginning is what makes VSLDAT_NUEVO enter edit mode before
  // clearing the form.
  b.picture_button("Bt_Nuevo", 10, 535, 90, "Nuevo", "nuevo")
      .on_action([&p] { VSLDAT_NUEVO(p, "NUEVO"); });
  b.picture_button("Bt_Modif", 110, 535, 90, "Modificar", "modificar")
      .on_action([&p] { VSLDAT_MODIF(p, true); });
  b.picture_button("Bt_Guardar", 210, 535, 90, "Guardar", "guardar")
      .on_action([&p] { VSLDAT_GUARDAR(p); });
  b.picture_button("Bt_Cancelar", 310, 535, 90, "Cancelar", "cancelar")
      .on_action([&p] { cancel_changes(p); });
  b.picture_button("Bt_ImpVorsal", 450, 535, 90, "Vorsal", "imprimir")
      .on_action([&p] { VSLDAT_IMPRIMIR(p); });
  b.picture_button("Bt_LisVorsal", 550, 535, 90, "Listado", "imprimir")
      .on_action([&p] { VSLLIS(p); });
  b.button("Bt_DatPro", 650, 535, 90, "Acerca de").on_action(std::move(about_box));
  b.picture_button("Bt_Salir", 750, 535, 80, "Salir", "salir")
      .on_action([&p] { leave_program(p); });
}

}  // namespace

Form& define_order_form(Program& p, window::Handler about_box) {
  Form& form = p.kit.define_window(kOrderForm, window::WindowKind::Main);
  form.set_title("Dazazud clientes");
  form.set_place({0, 0, 850, 600});
  form.set_back_color(window_colour("AZULCLARO"));
  // These four calls fix the tab order, so a section moved here also moves in the order the user
  // steps through.
  define_header(p, form);
  define_line_grid(p, form);
  define_footer(p, form);
  define_buttons(p, form, std::move(about_box));
  return form;
}

}  // namespace dz
