/*
 * Hands out references to the stored alternative or to a shared static empty value, so asking for
 * the wrong kind does not throw.
 */
#include "common/text_or_list.h"

namespace dz {

const std::string& TextOrList::text() const {
  static const std::string empty;
  const auto* s = std::get_if<std::string>(&v_);
  return s ? *s : empty;
}

const std::vector<std::string>& TextOrList::list() const {
  static const std::vector<std::string> empty;
  const auto* l = std::get_if<std::vector<std::string>>(&v_);
  return l ? *l : empty;
}

}  // namespace dz
