#ifndef TINTWISE_TESTS_SUPPORT_HELPPAGES_H
#define TINTWISE_TESTS_SUPPORT_HELPPAGES_H

#include "widgets/HelpRoute.h"

#include <QList>
#include <QVariant>

// A help route that records the pages asked for, one row per request with
// the page as its one argument, read as a QSignalSpy is read.
class HelpPages : public QList<QVariantList>
{
public:
    HelpRoute route()
    {
        return [this](const QString& page) { append(QVariantList{page}); };
    }
};

#endif
