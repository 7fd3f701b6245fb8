#pragma once

#include <unistd.h>

#include <string>
#include <vector>

// Runs command in place of this (forked) process, its first word looked up
// in PATH; a command that cannot be run ends the process with status 127,
// as a shell's would.
[[noreturn]] inline void Exec(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);
  execvp(arguments[0], arguments.data());
  _exit(127);
}

// Everything that can be read from fd until its end, which is closed then:
// what a child program wrote to a pipe.
inline std::string ReadAll(int fd) {
  std::string output;
  char buffer[256];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return output;
}
