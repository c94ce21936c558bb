#ifndef TINTWISE_SAMPLING_COMPANIONFILES_H
#define TINTWISE_SAMPLING_COMPANIONFILES_H

#include <QString>

// Where a file that ships with the program (a helper program, a module it
// loads) is taken from: the path the environment variable names, when it
// is set (only there: a test names a missing or a fake one), made absolute
// so that a bare name is never searched for along PATH or by the dynamic
// linker; else the file of that name beside the running program; else the
// installed path. Each place counts only where usable says so; empty when
// none does.
QString companionFilePath(const char* environmentVariable, const QString& name, const QString& installed,
                          bool (*usable)(const QString& path));

#endif
