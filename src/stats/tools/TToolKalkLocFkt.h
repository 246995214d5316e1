// Conversions of the locator calculator between locators and coordinates in three notations:
// degrees, minutes and seconds; degrees and decimal minutes; decimal degrees. Numbers are
// magnitudes, the hemisphere travels as a letter ('N'/'S', 'O' or 'E'/'W', ' ' when unknown).
// All locator maths is ToLocator's; this class only splits and joins the numbers.
#pragma once

#include <QChar>
#include <QString>

class TToolKalkLocFkt
{
public:
    // Six-character locator; empty when every number is 0 (nothing entered).
    QString GetLocFromGMS(int breite_g, int breite_m, int breite_s, QChar breite_richt, int laenge_g,
        int laenge_m, int laenge_s, QChar laenge_richt) const;
    QString GetLocFromGM(int breite_g, double breite_m, QChar breite_richt, int laenge_g, double laenge_m,
        QChar laenge_richt) const;
    QString GetLocFromG(double breite_g, QChar breite_richt, double laenge_g, QChar laenge_richt) const;

    // True for a valid or blank locator (a blank one sets nothing); false with every output 0 and
    // both letters ' ' for an invalid one.
    bool GetKoordinatenGMS(const QString& loc, int& breite_g, int& breite_m, int& breite_s, int& laenge_g,
        int& laenge_m, int& laenge_s, QChar& breite_richt, QChar& laenge_richt) const;
    bool GetKoordinatenGM(const QString& loc, int& breite_g, double& breite_m, int& laenge_g,
        double& laenge_m, QChar& breite_richt, QChar& laenge_richt) const;
    bool GetKoordinatenG(const QString& loc, double& breite_g, double& laenge_g, QChar& breite_richt,
        QChar& laenge_richt) const;

    // Decimal minutes as whole minutes and seconds, both cut toward zero; 0, 0 for 0.
    static void TeileMinuten(double m, int& minuten, int& sekunden);
    // Decimal degrees as whole degrees, minutes and seconds, each cut toward zero.
    static void TeileGrad(double d, int& grad, int& minuten, int& sekunden);
};

// The calculator's one conversion object.
extern TToolKalkLocFkt ToolKalkLocFkt;
