// Worked tests: a click on a QSO mark, a square of the locator statistics or a DXCC marker shows
// in a bubble which bands and modes were worked there and narrows the logbook list to those QSOs;
// a second click on the same thing takes both back.
#include "app/container/TMV4ContainerFkt.h"
#include "base/GlobaleHelfer.h"
#include "browse/RowRec.h"
#include "browse/TpzBrow.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoLauf.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "platform/TColor.h"
#include "radio/DxccTabellen.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <memory>

namespace {

QString gepolstert(const QString& s, int n)
{
    return s.left(n).leftJustified(n, u' ');
}

bool inListe(QListWidget* liste, const QString& s)
{
    if (!liste)
        return false;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == s)
            return true;
    return false;
}

// The logbook list's table, or one of the tests' own over the map's project.
struct TestTabelle
{
    std::unique_ptr<TdbQSO> eigen;
    TdbQSO* db = nullptr;
    TestTabelle(TdbQSO* dbQSOBrow, TdbProject* projekt, enumLbWas rolle)
    {
        db = dbQSOBrow;
        if (!db && projekt) {
            eigen = std::make_unique<TdbQSO>(projekt, rolle, eDBFlushNein, QString(), eTreiberSQLite, false);
            db = eigen.get();
        }
        if (db && !db->getDB())
            db = nullptr;
    }
    TdbProject* projekt(TdbProject* vorgabe) const
    {
        return db && db->getdbProjectFest() ? db->getdbProjectFest() : vorgabe;
    }
};

} // namespace

QString TMV4ContainerFkt::LocGepolstert(const QString& loc, bool dl)
{
    return gepolstert(loc, dl ? 6 : 4);
}

QsoBedingung TMV4ContainerFkt::CallBedingung(
    const QString& call, TdbProject* projekt, const QsoBedingung& stehend)
{
    QsoBedingung b = stehend;
    if (projekt && !call.contains(u',') && !call.contains(u';'))
        b.und(*projekt, GlobCNr::Call, eMatchGleich, call);
    return b;
}

QList<qint64> TMV4ContainerFkt::EntitaetQSOs(
    TdbQSO& db, int adif, const QsoBedingung& stehend, QStringList* baender, QStringList* modi)
{
    QList<qint64> refs;
    TQsoStandort standort;
    QsoLauf::jedes(db, stehend, [&](qint64 ref, const auto& feld) {
        if (standort.entitaet(feld).adif != adif)
            return;
        refs << ref;
        if (const QString b = feld(GlobCNr::Band); baender && !b.trimmed().isEmpty())
            SortiertEinfuegen(*baender, b);
        if (const QString m = feld(GlobCNr::Mode); modi && !m.isEmpty())
            SortiertEinfuegen(*modi, m);
    });
    return refs;
}

void TMV4ContainerFkt::ZeigeInListe(TdbQSO* db, TpzBrow* brow, const QsoBedingung& b)
{
    if (!brow)
        return;
    const QsoLauf::ListenFilter f = QsoLauf::listenFilter(db, b);
    // The list shows a condition, never a key range: a range of one key cannot hold QSOs that
    // another field placed.
    brow->SetLowHighKey(TKeyStr {}, TKeyStr {});
    brow->SetFDFilter(f.sql, true, f.params);
    if (f.nummern)
        brow->OnPerformFilter
            = [nummern = *f.nummern](RowRec& RR, bool& UseIt) { UseIt = nummern.contains(RR.Ref); };
    else
        brow->OnPerformFilter = nullptr;
}

void TMV4ContainerFkt::testEnde(TestArt art, const QString& wert, bool dl, TdbQSO* db, TpzBrow* brow,
    QLabel* ueberschrift, const QsoBedingung& liste)
{
    const QString kopf = art == TestArt::QSO ? QStringLiteral("QSO's mit Rufzeichen")
        : art == TestArt::Loc                ? QStringLiteral("QSO's mit Locator")
                                             : QStringLiteral("QSO's mit DXCC");
    const QString gezeigt = art == TestArt::Loc ? LocGepolstert(wert, dl) : wert;
    if (ueberschrift) {
        ueberschrift->setText(Uebersetze(kopf) + QStringLiteral(" \"") + gezeigt + u'"');
        ueberschrift->show();
    }
    if (!brow)
        return;
    ZeigeInListe(db, brow, liste);
    brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
}

