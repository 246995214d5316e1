/*
 * Runs the locator calculator as a modal dialog and carries out its calculations. Execute creates
 * the form, clears it with an empty record, blocks until it closes and frees it. While it is open,
 * the form hands its values over as a record, one method here computes on that record in place
 * through ToLocator or ToolKalkLocFkt, and the form shows the record again. Bad locators are
 * reported through the message hook. The locator found last stays in suebernahme, which outlives
 * the form.
 */
#include "stats/tools/TToolsKalklocCtrl.h"

#include "base/BaseHooks.h"
#include "base/ToStrings.h"
#include "radio/ToLocator.h"
#include "stats/tools/TToolKalkLocFkt.h"
#include "stats/tools/TToolsKalklocForm.h"
#include "ui/MeldungWinRecs.h"

#include <QTimer>

namespace {

void klFehler(const QString& text)
{
    BaseHooks::messages().pzFehler(text);
}

QString klGanzText(int i, const char* einheit)
{
    return QString::number(i) + QLatin1String(einheit);
}

// Longitude east is accepted as E or O, since klLaengeRichtung below uses the German O. A letter
// outside the known ones leaves the matching text as it was.
void klRichtungen(QChar lr, QChar br, QString& llricht, QString& lbricht)
{
    if (lr == u'E' || lr == u'O')
        llricht = QStringLiteral("Ost");
    else if (lr == u'W')
        llricht = QStringLiteral("West");
    if (br == u'N')
        lbricht = QStringLiteral("Nord");
    else if (br == u'S')
        lbricht = QStringLiteral("Süd");
}

QChar klBreiteRichtung(int index)
{
    // The index is the position in the form's list Nord, Süd, so the order of that list and this
    // test must change together.
    return index == 1 ? QChar(u'S') : QChar(u'N');
}

QChar klLaengeRichtung(int index)
{
    // Same coupling with the list West, Ost: index 0 is west, 1 is east.
    return index == 1 ? QChar(u'O') : QChar(u'W');
}

const QString kKoordFehler = QStringLiteral("Ungültige Eingabe: Koordinaten können nicht ermittelt werden");

} // namespace

TToolsKalklocCtrl::~TToolsKalklocCtrl()
{
    DestroyForm();
}

void TToolsKalklocCtrl::ErstelleForm(std::function<void()>)
{
    if (!m_form)
        m_form = new TToolsKalklocForm(this);
}

void TToolsKalklocCtrl::DestroyForm()
{
    // The QPointer turns null by itself once the form is gone, so a second call, such as the
    // destructor's after Execute, deletes nothing and ErstelleForm can build a new form.
    delete m_form.data();
}

bool TToolsKalklocCtrl::Execute()
{
    ErstelleForm();
    TToolsKalklocCtrlRec leer;
    m_form->DatenInForm(leer);
    if (testBeimZeigen()) {
        QPointer<TToolsKalklocForm> f = m_form;
        // Queued before the blocking modal call, so it fires once that call's event loop runs.
        // With the form as context it is dropped if the form dies first.
        QTimer::singleShot(0, m_form, [f] {
            if (f)
                testBeimZeigen()(*f);
        });
    }
    // The result is kept in a local because the form is deleted before it is compared.
    const int ergebnis = m_form->ShowTransparentModal();
    DestroyForm();
    return ergebnis == mrOk;
}

void TToolsKalklocCtrl::BerechneEntfernung(TToolsKalklocCtrlRec& r)
{
    double entf = 0, beam = 0;
    if (!ToLocator.LocLoc2Entf(r.eLoc1_s, r.eLoc2_s, entf, beam, QString())) {
        // A failed calculation still goes on to the formatting below, so both labels show zero
        // instead of an earlier result.
        entf = beam = 0;
        klFehler(QStringLiteral("Ungültige Eingabe: Entfernung kann nicht berechnet werden."));
    }
    r.lQRB_s = ToStrings.Str(entf, 7, 0, u',');
    r.lBeam_s = ToStrings.Str(beam, 3, 2, u',');
}

