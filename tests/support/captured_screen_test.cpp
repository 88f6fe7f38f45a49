#include "tests/support/captured_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/screen_dump.h"

namespace lexorva::testing {
namespace {

// The golden form of a capture of one row, `columns` wide, its lines joined by ";".
std::string Form(std::string_view capture, int columns, const std::vector<CaptureMask>& masks = {}) {
  std::string out = GoldenFormOfCapture(capture, masks, {1, columns});
  for (char& c : out) {
    if (c == '\n') c = ';';
  }
  return out;
}

TEST(GoldenFormOfCapture, ReadsTheTerminalsColoursBackAsTheVgaAttributes) {
  const struct {
    const char* what;
    std::string capture;
    int columns;
    std::string form;
  } cases[] = {
      {"256 colours: bright white on green, then black on light grey", "\x1b[38;5;231m\x1b[48;5;34mA\x1b[38;5;16;48;5;248mb",
       2, "|Ab|;attributes;2F70;colour 1: unused;bit 7: unused;"},
      {"direct colour, black lifted to 1,1,1", "\x1b[38;2;255;255;85m\x1b[48;2;1;1;1mx\x1b[48;2;0;0;0my", 2,
       "|xy|;attributes;0E0E;colour 1: unused;bit 7: unused;"},
      {"register 1: a colour none of the other fifteen, named after the attributes",
       "\x1b[38;5;231m\x1b[48;5;104m \x1b[38;5;104m\x1b[48;5;127m█", 2,
       "| █|;attributes;1F51;colour 1: 104;bit 7: unused;"},
      {"register 1 in its standard blue", "\x1b[38;5;248m\x1b[48;5;19mz", 1,
       "|z|;attributes;17;colour 1: 19;bit 7: unused;"},
      {"a second colour no VGA has beside register 1", "\x1b[38;5;16m\x1b[48;5;104ma\x1b[48;5;105mb", 2,
       "|ab|;attributes;10??;colour 1: 104 and another;bit 7: unused;"},
      {"a bright background sets bit 7", "\x1b[38;5;16m\x1b[48;5;231mq", 1,
       "|q|;attributes;F0;colour 1: unused;bit 7: bright background;"},
      {"blinking sets bit 7 until SGR 25", "\x1b[38;5;231m\x1b[48;5;124m\x1b[5mb\x1b[25mc", 2,
       "|bc|;attributes;CF4F;colour 1: unused;bit 7: blinks;"},
      {"the default colours, the themed ones, a style the program never sends",
       "d\x1b[38;5;16;48;5;248m\x1b[31me\x1b[39m\x1b[1mf\x1b[0m\x1b[38;5;16;48;5;248mg", 4,
       "|defg|;attributes;??????70;colour 1: unused;bit 7: unused;"},
      {"a blank erased in the background's colour alone: its foreground shows nowhere",
       "\x1b[38;5;16m\x1b[48;5;248ma\x1b[39m b", 3, "|a b|;attributes;707.??;colour 1: unused;bit 7: unused;"},
      {"the blanks past the row's end are not compared", "\x1b[38;5;16m\x1b[48;5;248mab", 4,
       "|ab  |;attributes;7070....;colour 1: unused;bit 7: unused;"},
      {"cells past the width are dropped", "\x1b[38;5;16m\x1b[48;5;248mabc", 2,
       "|ab|;attributes;7070;colour 1: unused;bit 7: unused;"},
  };
  for (const auto& c : cases) EXPECT_EQ(Form(c.capture, c.columns), c.form) << c.what;
}

TEST(GoldenFormOfCapture, AMaskHidesTheCellsOfEachMatchWhateverTheirNumber) {
  const std::vector<CaptureMask> date = {{"fecha", "(─)*[0-9]{2} de [a-z]+ de [0-9]\\.[0-9]{3}"}};
  const std::string pen = "\x1b[38;5;240m\x1b[48;5;248m";
  // The date is right-aligned in its line: a longer month leaves fewer lines before it.
  EXPECT_EQ(Form(pen + "┌─────03 de mayo de 2.027─┐", 27, date),
            "|┌[fecha]·················─┐|;attributes;78" + Repeat("..", 24) + "7878;colour 1: unused;bit 7: unused;");
  EXPECT_EQ(Form(pen + "┌03 de febrero de 2.027──┐", 26, date),
            "|┌[fecha]···············──┐|;attributes;78" + Repeat("..", 22) + "787878;colour 1: unused;bit 7: unused;");
  EXPECT_EQ(Form(pen + "┌ no date here ┐", 16, date),
            "|┌ no date here ┐|;attributes;" + Repeat("78", 16) + ";colour 1: unused;bit 7: unused;");
}

TEST(GoldenFormOfCapture, WritesEveryRowOfTheShapeFencedThenTheirAttributes) {
  const std::string form = GoldenFormOfCapture("\x1b[38;5;16m\x1b[48;5;248mab\ncd\n", {}, {3, 2});
  EXPECT_EQ(form,
            "|ab|\n|cd|\n|  |\n"
            "attributes\n7070\n7070\n....\n"
            "colour 1: unused\nbit 7: unused\n")
      << "the colours go on from the row before, as tmux writes only what changes";
}

}  // namespace
}  // namespace lexorva::testing
