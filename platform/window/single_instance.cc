/*
 * The constructor tries the lock once, without waiting, and keeps the descriptor open for the
 * object's life, because closing it in the destructor gives the lock up.
 */
#include "platform/window/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dz::window {

std::string SingleInstance::lock_path_for(const std::string& program_path) {
  std::string name = program_path;
  // "/opt/a/b" ends up as "/tmp/_opt_a_b.lock".
  for (char& c : name)
    if (c == '/') c = '_';
  return "/tmp/" + name + ".lock";
}

SingleInstance::SingleInstance(const std::string& program_path)
    : lock_path_(lock_path_for(program_path)) {
  fd_ = ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return;  // no lock file possible: behave as the only instance
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) another_runs_ = true;
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace dz::window
