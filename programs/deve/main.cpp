// deve: the companion program. The consultation program calls it once at
// start-up with the single byte 255 and once at exit with "n"; it accepts
// exactly those two arguments and returns at once.

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  if (argc == 2) {
    const std::string_view argument = argv[1];
    if (argument == "\xFF" || argument == "n") return 0;
  }
  std::fputs("usage: deve <byte 255> | deve n\n", stderr);
  return 2;
}
