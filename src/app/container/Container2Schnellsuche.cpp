// Quick search and map follow of the five reference side lists: every keystroke narrows a list
// by a filter whose patterns are bound values, compared case-free over all of Unicode; when the
// current row of a list changes and stays half a second, its map jump runs.
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "base/ToStrings.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "refdata/TOrte.h"
#include "ui/TpzEdit.h"

#include <QTimer>

namespace {

const QString Beginnt = QStringLiteral(":schnellbeginnt");
const QString Enthaelt = QStringLiteral(":schnellenthaelt");

// One comparison: the column in upper case against an upper-case pattern.
QString wie(const char* feld, const QString& muster)
{
    return QStringLiteral("(mvgross(") + QLatin1String(feld) + QStringLiteral(") like ") + muster + u')';
}

} // namespace

QString Tmv4containerform2::SchnellsucheFilter(
    eSeitenliste l, const QString& text, TpzBrow::FilterParams& params)
{
    const QString t = text.toUpper();
    const QString prozent = QStringLiteral("%");
    params = { { Beginnt, t + prozent }, { Enthaelt, prozent + t + prozent } };
    const QString oder = QStringLiteral(" or ");
    switch (l) {
    case eSeitenliste::IOTA:
        return wie("Nr", Beginnt) + oder + wie("Name", Enthaelt);
    case eSeitenliste::Lighthouse:
        return wie("Nummer", Beginnt) + oder + wie("Name", Enthaelt);
    case eSeitenliste::Prefix:
        return wie("Prefix", Beginnt) + oder + wie("DXCC", Beginnt) + oder + wie("Country", Enthaelt);
    case eSeitenliste::OrteWelt:
        // A world place with a German name keeps its English one in the remark: both find it.
        params = { { Enthaelt, prozent + t + prozent } };
        return wie("Name", Enthaelt) + oder
            + wie(QStringLiteral("mvkurztext(Rec, %1, %2)")
                      .arg(TOrte::BemerkungOffset)
                      .arg(TOrte::BemerkungLaenge)
                      .toLatin1()
                      .constData(),
                Enthaelt);
    case eSeitenliste::OrteDL:
        params = { { Enthaelt, prozent + t + prozent } };
        return wie("Name", Enthaelt);
    }
    return {};
}

void Tmv4containerform2::SchnellsucheChange(eSeitenliste l)
{
    TpzBrow* b = liste(l);
    const QString t = schnellsuchFeld(l)->text().toUpper();
    switch (l) {
    case eSeitenliste::IOTA:
        BrowIotasuchs = t;
        break;
    case eSeitenliste::Lighthouse:
        BrowLighthousesuchs = t;
        break;
    case eSeitenliste::Prefix:
        BrowDXCCsuchs = t;
        break;
    case eSeitenliste::OrteWelt:
        BrowOrteWeltsuchs = t;
        break;
    case eSeitenliste::OrteDL:
        BrowOrteDLsuchs = t;
        break;
    }
    TpzBrow::FilterParams params;
    const QString filter = SchnellsucheFilter(l, t, params);
    b->SetFDFilter(filter, true, std::move(params));
    if (l == eSeitenliste::Prefix)
        prefixgeaendert = true;
    b->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    b->UpdateBrowserScreen();
    if (l == eSeitenliste::OrteWelt)
        orteweltgeaendert = true;
    if (l == eSeitenliste::OrteDL)
        ortedlgeaendert = true;
    // What the user typed is a pick, even when the filter leaves the list on the row it stood on
    // (the entry shown last time): only a row change would start the timer otherwise. An emptied
    // field (the clear button, an opening, a close) picks nothing.
    if (!t.isEmpty() && !keinscroll)
        ZeileGewaehlt(l);
}

void Tmv4containerform2::SchnellsucheLeeren(eSeitenliste l)
{
    schnellsuchFeld(l)->setText(QString());
}

TKeyStr Tmv4containerform2::browOrteWeltSuchFeld2KeyStr()
{
    const QString t = eOrteweltschnellsuche->text().left(255);
    orteweltgeaendert = !t.isEmpty();
    browOrteWelt->SetFDFilter(QString(), true);
    return ToStrings.Str2KeyStr(t);
}

TKeyStr Tmv4containerform2::browOrteDLSuchFeld2KeyStr()
{
    const QString t = eOrtedlschnellsuche->text().left(255);
    ortedlgeaendert = !t.isEmpty();
    browOrteDL->SetFDFilter(QString(), true);
    return ToStrings.Str2KeyStr(t);
}

void Tmv4containerform2::BrowAfterScroll(eSeitenliste l)
{
    // The form is still settling: rows found while it opens move nothing.
    if (starttimer->isActive())
        return;
    TpzBrow* b = liste(l);
    qint64 id = 0;
    QString fehler;
    const bool ok = leseZeilenID ? leseZeilenID(b, id, fehler) : b->LeseZeilenID(id, fehler);
    if (!ok) {
        TBrowDBTabelle* t = b->BrowDBGridCtrl ? b->BrowDBGridCtrl->GetDataSet() : nullptr;
        BaseHooks::messages().pzHinweis(QStringLiteral("Datenbankfehler"),
            QStringLiteral("Feldzugriff fehlgeschlagen"), (t ? t->TabelleName() : QString()) + u' ' + fehler,
            false);
        return;
    }
    qint64* alt = nullptr;
    switch (l) {
    case eSeitenliste::IOTA:
        alt = &altBrowIOTARef;
        break;
    case eSeitenliste::Lighthouse:
        alt = &altBrowLighthouseRef;
        break;
    case eSeitenliste::Prefix:
        alt = &altBrowPrefixRef;
        break;
    case eSeitenliste::OrteWelt:
        alt = &altBrowOrteWeltRef;
        break;
    case eSeitenliste::OrteDL:
        alt = &altBrowOrteDLRef;
        break;
    }
    if (!alt || id == *alt)
        return;
    *alt = id;
    // Every change counts the half second anew.
    QTimer* t = scrollTimer(l);
    t->stop();
    t->start();
}

void Tmv4containerform2::ZeileGewaehlt(eSeitenliste l)
{
    if (starttimer->isActive())
        return;
    QTimer* t = scrollTimer(l);
    t->stop();
    t->start();
}

void Tmv4containerform2::ListeGeoeffnet()
{
    for (eSeitenliste l : { eSeitenliste::IOTA, eSeitenliste::Lighthouse, eSeitenliste::Prefix,
             eSeitenliste::OrteWelt, eSeitenliste::OrteDL })
        scrollTimer(l)->stop();
    keinscroll = false;
}

void Tmv4containerform2::ScrollTimer(eSeitenliste l)
{
    scrollTimer(l)->stop();
    if (scrollstop || keinscroll) {
        scrollstop = false;
        keinscroll = false;
        return;
    }
    switch (l) {
    case eSeitenliste::IOTA:
        BrowIOTABrowDoppelKlick();
        break;
    case eSeitenliste::Lighthouse:
        browLighthouseBrowDoppelKlick();
        break;
    case eSeitenliste::Prefix:
        BrowPrefixBrowDoppelKlick();
        break;
    case eSeitenliste::OrteWelt:
        browOrteWeltBrowDoppelKlick();
        break;
    case eSeitenliste::OrteDL:
        browOrteDLBrowDoppelKlick();
        break;
    }
}
