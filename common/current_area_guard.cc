/*
 * Keeps a copy of the alias, not a pointer to an area that may be closed meanwhile.
 */
#include "common/current_area_guard.h"

namespace dz {

CurrentAreaGuard::CurrentAreaGuard(tables::Session& tables)
    : tables_(tables), alias_(tables.current() ? tables.current()->alias() : "") {}

CurrentAreaGuard::~CurrentAreaGuard() { tables_.select(alias_.empty() ? nullptr : tables_.area(alias_)); }

}  // namespace dz
