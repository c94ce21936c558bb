// The colour value dialog: its fields kept in step, the gamut warning, the
// current pick, the name field, and the value it gives back.
#include "colour/ColourConversions.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "widgets/CColourValueDlg.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Finds a child widget by object name. findChild also matches on type, so asking for a QSpinBox
// where the dialog has a QDoubleSpinBox finds nothing. A miss ends the whole run through qFatal,
// which is why callers use the result without a null check; renaming a field in the dialog means
// renaming it here too.
template <typename T>
T* field(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no field %s", name);
    return widget;
}

// Fills both forms of the pick from one colour, so srgb and lab can't disagree, and clears none to
// mark the pick as present.
CurrentPick pickOf(const RgbColour& colour)
{
    CurrentPick pick;
    pick.none = false;
    pick.srgb = colour;
    pick.lab = rgbToLab(colour);
    return pick;
}

} // namespace

class TestColourValueDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and data row. topLevelWidgets also counts hidden windows, so a dialog
    // or message box left alive fails here even when nothing is on screen.
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    // Whichever field is typed into, the others follow.
    void fieldsKeptInStep_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("hex") << "hex";
        QTest::addRow("a CSS colour in the hex field") << "css";
        QTest::addRow("0-255") << "eight";
        QTest::addRow("0-1") << "unit";
        QTest::addRow("L*a*b*") << "lab";
    }
    void fieldsKeptInStep()
    {
        QFETCH(QString, how);
        CColourValueDlg dialog(nullptr, QStringLiteral("Colour"), RgbColour{0, 0, 0}, CurrentPick());
        if (how == QLatin1String("hex")) {
            // keyClicks inserts at the cursor, so the text for the starting black has to go first
            // or the typed colour would be joined to it.
            field<QLineEdit>(&dialog, "hexEdit")->clear();
            QTest::keyClicks(field<QLineEdit>(&dialog, "hexEdit"), QStringLiteral("#6b8e23"));
        } else if (how == QLatin1String("css")) {
            field<QLineEdit>(&dialog, "hexEdit")->clear();
            QTest::keyClicks(field<QLineEdit>(&dialog, "hexEdit"), QStringLiteral("olivedrab"));
        } else if (how == QLatin1String("eight")) {
            // Each setValue is a change of its own: the dialog passes through (107, 0, 0) and
            // (107, 142, 0), and only the state after the third is checked.
            field<QSpinBox>(&dialog, "red255")->setValue(107);
            field<QSpinBox>(&dialog, "green255")->setValue(142);
            field<QSpinBox>(&dialog, "blue255")->setValue(35);
        } else if (how == QLatin1String("unit")) {
            // The quotients are longer than the fields hold: 142 / 255 = 0.55686 becomes 0.5569,
            // the green value checked at the end, and 0.5569 * 255 = 142.01 still gives 142 in the
            // 0-255 field.
            field<QDoubleSpinBox>(&dialog, "red1")->setValue(107 / 255.0);
            field<QDoubleSpinBox>(&dialog, "green1")->setValue(142 / 255.0);
            field<QDoubleSpinBox>(&dialog, "blue1")->setValue(35 / 255.0);
        } else {
            field<QDoubleSpinBox>(&dialog, "lightnessEdit")->setValue(54.65);
            field<QDoubleSpinBox>(&dialog, "aEdit")->setValue(-28.22);
            field<QDoubleSpinBox>(&dialog, "bEdit")->setValue(49.69);
        }
        // The field being typed into keeps its own text, so a CSS name stays a name; typing in the
        // other fields writes the hex form here.
        QCOMPARE(field<QLineEdit>(&dialog, "hexEdit")->text(),
                 how == QLatin1String("css") ? QStringLiteral("olivedrab") : QStringLiteral("#6b8e23"));
        QCOMPARE(field<QSpinBox>(&dialog, "red255")->value(), 107);
        QCOMPARE(field<QSpinBox>(&dialog, "green255")->value(), 142);
        QCOMPARE(field<QSpinBox>(&dialog, "blue255")->value(), 35);
        QVERIFY(qAbs(field<QDoubleSpinBox>(&dialog, "red1")->value() - 0.4196) < 0.0002);
        // L*a*b* gets a tolerance because the value may have come through rounded sRGB parts,
        // which shifts it slightly.
        QVERIFY(qAbs(field<QDoubleSpinBox>(&dialog, "lightnessEdit")->value() - 54.65) < 0.02);
        QVERIFY(qAbs(field<QDoubleSpinBox>(&dialog, "bEdit")->value() - 49.69) < 0.02);
        QVERIFY(!dialog.outOfGamut());
        // Four decimals, as the table file holds it.
        QVERIFY(qAbs(dialog.colour().g - 0.5569) < 1e-9);
    }

    // An L*a*b* no sRGB colour has is said to be so and clipped; an sRGB
    // value typed next takes the warning away.
    void gamutWarning()
    {
        CColourValueDlg dialog(nullptr, QStringLiteral("Colour"), RgbColour{0.5, 0.5, 0.5}, CurrentPick());
        dialog.show();
        // isVisible is true only when the parents are shown as well. With the dialog hidden, the
        // first check below would pass whatever the label's state, and the later one could not
        // pass.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* warning = field<QLabel>(&dialog, "gamutWarning");
        QVERIFY(!warning->isVisible());
        field<QDoubleSpinBox>(&dialog, "lightnessEdit")->setValue(50);
        field<QDoubleSpinBox>(&dialog, "aEdit")->setValue(100);
        field<QDoubleSpinBox>(&dialog, "bEdit")->setValue(-110);
        QVERIFY(dialog.outOfGamut());
        QVERIFY(warning->isVisible());
        // The colour given back must be usable even while the warning stands, so each part has to
        // lie within 0 to 1.
        const RgbColour clipped = dialog.colour();
        for (double part : {clipped.r, clipped.g, clipped.b})
            QVERIFY(part >= 0.0 && part <= 1.0);
        // The typed L*a*b* stays as typed.
        QCOMPARE(field<QDoubleSpinBox>(&dialog, "aEdit")->value(), 100.0);
        // One sRGB field is enough: the colour is then made from sRGB parts, which are in gamut by
        // their range.
        field<QSpinBox>(&dialog, "red255")->setValue(10);
        QVERIFY(!warning->isVisible());
        dialog.close();
    }

    void usesTheCurrentPick()
    {
        CColourValueDlg none(nullptr, QStringLiteral("Colour"), RgbColour{0, 0, 0}, CurrentPick());
        QVERIFY(!field<QPushButton>(&none, "usePickButton")->isEnabled());
        CColourValueDlg dialog(nullptr, QStringLiteral("Colour"), RgbColour{0, 0, 0},
                               pickOf(RgbColour{1.0, 0.5, 0.25}));
        field<QPushButton>(&dialog, "usePickButton")->click();
        // 0.5 * 255 = 127.5 rounds up to 128, hex 80, and 0.25 * 255 = 63.75 to 64, hex 40. The
        // colour itself must stay at 0.5; read back from the hex text it would be 128 / 255 =
        // 0.50196.
        QCOMPARE(field<QLineEdit>(&dialog, "hexEdit")->text(), QStringLiteral("#ff8040"));
        QCOMPARE(dialog.colour().g, 0.5);
    }

    // The name is read as the table reader reads it, and the caller's check
    // keeps the dialog open on a refusal.
    void nameField()
    {
        QStringList checked;
        // The check gets the name and answers with the message to show; an empty string lets the
        // name through.
        CColourValueDlg dialog(nullptr, QStringLiteral("Add"), RgbColour{0, 0, 0}, CurrentPick(),
                               [&checked](const QString& name) {
                                   checked << name;
                                   return name == QLatin1String("Taken") ? QStringLiteral("Taken already.") : QString();
                               });
        auto* name = field<QLineEdit>(&dialog, "nameEdit");
        name->setText(QStringLiteral("Taken"));
        {
            // Set up before accept(), which doesn't return until its message box is closed. The
            // inner scope ends the helper's life along with that one box.
            ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
            dialog.accept();
            QCOMPARE(answer.text(), QStringLiteral("Taken already."));
        }
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Trimmed at both ends, with the space, tab and space run made one space and the comma a
        // semicolon. The check must see this cleaned form, or a name could pass it and then be
        // stored as a different one.
        name->setText(QStringLiteral("  Warm \t Grey, light "));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.name(), QStringLiteral("Warm Grey; light"));
        QCOMPARE(checked.last(), QStringLiteral("Warm Grey; light"));
        // A blank name is asked for again, before any check.
        CColourValueDlg blank(nullptr, QStringLiteral("Add"), RgbColour{0, 0, 0}, CurrentPick(),
                              [](const QString&) { return QString(); });
        {
            // This check accepts everything, so the message and the refusal can only come from the
            // dialog's own test for a blank name.
            ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
            blank.accept();
        }
        QCOMPARE(blank.result(), int(QDialog::Rejected));
    }
};

TINTWISE_TEST_MAIN(TestColourValueDlg)
#include "tst_colourvaluedlg.moc"
