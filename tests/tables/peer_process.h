// Runs the table peer program as a real second process, talking to it over
// its stdin and stdout.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace dz::tables {

class PeerProcess {
 public:
#ifdef TABLE_PEER
  explicit PeerProcess(const std::vector<std::string>& args) : PeerProcess(TABLE_PEER, args) {}
#endif
  // Another program than the table peer.
  PeerProcess(const std::string& program, const std::vector<std::string>& args) {
    int to_child[2], from_child[2];
    // close-on-exec, so that a peer started later does not keep this one's
    // input open
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(to_child[0]);
    close(from_child[1]);
    input_ = fdopen(to_child[1], "w");
    output_ = fdopen(from_child[0], "r");
  }
  ~PeerProcess() {
    if (pid_ > 0) finish();
    if (output_) fclose(output_);
  }

  // The next line the peer writes, without its line break ("" at its end).
  std::string read_line() {
    char buffer[256];
    if (!output_ || !fgets(buffer, sizeof buffer, output_)) return "";
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  void send(const std::string& line) {
    fputs((line + "\n").c_str(), input_);
    fflush(input_);
  }
  // Ends the peer's input and waits for it; returns its exit code.
  int finish() {
    if (input_) fclose(input_);
    input_ = nullptr;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) != pid_) status = -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* input_ = nullptr;
  FILE* output_ = nullptr;
};

}  // namespace dz::tables
