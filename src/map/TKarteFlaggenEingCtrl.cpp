#include "map/TKarteFlaggenEingCtrl.h"

#include "base/ToSetups.h"
#include "map/TKarteFlaggenEingForm.h"
#include "refdata/TdbDFlaggen.h"
#include "ui/ToGrafik.h"

#include <QColorDialog>
#include <QFontDialog>
#include <algorithm>
#include <exception>

namespace {

uint8_t stilAus(const QFont& f)
{
    return uint8_t(
        (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0));
}

} // namespace

TKarteFlaggenEingCtrl::TKarteFlaggenEingCtrl(
    QWidget* aowner, TdbDFlaggen& dbFlagge, bool neu, bool dl, double origzoom, double lon, double lat)
    : m_aowner(aowner)
    , m_db(dbFlagge)
    , m_origzoom(origzoom)
    , m_dl(dl)
    , m_long(lon)
    , m_lat(lat)
{
    if (neu)
        m_db.setRec(TDFlaggen());
}

std::function<void(TKarteFlaggenEingForm&)>& TKarteFlaggenEingCtrl::vorAnzeige()
{
    static std::function<void(TKarteFlaggenEingForm&)> f;
    return f;
}

void TKarteFlaggenEingCtrl::LadeSatz(TKarteFlaggenEingCtrlRec& r) const
{
    r = TKarteFlaggenEingCtrlRec();
    r.origzoom_d = m_origzoom;
    const TDFlaggen& f = m_db.getRec();
    if (f.autore() == 0) {
        r.neu = true;
        r.checkanimiert_b = true;
        r.Typ_b = 0;
        r.Farbe_c = 0xFFFFFF;
        // Colours are kept as 0x00BBGGRR: blue border, black font.
        r.randfarbe_c = 0xFF0000;
        r.schriftfarbe_c = 0;
        r.schriftname_s = QStringLiteral("Arial");
        r.schriftgroesse_i = 8;
        r.checkanpassen_b = true;
        r.checkschattiert_b = true;
        r.eHoehe_i = 30;
        r.eBreite_i = 60;
        const ToSetupKartenFlaggen& d = ToSetups.getKarten()->Flaggen();
        if (d.DF_Schriftgroesse() > 0) {
            r.checkanimiert_b = d.DF_animiert();
            r.Typ_b = d.DF_Typ();
            r.randfarbe_c = TColor(d.DF_RandFarbe());
            r.schriftfarbe_c = TColor(d.DF_Schriftfarbe());
            r.schriftname_s = d.DF_Schriftname();
            r.schriftgroesse_i = d.DF_Schriftgroesse();
            r.eHoehe_i = d.DF_hoehe();
            r.eBreite_i = d.DF_breite();
            r.checkanpassen_b = d.DF_anpassen();
            r.checkschattiert_b = d.DF_schattiert();
            r.Farbe_c = TColor(d.DF_Farbe());
        }
        return;
    }
    r.checkanimiert_b = f.animiert();
    r.Typ_b = f.Typ();
    r.eschrift_s = f.Schrift();
    r.Farbe_c = TColor(f.Farbe());
    r.randfarbe_c = TColor(f.RandFarbe());
    r.schriftfarbe_c = TColor(f.Schriftfarbe());
    r.schriftname_s = f.Schriftname();
    r.schriftgroesse_i = f.Schriftgroesse();
    r.schriftstyle_fs = f.schriftstyle();
    r.checkanpassen_b = f.anpassen();
    r.checkschattiert_b = f.schattiert();
    r.eHoehe_i = f.hoehe();
    r.eBreite_i = f.breite();
    r.eNotiztext_s = f.Notiz();
}

