// The customer card: the non-modal window `WinCliDat`, owned by the main
// window, where customers are created, changed and deleted in CLIENTES.
//
// The card shows a customer's code and ten texts (name, address, postal
// code, town, province, telephone, fax, mobile, tax number, e-mail); the
// other fields of a customer are neither shown nor written. There is at most
// one card. In view mode its boxes are read-only and "Nuevo", "Modificar",
// "Eliminar" and "Salir" work; in edit mode the boxes take input and only
// "Guardar" and "Cancelar" work. The code 0 stands for a customer not stored
// yet: saving it gives it the highest stored code plus 1, read and appended
// under the table's numbering lock, so that workstations saving at once get
// different codes. The card holds no lock while the user edits: a record is
// locked only to be written or marked deleted, and a save or delete that
// cannot have its lock, or whose customer is no longer stored, says so and
// leaves the table as it was. Closing the card loses what was not saved.
#pragma once

#include <string_view>

#include "common/program.h"

namespace dz {

// Opens the card on the customer of `code` (0 for a new one), in view mode,
// and returns at once; when the card is open already, it is only restored
// and brought to the front, keeping what it shows.
void CLIDAT(Program& p, double code);

// Loads the card from CLIENTES by its code: the ten boxes take the stored
// customer's texts, or are emptied when the code is not stored (0 never is).
// The mode "CANCELAR" then sets view mode; "CODIGO" (the first loading)
// leaves the mode as it is.
void CLIDAT_ACTUALIZ(Program& p, std::string_view mode);

// Empties the ten boxes. The mode "NUEVO" also sets the code 0 and edit mode
// and puts the focus on the name; "ACTUALIZAR" does nothing more.
void CLIDAT_NUEVO(Program& p, std::string_view mode);

// Edit mode when `edit`, view mode otherwise.
void CLIDAT_MODIF(Program& p, bool edit);

// Stores the card's code and ten texts: as a new customer with the next code
// when the code is 0, else over the stored customer of that code. Shows what
// came of it and ends in view mode, the card showing what it showed (with
// the new code once a new customer is stored).
void CLIDAT_GUARDAR(Program& p);

// Marks the card's customer deleted once the user confirms; the card keeps
// showing it.
void CLIDAT_ELIMINAR(Program& p);

}  // namespace dz
