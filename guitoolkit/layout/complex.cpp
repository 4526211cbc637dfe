/*
 * Converts plane vectors between their cartesian parts and polar form, divides them and cuts them
 * to whole pixels. The header's SetModulus and SetArgument go through Modulus, Argument and
 * SetPolar, so they carry the rounding of a polar round trip.
 */
#include "guitoolkit/layout/complex.h"

#include <cmath>
#include <limits>

void CComplex::SetPolar(double modulus, double argument) {
    m_re = modulus * std::cos(argument);
    m_im = modulus * std::sin(argument);
}

CComplex CComplex::Polar(double modulus, double argument) {
    CComplex c;
    c.SetPolar(modulus, argument);
    return c;
}

double CComplex::Modulus() const {
    return std::sqrt(m_re * m_re + m_im * m_im);
}

double CComplex::Argument() const {
    if (m_re == 0) {
        if (m_im == 0)
            return 0;
        return m_im > 0 ? kLayoutHalfPi : -kLayoutHalfPi;
    }
    if (m_im == 0)
        return m_re > 0 ? 0 : kLayoutPi;
    // atan covers only the right half-plane, so the quadrant is restored by hand: (-1, 1) gives
    // -pi/4 + pi = 3pi/4, and (1, -1) gives -pi/4 + 2pi = 7pi/4.
    double a = std::atan(m_im / m_re);
    if (m_re < 0)
        return a + kLayoutPi;
    return a > 0 ? a : a + kLayoutTwoPi;
}

CComplex CComplex::Unit() const {
    double m = Modulus();
    if (m == 0)
        return {};
    return {m_re / m, m_im / m};
}

CComplex& CComplex::Negate() {
    m_re = -m_re;
    m_im = -m_im;
    return *this;
}

CComplex CComplex::operator/(const CComplex& o) const {
    double q = o.m_re * o.m_re + o.m_im * o.m_im;
    return {(m_re * o.m_re + m_im * o.m_im) / q, (m_im * o.m_re - m_re * o.m_im) / q};
}

int32_t TruncateToInt(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined outside the
    // int range.
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

vexa::ui::CPoint TruncateToPoint(const CComplex& c) {
    return {TruncateToInt(c.Real()), TruncateToInt(c.Imag())};
}