bool TKarteFlaggenEingCtrl::SpeichereFlagge(const TKarteFlaggenEingCtrlRec& r)
{
    TDFlaggen f = m_db.getRec();
    f.setAnimiert(r.checkanimiert_b);
    f.setTyp(r.Typ_b);
    // Both texts are one-byte fields of 20 characters; the setters cut longer ones.
    f.setSchrift(r.eschrift_s);
    f.setSchriftname(r.schriftname_s);
    f.setFarbe(int32_t(r.Farbe_c));
    f.setRandFarbe(int32_t(r.randfarbe_c));
    f.setSchriftfarbe(int32_t(r.schriftfarbe_c));
    f.setSchriftgroesse(r.schriftgroesse_i);
    f.setSchriftstyle(r.schriftstyle_fs);
    f.setAnpassen(r.checkanpassen_b);
    f.setSchattiert(r.checkschattiert_b);
    f.setHoehe(std::clamp(r.eHoehe_i, 5, 50));
    f.setBreite(std::clamp(r.eBreite_i, 5, 130));
    f.setZoom(m_origzoom);
    // Kept as one-byte text with its closing zero, at most 31999 characters.
    f.setNotiz(r.eNotiztext_s);
    bool ok;
    if (f.autore() == 0) {
        f.setDLKarte(m_dl);
        f.setLong(float(m_long));
        f.setLat(float(m_lat));
        m_db.setRec(f);
        ok = m_db.Add();
    } else {
        m_db.setRec(f);
        ok = m_db.Change();
    }
    if (!ok)
        return false;

    // The stored flag's properties become the next new flag's defaults.
    const TDFlaggen& s = m_db.getRec();
    ToSetupKartenFlaggen& d = ToSetups.getKarten()->Flaggen();
    d.setDF_animiert(s.animiert());
    d.setDF_Typ(s.Typ());
    d.setDF_RandFarbe(s.RandFarbe());
    d.setDF_Schriftfarbe(s.Schriftfarbe());
    d.setDF_Schriftname(s.Schriftname());
    d.setDF_Schriftgroesse(int16_t(std::clamp(s.Schriftgroesse(), 0, 32767)));
    d.setDF_hoehe(int16_t(s.hoehe()));
    d.setDF_breite(int16_t(s.breite()));
    d.setDF_anpassen(s.anpassen());
    d.setDF_schattiert(s.schattiert());
    d.setDF_Farbe(s.Farbe());
    return true;
}

void TKarteFlaggenEingCtrl::getColor(TColor& c)
{
    const QColor neu
        = QColorDialog::getColor(TColors::toQColor(c), m_form ? static_cast<QWidget*>(m_form) : m_aowner);
    if (neu.isValid())
        c = TColors::fromQColor(neu);
}

void TKarteFlaggenEingCtrl::GetFont(
    QString& schriftname, TColor& schriftfarbe, uint8_t& schriftstyle, int& schriftgroesse)
{
    QFont vorher(schriftname);
    if (schriftgroesse > 0)
        vorher.setPointSize(schriftgroesse);
    vorher.setBold(schriftstyle & 1);
    vorher.setItalic(schriftstyle & 2);
    vorher.setUnderline(schriftstyle & 4);
    vorher.setStrikeOut(schriftstyle & 8);
    QWidget* bezug = m_form ? static_cast<QWidget*>(m_form) : m_aowner;
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, vorher, bezug, QStringLiteral("Schrift"));
    if (!ok)
        return;
    schriftname = f.family();
    schriftgroesse = f.pointSize();
    schriftstyle = stilAus(f);
    // The platform's font dialog has no colour: the font colour is chosen right after it.
    const QColor farbe
        = QColorDialog::getColor(TColors::toQColor(schriftfarbe), bezug, QStringLiteral("Schriftfarbe"));
    if (farbe.isValid())
        schriftfarbe = TColors::fromQColor(farbe);
}

bool TKarteFlaggenEingCtrl::Execute()
{
    TKarteFlaggenEingForm form(m_aowner, this);
    m_form = &form;
    TKarteFlaggenEingCtrlRec r;
    LadeSatz(r);
    form.DatenInForm(r);
    if (vorAnzeige())
        vorAnzeige()(form);
    const bool ok = form.ShowTransparentModal() == QDialog::Accepted;
    bool gespeichert = false;
    if (ok) {
        try {
            form.DatenAusForm(r);
            gespeichert = SpeichereFlagge(r);
        } catch (const std::exception&) {
            gespeichert = false;
        }
    }
    m_form = nullptr;
    // A flag the table refused is no change: the map need not redraw for it.
    return ok && gespeichert;
}

TKarteFlaggenEingCtrl::Eingabe& TKarteFlaggenEingCtrl::EingabeErsatz()
{
    static Eingabe f;
    return f;
}

bool TKarteFlaggenEingCtrl::FlaggenEingabe(
    QWidget* aowner, TdbDFlaggen& dbFlagge, bool neu, bool dl, double zoom, double lon, double lat)
{
    if (const Eingabe& ersatz = EingabeErsatz())
        return ersatz(aowner, dbFlagge, neu, dl, zoom, lon, lat);
    try {
        TKarteFlaggenEingCtrl ctrl(aowner, dbFlagge, neu, dl, zoom, lon, lat);
        return ctrl.Execute();
    } catch (const std::exception&) {
        return false;
    }
}
