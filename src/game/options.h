// The command line: the game takes no options beyond the usual two, and says
// so in one line for anything else, before any window or sound starts.
#pragma once

enum CommandLineRequest { requestPlay, requestHelp, requestVersion, requestRefused };

struct CommandLine {
  CommandLineRequest request;
  const char *refused; // the first argument not understood, for requestRefused
};

// Reads the arguments left to right; the first one that is not play decides.
CommandLine readCommandLine(int argc, char *argv[]);

// Answers a request other than play on stdout (help, version) or stderr (a
// refused argument), and returns the exit status: 0, or 2 for a refusal.
int answerCommandLine(const CommandLine &line);
