#include "support/TestMain.h"
#include "widgets/CElidedLabel.h"
#include "widgets/CSpacerWidget.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/QGroupBoxBold.h"
#include "widgets/ScreenFit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString longPath = QStringLiteral("/home/someone/Documents/Tintwise/ColourLibrary/A very long table name.clrtable");

QImage render(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void elidedLabelPaintsElidedText();
    void elidedLabelWideEnoughPaintsAll();
    void elidedLabelShowsMarkupAsText_data();
    void elidedLabelShowsMarkupAsText();
    void boldGroupBoxTitleOnly();
    void spacerSizeHint();
    void dialogButtonRow_data();
    void dialogButtonRow();
    void sizeWithinScreen_data();
    void sizeWithinScreen();
};

void TestSmallWidgets::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestSmallWidgets::elidedLabelPaintsElidedText()
{
    const QSize narrow(160, 24);
    CElidedLabel label(longPath);
    label.resize(narrow);
    QCOMPARE(label.elideMode(), Qt::ElideMiddle);

    const QString elided = label.fontMetrics().elidedText(longPath, Qt::ElideMiddle, narrow.width());
    QVERIFY(elided.contains(QChar(0x2026)));
    QLabel expected(elided);
    expected.resize(narrow);
    QLabel clipped(longPath);
    clipped.resize(narrow);

    const QImage painted = render(label);
    QCOMPARE(painted, render(expected));
    QVERIFY(painted != render(clipped));
    QCOMPARE(label.text(), longPath);
}

void TestSmallWidgets::elidedLabelWideEnoughPaintsAll()
{
    CElidedLabel label(longPath);
    const QSize wide(label.fontMetrics().horizontalAdvance(longPath) + 20, 24);
    label.resize(wide);
    QLabel plain(longPath);
    plain.resize(wide);
    QCOMPARE(render(label), render(plain));
}

void TestSmallWidgets::elidedLabelShowsMarkupAsText_data()
{
    QTest::addColumn<int>("width");
    QTest::addRow("wide enough") << 400;
    QTest::addRow("narrow") << 60;
}

void TestSmallWidgets::elidedLabelShowsMarkupAsText()
{
    // Names and paths come from the user: one that looks like markup is still
    // shown as typed, whether or not it fits.
    QFETCH(int, width);
    const QString name = QStringLiteral("<b>Navy</b> and Teal");
    const QSize size(width, 24);
    CElidedLabel label(name);
    label.resize(size);
    const QFontMetrics metrics(label.font());
    QLabel plain(metrics.horizontalAdvance(name) <= width ? name
                                                          : metrics.elidedText(name, Qt::ElideMiddle, width));
    plain.setTextFormat(Qt::PlainText);
    plain.resize(size);
    QCOMPARE(render(label), render(plain));
    QCOMPARE(label.text(), name);
}

void TestSmallWidgets::boldGroupBoxTitleOnly()
{
    QGroupBoxBold box(QStringLiteral("RGB Display Format"));
    QCOMPARE(box.font().weight(), int(QFont::Bold));
    auto* layout = new QVBoxLayout;
    auto* inner = new QLabel(QStringLiteral("Integer (0 - 255)"));
    layout->addWidget(inner);
    box.setLayout(layout);
    QCOMPARE(box.layout(), static_cast<QLayout*>(layout));
    QCOMPARE(inner->font().weight(), int(QFont::Normal));
    QCOMPARE(box.font().weight(), int(QFont::Bold));
}

void TestSmallWidgets::spacerSizeHint()
{
    CSpacerWidget spacer(QSize(168, 42));
    QCOMPARE(spacer.sizeHint(), QSize(168, 42));
}

void TestSmallWidgets::dialogButtonRow_data()
{
    QTest::addColumn<bool>("withHelp");
    QTest::addColumn<QStringList>("order");
    QTest::addRow("with help") << true << QStringList{"&Help", "stretch", "&OK", "&Cancel"};
    QTest::addRow("without help") << false << QStringList{"stretch", "&OK", "&Cancel"};
}

void TestSmallWidgets::dialogButtonRow()
{
    QFETCH(bool, withHelp);
    QFETCH(QStringList, order);
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    const DialogButtons buttons = addDialogButtonRow(layout, &dialog, withHelp ? HelpButton::Shown : HelpButton::None);
    QCOMPARE(buttons.help != nullptr, withHelp);
    QVERIFY(buttons.ok->isDefault());
    QVERIFY(buttons.ok->autoDefault());

    QStringList items;
    for (int i = 0; i < buttons.row->count(); ++i) {
        auto* button = qobject_cast<QPushButton*>(buttons.row->itemAt(i)->widget());
        items.append(button ? button->text() : QStringLiteral("stretch"));
    }
    QCOMPARE(items, order);

    auto* rule = dialog.findChild<QGroupBox*>(QStringLiteral("dialogRule"));
    QVERIFY(rule);
    QVERIFY(rule->isFlat());
    QVERIFY(rule->title().isEmpty());
    QCOMPARE(rule->maximumHeight(), 2);
}

void TestSmallWidgets::sizeWithinScreen_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("expected");
    const QRect small(0, 0, 1024, 600);
    QTest::addRow("fits: unchanged") << QSize(576, 500) << QSize(434, 451) << small << QSize(576, 500);
    QTest::addRow("too tall: the room below the title bar") << QSize(576, 647) << QSize(434, 451) << small
                                                            << QSize(576, 570);
    QTest::addRow("too wide: the screen's width") << QSize(1500, 400) << QSize(434, 300) << small
                                                  << QSize(1024, 400);
    QTest::addRow("panel above: only the available part counts")
        << QSize(576, 647) << QSize(434, 451) << QRect(0, 40, 1024, 560) << QSize(576, 530);
    QTest::addRow("minimum wins over a tiny screen") << QSize(576, 647) << QSize(434, 451) << QRect(0, 0, 400, 300)
                                                     << QSize(434, 451);
    QTest::addRow("no screen: unchanged") << QSize(576, 647) << QSize(434, 451) << QRect() << QSize(576, 647);
}

void TestSmallWidgets::sizeWithinScreen()
{
    QFETCH(QSize, wanted);
    QFETCH(QSize, minimum);
    QFETCH(QRect, available);
    QFETCH(QSize, expected);
    QCOMPARE(::sizeWithinScreen(wanted, minimum, available, 30), expected);
}

TINTWISE_TEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
