#pragma once
// A plane vector held as a complex number: rotating, scaling and turning a direction into a point are single
// multiplications. Real part is x, imaginary part y (y grows downward, as on the screen).

#include "platform/ui/gdi/types.h"

// The circle constants every layout routine uses: ten decimals, not full precision, so results match the
// stored layouts to the pixel.
constexpr double kLayoutPi = 3.1415926536;
constexpr double kLayoutHalfPi = 1.5707963268;
constexpr double kLayoutTwoPi = 6.2831853072;

class CComplex {
public:
    CComplex() = default;
    CComplex(double re, double im) : m_re(re), m_im(im) {}
    CComplex(const vexa::ui::CPoint& p) : m_re(p.x), m_im(p.y) {}

    double Real() const { return m_re; }
    double Imag() const { return m_im; }
    void SetReal(double re) { m_re = re; }
    void SetImag(double im) { m_im = im; }
    void Set(double re, double im) { m_re = re, m_im = im; }
    void SetPolar(double modulus, double argument);
    void SetModulus(double modulus) { SetPolar(modulus, Argument()); }
    void SetArgument(double argument) { SetPolar(Modulus(), argument); }

    double Modulus() const;
    // In [0, 2*pi) for every direction but the negative y axis, which gives -pi/2.
    double Argument() const;
    // The zero vector stays zero.
    CComplex Unit() const;
    // Negates this vector in place and returns it.
    CComplex& Negate();

    CComplex operator+(const CComplex& o) const { return {m_re + o.m_re, m_im + o.m_im}; }
    CComplex operator+(const vexa::ui::CPoint& p) const { return {m_re + p.x, m_im + p.y}; }
    CComplex operator-(const CComplex& o) const { return {m_re - o.m_re, m_im - o.m_im}; }
    CComplex operator*(const CComplex& o) const {
        return {m_re * o.m_re - m_im * o.m_im, m_re * o.m_im + m_im * o.m_re};
    }
    CComplex operator*(const vexa::ui::CPoint& p) const { return *this * CComplex(p); }
    // Not guarded: dividing by the zero vector yields infinities or NaN.
    CComplex operator/(const CComplex& o) const;

    CComplex& operator+=(const CComplex& o) { return *this = *this + o; }
    CComplex& operator+=(const vexa::ui::CPoint& p) { return *this = *this + p; }
    CComplex& operator-=(const CComplex& o) { return *this = *this - o; }
    CComplex& operator*=(const CComplex& o) { return *this = *this * o; }
    CComplex& operator*=(const vexa::ui::CPoint& p) { return *this = *this * p; }
    CComplex& operator*=(double f) {
        m_re *= f, m_im *= f;
        return *this;
    }
    CComplex& operator/=(const CComplex& o) { return *this = *this / o; }

    bool operator==(const CComplex& o) const { return m_re == o.m_re && m_im == o.m_im; }
    bool operator!=(const CComplex& o) const { return !(*this == o); }

    // (modulus*cos a, modulus*sin a).
    static CComplex Polar(double modulus, double argument);

private:
    double m_re = 0;
    double m_im = 0;
};

inline CComplex operator+(const vexa::ui::CPoint& p, const CComplex& c) {
    return c + p;
}

// Truncated toward zero as positions are; saturates at the int range, NaN gives 0.
int32_t TruncateToInt(double v);
vexa::ui::CPoint TruncateToPoint(const CComplex& c);
