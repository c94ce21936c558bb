#ifndef TINTWISE_APP_CAPPLICATION_H
#define TINTWISE_APP_CAPPLICATION_H

#include <QApplication>

// The application object. It adds nothing to QApplication; it exists so that
// application-wide behaviour has one obvious home when it is needed.
class CApplication : public QApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv) : QApplication(argc, argv) {}
};

#endif
