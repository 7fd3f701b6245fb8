#pragma once

#include <unistd.h>

#include <string>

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
