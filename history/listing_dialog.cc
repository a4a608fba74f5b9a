/*
 * Builds the modal listing dialog, and its print button passes control to VSLLISI. The extract and
 * printout code read the dates, printer and check boxes back from the form by control name, so a
 * name changed here must change there too. However the form is released, its release handler
 * closes the tables.
 */
#include "history/listing_dialog.h"

#include <string>

#include "common/icons.h"
#include "history/listing_extract.h"
#include "platform/print/printer.h"
#include "platform/print/printer_list.h"

namespace dz {

namespace {

// The installed printers as the dialog offers them, sorted, with the
// default one's position.
print::PrinterList installed_printers(Program& p) {
  const print::Printer prn(p.printers);
  return print::IMPRESORAS(prn.printers(), prn.default_printer());
}

void add_dates(Program& p, window::Form& form) {
  // The width of 0 is only a start: auto-size fits the label to its text.
  const auto caption = [&form](const char* name, int row, const char* text) {
    auto& label = form.add_label(name, {10, row, 0, 21}, text);
    label.set_transparent(true);
    label.set_auto_size(true);
  };
  caption("L_Fec1", 15, "Desde la Fecha");
  form.add_date("D_Fec1", {110, 10, 100, 24}).set_value(p.settings.DMA1);
  caption("L_Fec2", 45, "Hasta la Fecha");
  form.add_date("D_Fec2", {110, 40, 100, 24}).set_value(p.settings.DMA2);
  form.add_rectangle("Barra", {10, 110, 380, 2}, window::rgb(255, 0, 0), window::rgb(0, 0, 0));
}

void add_printer_choice(Program& p, window::Form& form) {
  const print::PrinterList printers = installed_printers(p);
  form.add_label("L_Impresora", {10, 125, 90, 25}, "Impresora");
  window::ComboBox& list = form.add_combo("C_Impresora", {100, 120, 280, 24}, printers.names);
  list.set_list_height(150);
  list.set_tooltip("Impresora");
  list.set_tab_stop(false);
  // The printout takes position 0 as no printer chosen and stops with a message.
  list.set_value(printers.default_position);

  window::CheckBox& dialog = form.add_check("nImp", {10, 150, 150, 28}, "Seleccionar impresora");
  // While the box is ticked the printout ignores this list, so it is disabled; unticking enables
  // it again.
  dialog.on_change([&form] {
    form.combo("C_Impresora").set_enabled(!form.check("nImp").value());
  });
  form.add_check("nVer", {10, 180, 150, 28}, "Previsualizar documento").set_value(true);
}

void add_buttons(Program& p, window::Form& form) {
  auto& print = form.add_picture_button("B_Imp", {10, 210, 90, 25}, "Imprimir",
                                        ICOBUS(p.settings, "imprimir"));
  print.set_tab_stop(true);
  // The dialog is not released here: the printout does that after a successful job, so after a
  // failure the user can try again.
  print.on_action([&p] { VSLLISI(p); });
  auto& cancel = form.add_picture_button("B_Can", {110, 210, 90, 25}, "Cancelar",
                                         ICOBUS(p.settings, "cancelar"));
  cancel.set_tab_stop(true);
  cancel.on_action([&form] { form.release(); });
}

}  // namespace

void VSLLIS(Program& p) {
  window::Form& form = p.kit.define_window(kListingDialog, window::WindowKind::Modal);
  form.set_title(TITULOIMP);
  form.set_place({10, 10, 400, 275});
  form.set_frame({.resizable = false, .minimize_box = false, .maximize_box = false});
  // Set before the form is shown, so that every way of closing it reaches CLOSETABLES.
  form.on_release([&p] { CLOSETABLES(p); });
  add_dates(p, form);
  add_printer_choice(p, form);
  add_buttons(p, form);
  // The controls must be in place before the definition ends; activate() comes last because it
  // returns only after the release.
  form.end_definition();
  form.center();
  form.activate();
}

// Area pointers obtained earlier must not be used after this; get them again through ABRIRDBF.
void CLOSETABLES(Program& p) { p.tables.close_all(); }

}  // namespace dz
