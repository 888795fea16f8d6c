/*
 * Passes the arguments after the program name on and returns the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "pack_command.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tomira::pack::RunPackCommand(args, std::cout, std::cerr);
}
