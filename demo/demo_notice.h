#pragma once
// The framed notice every demo text begins with: a reader who opens one in
// the viewer, prints it or finds it in a search report learns at once that
// it is invented prose and how to bring in the real provision.

#include <string_view>

namespace lexorva {

// The notice's lines in code page 850, each ended by CR LF, with a blank line
// after the frame: the bytes a demo text starts with. Its words are none a
// reader would search a provision for (no rank, no subject), so a search of
// the demo library finds what it found before the notice.
std::string_view DemoNoticeBytes();

}  // namespace lexorva
