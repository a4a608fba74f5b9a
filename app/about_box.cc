/*
 * Puts together the text of the about box and shows it. The compiler's part is fixed when the code
 * is compiled, while the system's part is read afresh on each call. A system source that cannot be
 * read leaves its part out, and the box still appears.
 */
#include "app/about_box.h"

#include <sys/utsname.h>

#include <fstream>

#include "platform/base/text.h"

namespace dz {

namespace {

// Clang defines __GNUC__ as well, so its own macro has to be tested first.
std::string compiler_text() {
#if defined(__clang__)
  return "Clang " __clang_version__;
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#else
  return "C++ " + std::to_string(__cplusplus);
#endif
}

// The distribution's name from /etc/os-release (when there is one), then
// the kernel's name and release.
std::string system_text() {
  std::string text;
  std::ifstream release("/etc/os-release");
  for (std::string line; std::getline(release, line);) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // Drops the 12 characters of the prefix and turns the file's UTF-8 into Windows-1252;
    // PRETTY_NAME="X 1" then loses its quotes and gives X 1.
    text = cp1252_from_utf8(line.substr(12));
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
      text = text.substr(1, text.size() - 2);
  }
  utsname kernel{};
  if (uname(&kernel) == 0) {
    if (!text.empty()) text += ", ";
    text += std::string(kernel.sysname) + " " + kernel.release;
  }
  return text;
}

}  // namespace

std::string about_text(Program& p) {
  const char* const crlf = "\r\n";
  return std::string("Datos del programa: Dazazud") + crlf +
         "Equipo de desarrollo de dazazud" + crlf +
         "dazazud@kavrowin.es" + crlf +
         crlf +
         "Compilador :" + compiler_text() + crlf +
         "Lenguaje Programa :" + p.kit.version_text() + crlf +
         "Sistema Operativo :" + system_text();
}

void VERDATOSPROG(Program& p) { p.kit.msg_info(about_text(p), "Acerca de"); }

}  // namespace dz