void TMV4ContainerFkt::testZurueck(TdbQSO* db, TpzBrow* brow, QLabel* ueberschrift)
{
    HideBlaseCall();
    // The list shows the counted QSOs again under the heading that names them; with none (the
    // whole logbook) its line goes to the list.
    if (ueberschrift) {
        ueberschrift->setText(browtitel_);
        ueberschrift->setVisible(!browtitel_.isEmpty());
    }
    if (!brow)
        return;
    ZeigeInListe(db, brow, browbedingung_);
    brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
}

bool TMV4ContainerFkt::TestQSO(int x, int y, const QString&, TKarteallInterface* Karte_, TdbQSO* dbQSOBrow,
    TdbProject* dbProjectFestZeichneQSOs, TpzBrow* BrowLogbuch, QWidget* SkalForm,
    QLabel* lstatqsoueberschrift)
{
    if (!Karte_ || !Karte_->zeichneQSOs)
        return false;
    if (TpzInteraktivImage* bild = Karte_->_GetKarteImage(); !bild || bild->isHidden())
        return false;
    const int64_t ref = Karte_->GetTestQSO(x, y);
    if (ref < 0)
        return false;
    if (TColor(ref) == alttestqso && blase.titestqso) {
        testZurueck(dbQSOBrow, BrowLogbuch, lstatqsoueberschrift);
        return true;
    }
    const bool anim = TColor(ref) != alttestqso;
    alttestqso = TColor(ref);
    TestTabelle t(dbQSOBrow, dbProjectFestZeichneQSOs, eLbQSO);
    if (!t.db || !t.db->FindByRef(ref))
        return false;
    TdbQSO& db = *t.db;
    const QString call = ToPrefix.CallAusCall(db.LbGet(GlobCNr::Call));
    if (BrowLogbuch)
        BrowLogbuch->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
    QStringList baender, modi;
    for (bool ok = db.SearchCall_(call, eDBLimitAll, eDBSearchCheckedGleich, QString());
         ok && ToPrefix.CallAusCall(db.LbGet(GlobCNr::Call)) == call; ok = db.Naechste(false, true)) {
        const QString b = db.LbGet(GlobCNr::Band);
        if (!b.trimmed().isEmpty())
            SortiertEinfuegen(baender, b);
        const QString m = db.LbGet(GlobCNr::Mode);
        if (!m.isEmpty())
            SortiertEinfuegen(modi, m);
    }
    BlaseCall(x, y, call, baender, modi, anim, Karte_, SkalForm, blase.rand);
    testEnde(TestArt::QSO, call, Karte_->czeichneDL(), t.db, BrowLogbuch, lstatqsoueberschrift,
        CallBedingung(call, t.projekt(dbProjectFestZeichneQSOs), browbedingung_));
    return true;
}

