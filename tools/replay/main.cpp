/*
 * Hands the command line, less the program name, and the standard streams to Replay::Run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/replay/Replay.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Replay::Run(args, std::cin, std::cout, std::cerr, argv[0]);
}
