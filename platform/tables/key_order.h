// The check that an index order's stored keys follow this engine's order.
//
// An index built by a program that sorts texts another way (another
// collation) keeps its character keys where this engine's seeks do not look
// for them: a key this engine placed in it could not be found again, and
// the other program's keys would be missed. Such an order can be read as it
// stands but must never be written into: a work area checks its orders so
// before its first write.
#pragma once

#include "platform/tables/index_order.h"

namespace dz::tables {

// Walks a character order once; throws TableError naming the file and the
// tag when two neighbouring keys are out of this engine's order.
void require_engine_key_order(IndexOrder& order);

}  // namespace dz::tables
