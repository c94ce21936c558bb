#ifndef TINTWISE_HELP_TIPSFILE_H
#define TINTWISE_HELP_TIPSFILE_H

#include <QString>
#include <QStringList>

class QIODevice;

// The tips file "tips.txt" beside the program: UTF-8 text in which each tip
// is a paragraph. Lines are trimmed; a line that is then empty ends a tip,
// the others are joined with one space. Runs of blank lines make no empty
// tips. Reading stops at maximumTipsFileBytes, so a runaway file cannot
// fill the memory.
constexpr qint64 maximumTipsFileBytes = 1024 * 1024;

QStringList readTips(QIODevice* device);
// Reads the file at path; an empty list when it is missing, is not a regular
// file or cannot be read.
QStringList readTipsFile(const QString& path);
// "tips.txt" in the program's folder.
QString tipsFilePath();

// The index of the tip to show for a stored index, with count >= 1 tips:
// an index past the end shows the last tip, a negative one the first.
int tipIndexToShow(int storedIndex, int count);
// The index stored after showing tip shown: the next one, back to 0 after
// the last.
int tipIndexAfter(int shown, int count);

#endif
