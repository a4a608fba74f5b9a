// The button pictures of the program's windows, drawn as simple coloured
// shapes, and the Ico folder that holds them as <name>.ico files.
#pragma once

#include <string>
#include <vector>

#include "tools/ico_writer.h"

namespace dz::tools {

// buscar, cliente, nuevo, eliminar, modificar, guardar, cancelar,
// imprimir, salir, aceptar.
const std::vector<std::string>& button_picture_names();

// The 32x32 picture of a name of the list (a grey square for another name).
Picture button_picture(const std::string& name);

// Creates the folder if needed and writes one icon per picture name.
// Throws std::runtime_error naming the file that could not be written.
void write_button_icons(const std::string& folder);

}  // namespace dz::tools
