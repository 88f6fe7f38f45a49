/*
 * Runs a command line as a child process and waits for it to end. Run splits the line into words,
 * finds the program, lends it the terminal, ignores keyboard interrupts, then spawns and waits. No
 * shell takes part, so quotes, wildcards and redirections are plain characters. EndRequest knows
 * the child's process id from just after the start until just before the reaping, so that a signal
 * ending this program can reach the child too. The child's exit status is not passed on.
 */
#include "platform/system/posix_program_runner.h"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/error/error.h"
#include "platform/signals/failure_log.h"

extern char** environ;

namespace lexorva {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Folders usually carry the execute permission too, so the file type is checked as well.
bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The pointers lead into the strings of `words`, which must stay alive and unchanged while the
// result is used. The closing null is how the called program finds the end.
std::vector<char*> NullTerminated(const std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// "/usr/bin" and "ls" give "/usr/bin/ls", "/" and "ls" give "/ls", and an empty directory gives
// the bare name.
std::string JoinPath(std::string_view directory, const std::string& name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

std::string DefaultSearchPath() {
  const std::size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/bin:/usr/bin";
  std::string path(size, '\0');
  confstr(_CS_PATH, path.data(), size);
  // The size from confstr counts the terminating zero, which must not stay in the string.
  path.resize(size - 1);
  return path;
}

// Ignores SIGINT and SIGQUIT for as long as it lives.
class InterruptsIgnored {
 public:
  // Ctrl+C reaches every process in the terminal's foreground group. Ignored here, it can end the
  // child while this program lives on to take the terminal back.
  InterruptsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  InterruptsIgnored(const InterruptsIgnored&) = delete;
  InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;
  ~InterruptsIgnored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// Starts the program with all signals blocked here, so that none of our
// handlers can run in the child before it has its own; the child gets the
// default actions and the mask we had. Returns 0, or the error number.
int Spawn(const std::string& path, const std::vector<std::string>& words, const std::vector<std::string>& environment,
          EndRequest& endRequest, pid_t& child) {
  std::vector<char*> argv = NullTerminated(words);
  std::vector<char*> envp = NullTerminated(environment);

  sigset_t all;
  sigset_t previousMask;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previousMask);
  sigset_t defaults;
  // Ignored signals stay ignored across an exec. Without this reset the child would inherit the
  // ignored SIGINT and SIGQUIT of InterruptsIgnored.
  sigfillset(&defaults);
  // The actions of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set.
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Without this the child would start with every signal blocked, as they are here at this moment.
  posix_spawnattr_setsigmask(&attributes, &previousMask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The error number is the return value; errno is not used. The program gets the word as typed as
  // its argv[0], not the path found.
  const int failure = posix_spawn(&child, path.c_str(), nullptr, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  // Known before any signal can arrive, so that one that ends us ends it too.
  if (failure == 0) endRequest.SetRunningChild(child);
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  return failure;
}

// The child is forgotten before it is reaped: until then its process id
// cannot belong to another process, so a signal passed on never strays.
void WaitFor(pid_t child, EndRequest& endRequest) {
  siginfo_t ended{};
  // WNOWAIT reports the end but leaves the process unreaped, which keeps its id reserved.
  while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  endRequest.SetRunningChild(0);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < commandLine.size()) {
    while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < commandLine.size() && !IsBlank(commandLine[pos])) ++pos;
    // Blanks at the end leave an empty stretch, which is no word: "  ls  -l " gives "ls" and "-l".
    if (pos > start) words.emplace_back(commandLine.substr(start, pos - start));
  }
  return words;
}

// A variable with a value replaces the inherited one, and one without a value removes it.
std::vector<std::string> ChildEnvironment(char* const* environment, const ChildVariables& variables,
                                          HandoverScreen screen) {
  std::vector<std::string> entries;
  for (char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    // An inherited kept-screen entry is dropped in any case, so the child sees it only when this
    // run keeps the screen.
    if (name != kKeptScreenVariable && !variables.contains(name)) entries.emplace_back(text);
  }
  for (const auto& [name, value] : variables) {
    if (value) entries.push_back(name + "=" + *value);
  }
  if (screen == HandoverScreen::Kept) entries.push_back(std::string(kKeptScreenVariable) + "=1");
  return entries;
}

// Compares device and inode with the file of the same name in the own directory. A link elsewhere
// on the search path that leads to our program counts, while a different program of the same name
// does not.
bool IsOwnProgram(const std::string& path, const std::string& ownDirectory) {
  const std::size_t slash = path.rfind('/');
  if (ownDirectory.empty() || slash == std::string::npos) return false;
  struct stat found {};
  struct stat own {};
  return stat(path.c_str(), &found) == 0 && stat(JoinPath(ownDirectory, path.substr(slash + 1)).c_str(), &own) == 0 &&
         found.st_dev == own.st_dev && found.st_ino == own.st_ino;
}

// A null path means the system's default, an empty one no folders. Empty entries are skipped, so
// "/bin::/usr/bin" gives two folders and the current directory is not searched through them.
std::vector<std::string> SearchFolders(const char* path) {
  const std::string searchPath = path == nullptr ? DefaultSearchPath() : path;
  std::vector<std::string> folders;
  for (std::size_t start = 0; start <= searchPath.size();) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    if (end > start) folders.push_back(searchPath.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

std::string HelperDirectory(const std::string& ownDirectory) {
  // An unknown own directory stays empty; joining would turn the helper directory into a relative
  // path.
  return ownDirectory.empty() ? std::string() : JoinPath(ownDirectory, LEXORVA_HELPER_DIRECTORY);
}

std::optional<std::string> FindProgram(const std::string& name, const std::vector<std::string>& searchFolders,
                                       const std::string& ownDirectory) {
  if (name.empty()) return std::nullopt;
  // A name with a slash is a path already and is not searched for.
  if (name.find('/') != std::string::npos) {
    return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
  }
  // The first match wins, so a program on the search path comes before one of the same name in our
  // own folders.
  std::vector<std::string> folders = searchFolders;
  if (!ownDirectory.empty()) {
    folders.push_back(ownDirectory);
    folders.push_back(HelperDirectory(ownDirectory));
  }
  for (const std::string& folder : folders) {
    const std::string candidate = JoinPath(folder, name);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string executable(path, static_cast<std::size_t>(length));
  const std::size_t slash = executable.rfind('/');
  // "/opt/bin/tool" gives "/opt/bin". For "/tool" the slash itself is kept, as cutting it would
  // leave nothing.
  return slash == std::string::npos ? std::string() : executable.substr(0, slash == 0 ? 1 : slash);
}

PosixProgramRunner::PosixProgramRunner(EndRequest& endRequest, TerminalHandover* terminal, std::string ownDirectory)
    : endRequest_(endRequest), terminal_(terminal), ownDirectory_(std::move(ownDirectory)) {}

RunOutcome PosixProgramRunner::Run(std::string_view commandLine, ChildTerminal terminal) {
  const std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty()) return RunOutcome::NotFound;
  const auto program = FindProgram(words.front(), SearchFolders(std::getenv("PATH")), ownDirectory_);
  // Returns before the terminal is lent, so a mistyped command does not disturb the screen.
  if (!program) return RunOutcome::NotFound;

  TerminalHandover* lent = terminal == ChildTerminal::HandedOver ? terminal_ : nullptr;
  const HandoverScreen screen =
      lent != nullptr && IsOwnProgram(*program, ownDirectory_) ? HandoverScreen::Kept : HandoverScreen::Shell;
  // Declared before the interrupts are ignored and so destroyed after: the signal actions are
  // restored first, then the terminal is taken back.
  const TerminalLent whileTheChildRuns(lent, screen);
  const InterruptsIgnored interruptsMeanwhile;
  pid_t child = 0;
  const int failure = Spawn(*program, words, ChildEnvironment(environ, childVariables_, screen), endRequest_, child);
  if (failure != 0) {
    // Found but not started (no process left, a broken file): the caller
    // carries on as for a missing one, and the log keeps why.
    RecordFailure(Describe(SystemError(Operation::kStart, *program, failure)));
    return RunOutcome::NotFound;
  }
  WaitFor(child, endRequest_);
  return RunOutcome::Ran;
}

}  // namespace lexorva
