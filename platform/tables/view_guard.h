// Keeps the shared mappings of table files from killing the process when
// another program cuts a file short under them (a copy over it, a rebuild).
//
// Touching a mapped page that lies past the end of its file raises SIGBUS.
// A guarded mapping that faults so is replaced at once by zeroed memory of
// the same size, and its lost flag is set: the access that faulted goes on,
// reading zeros or storing into memory that no file sees, and the owner of
// the mapping, which tests the flag after each access, reads the file again
// instead. A fault outside every guarded mapping is left to whatever handled
// SIGBUS before (by default, the end of the process).
#pragma once

#include <atomic>
#include <cstddef>

namespace dz::tables {

// Guards the mapping at address; returns its lost flag, or nullptr when no
// more mappings can be guarded (the caller must then not use it).
const std::atomic<bool>* guard_mapping(void* address, size_t length);
// Before the mapping is unmapped.
void unguard_mapping(void* address);

}  // namespace dz::tables
