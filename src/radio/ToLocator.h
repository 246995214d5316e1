// Maidenhead locator maths: locators (2 to 6 characters) to positions and back, great-circle
// distance and beam heading from the own station, and degrees split into degrees and minutes.
//
// Two latitude conventions are in use and must not be mixed up:
//  - Loc2Grad, LocGrad2Entf(Ex), GradGrad2Entf and the own position in the settings:
//    latitude positive to the NORTH; Loc2Grad gives longitude as degrees east, 0 to under 360
//    (the distance operations accept that or -180..180).
//  - Grad2Loc and Grad2GradMin take the map engine's convention: longitude positive to the east,
//    latitude positive to the SOUTH. Callers holding a north-positive latitude negate it.
#pragma once

#include <QChar>
#include <QString>

class TToLocator
{
public:
    // Half the circumference of the sphere the distances are measured on, and its radius.
    static constexpr double HalbUmfangKm = 20001.6;
    static constexpr double ErdradiusKm = 6366.707019493709;

    // Syntax check of a complete or partial upper-case locator; an empty text passes.
    bool CheckLocPrim(const QString& Loc) const;
    // A whole field, square or sub-square (2, 4 or 6 characters) the position functions read:
    // small letters and slashed zeros count as they do there, blanks do not.
    bool IstLocator(const QString& Loc) const;

    // Centre of the locator's sub-square in degrees, minutes and seconds and as gl/gb.
    // With Entf true gl is degrees east (0 to under 360); with Entf false a western gl is the
    // western longitude as a positive number (LRicht "W"). False with every output 0 on bad input.
    bool Loc2GradEx(const QString& Loc, int& Lg, int& Lm, int& Ls, int& Bg, int& Bm, int& Bs, double& gl,
        double& gb, double& Lmd, double& Bmd, QChar& LRicht, QChar& BRicht, bool Entf) const;
    // Long degrees east 0..360, Lat north positive; both 0 when the locator is invalid.
    bool Loc2Grad(const QString& Loc, double& Long, double& Lat) const;

    // Six-character locator of a position given as degrees, minutes, seconds and hemispheres
    // ("E"/"O"/"W", "N"/"S"). LRicht and BRicht come back normalised.
    void GradEx2Loc(
        int Lg, int Lm, int Ls, int Bg, int Bm, int Bs, QChar& LRicht, QChar& BRicht, QString& Loc) const;
    // Six-character locator of the sub-square holding the position; lon east positive (0 to 360
    // works too), lat SOUTH positive. A position on an edge belongs to the square east or north of
    // it; a pole falls into the last row of fields. Empty for a position that is not finite.
    QString Grad2Loc(double lon, double lat) const;

    // Distance in km and heading in degrees (0..360 from north) from EigLoc to GegLoc;
    // Laenge gets the partner's longitude in radians. False when a locator is invalid.
    bool LocLoc2EntfEx(
        const QString& EigLoc, const QString& GegLoc, double& Entf, double& Beam, double& Laenge) const;
    // woher names the caller for tracing and does not change the result.
    bool LocLoc2Entf(const QString& EigLoc, const QString& GegLoc, double& Entf, double& Beam,
        const QString& woher = QString()) const;
    // Partner as degrees (lat north positive).
    bool LocGrad2EntfEx(
        const QString& EigLoc, double lon, double lat, double& Entf, double& Beam, double& Laenge) const;
    bool LocGrad2Entf(const QString& EigLoc, double lon, double lat, double& Entf, double& Beam) const;
    // The map engine's per-point call: own and partner position in degrees, lat north positive.
    void GradGrad2Entf(
        double eigLaenge, double eigBreite, double lon, double lat, double& Entf, double& Beam) const;

    // Stores the position of Loc (0/0 when invalid) as the own position (eigLaenge, eigBreite) in
    // the settings; the own locator field is left alone.
    void SetLaengeBreiteSetup(const QString& Loc) const;

    // Whole degrees and minutes with hemisphere ("O"/"W", "N"/"S"); lon east positive,
    // lat SOUTH positive; longitudes beyond +-180 are wrapped once.
    void Grad2GradMin(
        double lon, double lat, int& lg2, int& lm2, int& bg2, int& bm2, QChar& lr2, QChar& br2) const;
};

// The program's one locator object.
extern TToLocator ToLocator;
