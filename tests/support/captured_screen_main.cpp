// For the end-to-end tests: a capture of the pane (tmux capture-pane -p -e)
// on standard input, its golden form (captured_screen.h) on standard output.
// Usage: lexorva-test-captured-screen [--size COLUMNSxROWS] [--mask NAME=PATTERN]...
// (the size of the pane; 80x25 unless told)

#include <cstdio>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/captured_screen.h"

namespace {

int Usage() {
  std::cerr << "usage: lexorva-test-captured-screen [--size COLUMNSxROWS] [--mask NAME=PATTERN]...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<lexorva::testing::CaptureMask> masks;
  lexorva::testing::CaptureShape shape;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    char end = 0;
    if (option == "--size" &&
        std::sscanf(value.c_str(), "%dx%d%c", &shape.columns, &shape.rows, &end) == 2 && shape.columns > 0 &&
        shape.rows > 0 && shape.columns <= 1000 && shape.rows <= 1000) {
      continue;
    }
    if (option != "--mask" || value.find('=') == std::string::npos) return Usage();
    masks.push_back({value.substr(0, value.find('=')), value.substr(value.find('=') + 1)});
  }
  if (argc % 2 == 0) return Usage();
  const std::string capture{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  try {
    std::cout << lexorva::testing::GoldenFormOfCapture(capture, masks, shape);
  } catch (const std::regex_error& error) {
    std::cerr << "lexorva-test-captured-screen: a mask's pattern does not read: " << error.what() << "\n";
    return 2;
  }
  return std::cout.good() ? 0 : 1;
}
