#ifndef TINTWISE_WIDGETS_CCOLOURVALUEDLG_H
#define TINTWISE_WIDGETS_CCOLOURVALUEDLG_H

#include "colour/ColourTypes.h"
#include "widgets/CurrentPick.h"

#include <QDialog>
#include <QString>

#include <functional>

class CBeforeAfterSwatch;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Asks for a colour's value: as hex (or any colour text, see
// readColourText), as 0–255 and 0–1 components, or as L*a*b*, the fields
// kept in step as any of them is typed into, beside a large swatch of the
// colour before and after. An L*a*b* outside the sRGB gamut says so and
// takes the nearest sRGB (each component clipped). "Use current pick"
// takes the Sample page's pick. With a name field (Add), the name is read
// as the table reader reads it (typedColourName) and checked by the
// caller's check. After Accepted, colour() is the value as a table file
// holds it (four decimals), name() the name.
//
// Object names: "hexEdit", "red255", "green255", "blue255", "red1",
// "green1", "blue1", "lightnessEdit", "aEdit", "bEdit", "gamutWarning",
// "usePickButton", "nameEdit", "swatch", "okButton", "cancelButton".
class CColourValueDlg : public QDialog
{
    Q_OBJECT

public:
    // The refusal of a name (already read as the reader reads it), or an
    // empty string to take it.
    using NameCheck = std::function<QString(const QString& name)>;

    // title is the window's; with a nameCheck the dialog asks for a name too.
    CColourValueDlg(QWidget* parent, const QString& title, const RgbColour& before, const CurrentPick& pick,
                    const NameCheck& nameCheck = NameCheck());

    RgbColour colour() const;
    const QString& name() const { return m_name; }
    void setName(const QString& name);
    // Whether the L*a*b* typed lies outside the sRGB gamut.
    bool outOfGamut() const { return m_outOfGamut; }

public slots:
    void accept() override;

private:
    enum class Source { None, Hex, Eight, Unit, Lab };

    QWidget* buildFields();
    // Shows colour in every field but those of source.
    void showColour(const RgbColour& colour, Source source);
    void hexEdited(const QString& text);
    void eightEdited();
    void unitEdited();
    void labEdited();

    RgbColour m_colour;
    bool m_outOfGamut = false;
    bool m_updating = false;
    CurrentPick m_pick;
    NameCheck m_nameCheck;
    QString m_name;
    CBeforeAfterSwatch* m_swatch = nullptr;
    QLineEdit* m_hexEdit = nullptr;
    QSpinBox* m_eight[3] = {};
    QDoubleSpinBox* m_unit[3] = {};
    QDoubleSpinBox* m_lab[3] = {};
    QLabel* m_gamutWarning = nullptr;
    QLineEdit* m_nameEdit = nullptr;
};

#endif
