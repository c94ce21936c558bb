#ifndef TINTWISE_COLOUR_NAMEDWEBCOLOURS_H
#define TINTWISE_COLOUR_NAMEDWEBCOLOURS_H

#include <QVector>

// One named web colour: six upper-case hexadecimal digits RRGGBB, the name
// the sample library table gives it, and its CSS keyword (two,
// blank-separated, for the two colours with twin keywords).
struct NamedWebColour
{
    const char* rgb;
    const char* name;
    const char* keyword;
};

// The CSS Color Level 4 named colours, one row per colour (grey spellings
// only, aqua/cyan and fuchsia/magenta merged): 139 rows ordered by RRGGBB.
// Colour text reads the keywords; the sample library table is made of them.
const QVector<NamedWebColour>& namedWebColours();

#endif
