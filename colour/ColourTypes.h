#ifndef TINTWISE_COLOUR_COLOURTYPES_H
#define TINTWISE_COLOUR_COLOURTYPES_H

// sRGB components, nominally 0..1 (an 8-bit channel value divided by 255).
// Nothing clamps an RgbColour on input: hand-edited tables may hold 1.5 or -2.
struct RgbColour
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// CIE L*a*b* (D65 white, 2 degree observer). Always computed from an RgbColour,
// never stored in files.
struct LabColour
{
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// Ink amounts of a CMYK colour, each 0..1 (0 no ink, 1 full ink), as a
// CMYK image holds them once an inverted encoding is undone.
struct CmykColour
{
    double c = 0.0;
    double m = 0.0;
    double y = 0.0;
    double k = 0.0;
};

// The channels an image's pixel values stand for.
enum class ColourModel { Rgb, Grey, Cmyk };

// CIE XYZ tristimulus values on the scale where the reference white has Y = 100.
struct XyzColour
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// Stored as the integer setting "Colour/rgbFormat"; any other value shows as Hex.
enum class RgbDisplayFormat { Integer = 0, Decimal = 1, Hex = 2 };

// Stored as the boolean setting "Colour/rgbAverage": true means Rgb.
enum class ColourAveragingMode { Rgb, Lab };

inline ColourAveragingMode averagingModeFromSetting(bool rgbAverage)
{
    return rgbAverage ? ColourAveragingMode::Rgb : ColourAveragingMode::Lab;
}

#endif
