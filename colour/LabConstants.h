#ifndef TINTWISE_COLOUR_LABCONSTANTS_H
#define TINTWISE_COLOUR_LABCONSTANTS_H

// The constants of the L*a*b* conversion, shared by the scalar conversion
// (ColourConversions.cpp) and the vector conversion of pixels
// (LabPixelsAvx2.cpp), which must agree to the last bit.
namespace labconstants {

// D65 reference white, 2 degree observer (CIE 15:2004), Y = 100 scale.
constexpr double WhiteX = 95.047;
constexpr double WhiteY = 100.0;
constexpr double WhiteZ = 108.883;

// CIE 1976 L*a*b* with the rounded constants of the classic formulation.
constexpr double Epsilon = 0.008856;
constexpr double Kappa = 7.787;
constexpr double SixteenOver116 = 16.0 / 116.0;

} // namespace labconstants

#endif
