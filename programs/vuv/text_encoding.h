#pragma once
// The viewer's texts are code page 850, as the program writes them; a text
// that is UTF-8 instead (one saved by a modern editor) is shown converted
// (AsCp850), so that its accents read as they should.

#include <string_view>

namespace lexorva {

// Whether `bytes` are well-formed UTF-8 holding at least one character beyond
// ASCII. A code page 850 text with accents almost never is: its accented
// letters are lone bytes above 127, which UTF-8 does not allow.
bool IsUtf8BeyondAscii(std::string_view bytes);

}  // namespace lexorva
