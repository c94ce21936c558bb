#ifndef TINTWISE_TESTS_SAMPLE_VIEWFIXTURE_H
#define TINTWISE_TESTS_SAMPLE_VIEWFIXTURE_H

#include "colour/ColourTypes.h"
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/CLibraryTableChoice.h"
#include "settings/CAppSettings.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A settings object for the page and the view, with an empty library folder
// of its own.
class ViewSettings
{
public:
    ViewSettings()
    {
        m_settings.set(CAppSettings::LibraryDirectory, m_library.path());
        m_settings.set(CAppSettings::SelectedLibrary, QString());
        m_settings.set(CAppSettings::AverageInRgb, true);
    }
    CAppSettings* operator->() { return &m_settings; }
    CAppSettings& settings() { return m_settings; }

private:
    QTemporaryDir m_library;
    CAppSettings m_settings;
};

// A shown Sample and Match page without a main window, holding image.
class ViewPage
{
public:
    ViewPage(CAppSettings& settings, const QImage& image, const QSize& windowSize = QSize(900, 600))
        : page(new CColourImageWindow(settings, new CLibraryTableChoice(settings), HelpRoute()))
    {
        page->resize(windowSize);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        source = image;
        view()->setImage(&source);
        QCoreApplication::processEvents();
    }

    CColourImageWindowView* view() const { return page->view(); }
    CImageWidget* widget() const { return page->view()->imageWidget(); }

    // Zooms from actual size to the zoom index.
    void zoomTo(int index) const
    {
        view()->zoom(8);
        while (view()->zoomIndex() < index)
            view()->zoom(7);
        while (view()->zoomIndex() > index)
            view()->zoom(6);
    }

    std::unique_ptr<CColourImageWindow> page;
    QImage source;
};

// Mouse events sent straight to the widget, at widget coordinates.
inline void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                   : type == QEvent::MouseMove         ? Qt::MouseButtons()
                                                                       : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void sendEnter(QWidget* widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

inline void sendLeave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

inline RgbColour rgbOf(const QColor& c)
{
    return RgbColour{c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0};
}

inline bool sameColour(const RgbColour& a, const RgbColour& b, double tolerance = 1e-9)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline QString describe(const RgbColour& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.r * 255.0).arg(c.g * 255.0).arg(c.b * 255.0);
}

#endif