bool TMV4ContainerFkt::TestLoc(int x, int y, const QString& aloc, TKarteallInterface* karte_,
    TdbQSO* dbQSOBrow, TdbProject* dbProjectFestZeichneQSOs, QListWidget* checklistband,
    QListWidget* checklistmode, TpzBrow* BrowLogbuch, QWidget* SkalForm, QLabel* lstatqsoueberschrift)
{
    if (!karte_ || !karte_->czeichneLocStat)
        return false;
    const bool dl = karte_->czeichneDL();
    const QString loc = dl ? aloc : aloc.left(4);
    if (loc == alttestloc && blase.titestqso) {
        testZurueck(dbQSOBrow, BrowLogbuch, lstatqsoueberschrift);
        return true;
    }
    const bool anim = loc != alttestloc;
    alttestloc = loc;
    TestTabelle t(dbQSOBrow, dbProjectFestZeichneQSOs, eLbLog);
    if (!t.db)
        return false;
    QStringList baender, modi;
    QList<qint64> refs;
    bool bandGefunden = false, modeGefunden = false;
    // The QSOs the statistics placed in this square, by the one placement rule: their own
    // locator, their prefix locator, their DXCC field's entity or their call's entity. A QSO
    // placed by its own locator counts as the grouping by locator finds it; one placed otherwise
    // only with its band and mode in the lists, as the entity's square once did.
    TQsoStandort standort;
    QsoLauf::jedes(*t.db, QsoBedingung(), [&](qint64 ref, const auto& feld) {
        const TQsoStandort::Ort o = standort.ort(feld);
        if (o.loc.size() < loc.size() || o.loc.left(loc.size()).compare(loc, Qt::CaseInsensitive) != 0)
            return;
        refs << ref;
        const QString b = feld(GlobCNr::Band);
        const QString m = feld(GlobCNr::Mode);
        if (!b.trimmed().isEmpty())
            SortiertEinfuegen(baender, b);
        if (!m.isEmpty())
            SortiertEinfuegen(modi, m);
        const bool eigen = o.quelle == TQsoStandort::Quelle::Locator;
        if (!bandGefunden)
            bandGefunden = eigen || inListe(checklistband, BandAuffuellen(b));
        if (!modeGefunden)
            modeGefunden = eigen || inListe(checklistmode, m);
    });
    if ((baender.isEmpty() && modi.isEmpty()) || !bandGefunden || !modeGefunden)
        return false;
    BlaseCall(x, y, loc, baender, modi, anim, karte_, SkalForm, blase.rand);
    QsoBedingung liste = browbedingung_;
    liste.nurNummern(refs);
    testEnde(TestArt::Loc, loc, dl, t.db, BrowLogbuch, lstatqsoueberschrift, liste);
    return true;
}

void TMV4ContainerFkt::TestDXCC(QWidget* Sender, int adif, int x, int y, TKarteallInterface* Karte_,
    TdbQSO* dbQSOBrow, TdbProject* dbProjectFestZeichneQSOs, TpzBrow* BrowLogbuch, QWidget* SkalForm,
    QLabel* lstatqsoueberschrift)
{
    if (!Karte_ || !Karte_->zeichneDXCCs)
        return;
    if (TColor(adif) == alttestqso && blase.titestqso) {
        testZurueck(dbQSOBrow, BrowLogbuch, lstatqsoueberschrift);
        return;
    }
    const bool anim = TColor(adif) != alttestqso;
    alttestqso = TColor(adif);
    TdbPrefix prefix(ePrefix);
    if (!prefix.FindeADIF(adif))
        return;
    // A deleted entity by the prefix it had, not by its key in the table ("*229"), and every
    // entity by its whole name, which the record's field may have cut.
    const QString land = DxccTabellen::VollerName(adif, prefix.Country());
    const QString dxcc = prefix.AnzeigeSchluessel(adif);
    const QString titel = dxcc + u' ' + land;
    TestTabelle t(dbQSOBrow, dbProjectFestZeichneQSOs, eLbLog);
    QStringList baender, modi;
    // The QSOs the run counted for the entity, whatever placed them (DXCC key, ADIF number or
    // call), under the run's bands, modes, dates and confirmation.
    QsoBedingung liste = browbedingung_;
    liste.nurNummern(t.db ? EntitaetQSOs(*t.db, adif, browbedingung_, &baender, &modi) : QList<qint64>());
    // The marker lies over the map picture: its point in the picture's pixels.
    QPoint p(x, y);
    if (Sender) {
        p += Sender->pos();
        if (TpzInteraktivImage* bild = Karte_->_GetKarteImage();
            bild && bild->parentWidget() == Sender->parentWidget())
            p -= bild->pos();
    }
    BlaseCall(p.x(), p.y(), titel, baender, modi, anim, Karte_, SkalForm, blase.rand);
    testEnde(TestArt::DXCC, dxcc, Karte_->czeichneDL(), t.db, BrowLogbuch, lstatqsoueberschrift, liste);
}

void TMV4ContainerFkt::BlaseCall(int x, int y, const QString& Call, const QStringList& tsband,
    const QStringList& tsmode, bool anim, TKarteallInterface* karte_, QWidget* SkalForm, TColor randfarbe)
{
    blase.zeige(x, y, Call, tsband, tsmode, anim, karte_,
        QSize(ibSkal(150, SkalForm, false), ibSkal(100, SkalForm, false)), randfarbe);
}

void TMV4ContainerFkt::HideBlaseCall()
{
    blase.verstecke();
    alttestqso = 0;
    alttestloc.clear();
}