void TToolsKalklocCtrl::Koordinaten1(TToolsKalklocCtrlRec& r)
{
    int bg = 0, bm = 0, bs = 0, lg = 0, lm = 0, ls = 0;
    QChar br = u' ', lr = u' ';
    if (r.eKLoc1_s.trimmed().isEmpty())
        return; // nothing was computed, so nothing is shown
    if (!ToolKalkLocFkt.GetKoordinatenGMS(r.eKLoc1_s, bg, bm, bs, lg, lm, ls, br, lr)) {
        klFehler(kKoordFehler);
        return;
    }
    r.lKBgrad1_s = klGanzText(bg, " grd");
    r.lKBmin1_s = klGanzText(bm, " min");
    r.lKBsec1_s = klGanzText(bs, " sec");
    r.lKLgrad1_s = klGanzText(lg, " grd");
    r.lKLmin1_s = klGanzText(lm, " min");
    r.lKLsec1_s = klGanzText(ls, " sec");
    klRichtungen(lr, br, r.llricht1_s, r.lbricht1_s);
}

void TToolsKalklocCtrl::Koordinaten2(TToolsKalklocCtrlRec& r)
{
    int bg = 0, lg = 0;
    // Only the minutes are fractional in this notation; the degrees stay whole and there are no
    // seconds.
    double bm = 0, lm = 0;
    QChar br = u' ', lr = u' ';
    if (r.eKLoc2_s.trimmed().isEmpty())
        return;
    if (!ToolKalkLocFkt.GetKoordinatenGM(r.eKLoc2_s, bg, bm, lg, lm, br, lr)) {
        klFehler(kKoordFehler);
        return;
    }
    r.lKBgrad2_s = klGanzText(bg, " grd");
    r.lKBmin2_s = ToStrings.Str(bm, 4, 3, u',') + QStringLiteral(" min");
    r.lKLgrad2_s = klGanzText(lg, " grd");
    r.lKLmin2_s = ToStrings.Str(lm, 4, 3, u',') + QStringLiteral(" min");
    klRichtungen(lr, br, r.llricht2_s, r.lbricht2_s);
}

void TToolsKalklocCtrl::Koordinaten3(TToolsKalklocCtrlRec& r)
{
    double b = 0, l = 0;
    QChar br = u' ', lr = u' ';
    if (r.eKLoc3_s.trimmed().isEmpty())
        return;
    if (!ToolKalkLocFkt.GetKoordinatenG(r.eKLoc3_s, b, l, br, lr)) {
        klFehler(kKoordFehler);
        return;
    }
    r.lKBgrad3_s = ToStrings.Str(b, 4, 3, u',') + QStringLiteral(" grd");
    r.lKLgrad3_s = ToStrings.Str(l, 4, 3, u',') + QStringLiteral(" grd");
    klRichtungen(lr, br, r.llricht3_s, r.lbricht3_s);
}

void TToolsKalklocCtrl::GetLoc1(TToolsKalklocCtrlRec& r)
{
    r.lsloc1_s = ToolKalkLocFkt.GetLocFromGMS(r.esbgrad1_i, r.esbmin1_i, r.esbsec1_i,
        klBreiteRichtung(r.eSBRicht1_i), r.eslgrad1_i, r.eslmin1_i, r.eslsec1_i,
        klLaengeRichtung(r.eSLRicht1_i));
    // Each of the three locator searches overwrites this, so the last one run is what a take-over
    // delivers.
    suebernahme = r.lsloc1_s;
}

void TToolsKalklocCtrl::GetLoc2(TToolsKalklocCtrlRec& r)
{
    r.lsloc2_s = ToolKalkLocFkt.GetLocFromGM(r.esbgrad2_i, r.esbmin2_d, klBreiteRichtung(r.eSBRicht2_i),
        r.eslgrad2_i, r.eslmin2_d, klLaengeRichtung(r.eSLRicht2_i));
    suebernahme = r.lsloc2_s;
}

void TToolsKalklocCtrl::GetLoc3(TToolsKalklocCtrlRec& r)
{
    r.lsloc3_s = ToolKalkLocFkt.GetLocFromG(
        r.esbgrad3_d, klBreiteRichtung(r.eSBRicht3_i), r.eslgrad3_d, klLaengeRichtung(r.eSLRicht3_i));
    suebernahme = r.lsloc3_s;
}

std::function<void(TToolsKalklocForm&)>& TToolsKalklocCtrl::testBeimZeigen()
{
    static std::function<void(TToolsKalklocForm&)> f;
    return f;
}
