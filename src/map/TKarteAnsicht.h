// The view state of one map: projection, zoom, offsets, globe centre, own position and the
// image rectangle. The projections read it and hold nothing themselves.
#pragma once

#include "map/TIRect.h"
#include "refdata/ProjektionsArt.h"

#include <cstdint>

struct TKarteAnsicht
{
    enumProjektionsArt rectglobaz = enumProjektionsArt::Rechteck;
    bool czeichneDL = false; // Germany map (rectangular only)
    double d_zoomfaktor = 0.01;
    int32_t i_zoomoffsetx = 0;
    int32_t i_zoomoffsety = 0;
    // How far the wheel moved a picture smaller than the image rectangle from its centred place,
    // so that the place under the pointer stays there; every other placement centres it again.
    int32_t i_bildversatzx = 0;
    int32_t i_bildversatzy = 0;
    double d_globusxmitte = 0.5;
    double d_globusymitte = 0.5;
    double EigLaenge = 0;
    double EigBreite = 0;
    TIRect KarteImageRect;

    bool operator==(const TKarteAnsicht&) const = default;

    bool rechteckig() const { return rectglobaz == enumProjektionsArt::Rechteck; }
    bool globus() const { return rectglobaz == enumProjektionsArt::Globus; }
    bool azimutal() const { return rectglobaz == enumProjektionsArt::Azimutal; }

    // Size of the whole map at zoom 1.
    int GetKarteWidth100() const;
    int GetKarteHeight100() const;
    // Size of the whole map at the current zoom, in single precision; on the globe and the
    // azimuthal map the fitted box takes the full image width or height.
    void GetWidthHeightAktzoom(float& aw, float& ah) const;
    // Centre of the globe and the azimuthal map in degrees.
    double MitteLaenge() const;
    double MitteBreite() const;
};

// Longitude of a map fraction on the globe and the azimuthal map.
double SkalarLaenge(double xd);
