#ifndef TINTWISE_APP_COMMANDLINE_H
#define TINTWISE_APP_COMMANDLINE_H

// The program's commands: "tintwise tables", "tintwise sample ...",
// "tintwise match ...". They run without a display and write to standard
// output; nothing they do writes the settings, the library or the data folder.

// True when the arguments name a command (or ask for --help or --version)
// rather than start the window. Qt's own window options ("-platform ...")
// still start the window.
bool isCommandLineInvocation(int argc, char** argv);

// Runs the command the arguments name and returns the exit status: 0 done,
// 1 a failure (an unreadable image or table, a colour that does not parse, a
// point outside the image), 2 a usage error. Creates its own core
// application object.
int runCommandLine(int argc, char** argv);

#endif
