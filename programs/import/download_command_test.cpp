// The download's settings from the environment.

#include <gtest/gtest.h>

#include <sstream>

#include "download/bulletin_client.h"
#include "programs/import/download_command.h"

namespace lexorva {
namespace {

TEST(DownloadSettings, AWrongSettingIsSaidAndTheUsualValueUsed) {
  struct Case {
    const char* name;
    const char* value;
    bool said;
  };
  // The bounds differ: 0 is a valid pause, but a time-out starts at 1. An empty value counts as
  // set, so it is reported, and the 21-digit number overflows strtol, which is told by errno.
  const Case cases[] = {{"LEXORVA_BULLETIN_PAUSE", "0", false},       {"LEXORVA_BULLETIN_PAUSE", "-1", true},
                        {"LEXORVA_BULLETIN_PAUSE", "5s", true},       {"LEXORVA_BULLETIN_PAUSE", "", true},
                        {"LEXORVA_BULLETIN_PAUSE", "100000000000000000000", true},
                        {"LEXORVA_BULLETIN_TIMEOUT", "0", true},      {"LEXORVA_BULLETIN_TIMEOUT", "30", false}};
  // The variable is set just for the call and removed before the checks, so no case sees the value
  // of the one before.
  for (const Case& c : cases) {
    ::setenv(c.name, c.value, 1);
    std::ostringstream errors;
    const DownloadSettings settings = DownloadSettingsFromEnvironment(errors);
    ::unsetenv(c.name);
    EXPECT_EQ(!errors.str().empty(), c.said) << c.name << "=" << c.value << ": " << errors.str();
    // Both defaults are compared, since a rejected pause must leave the time-out alone too.
    if (c.said) {
      EXPECT_EQ(settings.service.pause, BulletinSettings{}.pause) << c.value;
      EXPECT_EQ(settings.service.timeouts.whole, BulletinSettings{}.timeouts.whole) << c.value;
    }
  }
}

}  // namespace
}  // namespace lexorva
