/*
 * Checks that signals with Spanish words of our own get them, and that the others are named by
 * number.
 */
#include "platform/error/signal_words.h"

#include <gtest/gtest.h>

#include <csignal>

namespace lexorva {
namespace {

TEST(SignalWords, OurOwnSpanishWordsThenTheNumber) {
  const struct {
    int signal;
    const char* words;
  } cases[] = {
      {SIGTERM, "terminada"},
      {SIGINT, "interrumpida"},
      {SIGHUP, "terminal cerrado"},
      {SIGKILL, "matada"},
      {SIGSEGV, "violación de segmento"},
      {SIGABRT, "abortada"},
      {SIGPIPE, "tubería rota"},
      {SIGUSR1, "señal de usuario 1"},
      // Without words of our own: the number, never the C library's English.
      {SIGRTMIN + 3, nullptr},
      {0, "señal 0"},
      {999, "señal 999"},
  };
  for (const auto& c : cases) {
    // A nullptr row has its text built here because SIGRTMIN is known only at run time with glibc,
    // so its number cannot be written into the table.
    const std::string expected = c.words != nullptr ? c.words : "señal " + std::to_string(c.signal);
    EXPECT_EQ(SignalWords(c.signal), expected) << "signal " << c.signal;
  }
}

}  // namespace
}  // namespace lexorva
