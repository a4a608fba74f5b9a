// One walk over the order, comparing each key with the one before it.
#include "platform/tables/key_order.h"

#include "platform/tables/table_error.h"

namespace dz::tables {

void require_engine_key_order(IndexOrder& order) {
  if (order.expression().type() != KeyExpression::Type::Character) return;
  std::optional<IndexEntry> previous;
  for (std::optional<IndexEntry> e = order.first(); e; e = order.next(*e)) {
    if (previous && order.compare(previous->key, e->key, false) > 0)
      throw TableError(order.file_path(),
                       "el \xEDndice " + order.tag_name() + " guarda sus claves en otro orden que el de este programa (\"" +
                           previous->key + "\" antes de \"" + e->key +
                           "\"): se ha creado con otra ordenaci\xF3n de los textos y no se puede escribir en \xE9l; "
                           "hay que regenerarlo");
    previous = e;
  }
}

}  // namespace dz::tables
