// Worked tests: a click on a QSO mark, a square of the locator statistics or a DXCC marker shows
// in a bubble which bands and modes were worked there and narrows the logbook list to those QSOs;
// a second click on the same thing takes both back.
#include "app/container/ContainerHooks.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/GlobaleHelfer.h"
#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TpzBrow.h"
#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TQsoSaetze.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToMatchQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "platform/TColor.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cmath>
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

QString zeile(const QStringList& l)
{
    QString r;
    for (const QString& s : l)
        r += QStringLiteral("  ") + s;
    return r.trimmed();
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

// Every QSO of the table, by its number and a reader of its fields; the table's own position
// stays where the list has it.
template <class F> void jedesQSO(TdbQSO& db, const F& f)
{
    if (db.SaetzeLesbar()) {
        TQsoSaetze saetze;
        if (!db.LeseSaetze(eKAll, QString(), saetze))
            return;
        const auto rec = std::make_unique<TLogbuchQn>();
        rec->leeren();
        const auto feld = [&](int g) { return db.LbGetAus(*rec, g); };
        for (int i = 0; i < saetze.anzahl(); ++i) {
            saetze.satz(i, *rec);
            f(qint64(saetze.refNr(i)), feld);
        }
        return;
    }
    const auto feld = [&](int g) { return db.LbGet(g); };
    for (bool ok = db.Erste(eKAll, eDBLimitAll, QString()); ok; ok = db.Naechste(false, true))
        f(qint64(db.getWorkRefNr()), feld);
}

} // namespace

QString TMV4ContainerFkt::LocGepolstert(const QString& loc, bool dl)
{
    return gepolstert(loc, dl ? 6 : 4);
}

TMV4ContainerFkt::TListenEingrenzung TMV4ContainerFkt::Eingrenzung(TestArt art, const QString& wert, bool dl,
    bool sqlite, TdbProject* projekt, const QString& standing, const SQLParams& standingParams,
    const QList<qint64>* refs)
{
    TListenEingrenzung e;
    if (!sqlite) {
        e.schluessel = true;
        switch (art) {
        case TestArt::QSO:
            e.low = e.high = gepolstert(wert, 10);
            break;
        case TestArt::Loc:
            if (dl) {
                e.low = gepolstert(wert, 6);
                e.high = wert;
            } else {
                e.low = gepolstert(wert, 4);
                e.high = e.low + QStringLiteral("ZZ");
            }
            break;
        case TestArt::DXCC:
            e.low = e.high = gepolstert(wert, 6);
            break;
        }
        return e;
    }
    e.params = standingParams;
    QString bedingung;
    if (refs) {
        // The QSOs themselves, by number: those the placement rule put there, whatever field
        // placed them. Numbers only, so the list is written as it stands.
        QStringList nummern;
        nummern.reserve(refs->size());
        for (const qint64 r : *refs)
            nummern << QString::number(r);
        bedingung = nummern.isEmpty() ? QStringLiteral("(1 = 0)")
                                      : u'(' + SqlText::ident(QStringLiteral("hrowID"))
                + QStringLiteral(" IN (") + nummern.join(u',') + QStringLiteral("))");
    } else if (projekt) {
        const int feld = art == TestArt::QSO ? GlobCNr::Call
            : art == TestArt::Loc            ? GlobCNr::Locator
                                             : GlobCNr::DXCC;
        const enumMatchOperator op = art == TestArt::Loc ? eMatchBeginntMit : eMatchGleich;
        const QString w = art == TestArt::Loc ? LocGepolstert(wert, dl) : wert;
        // One value: a separator inside the tested text must not split it.
        if (!w.contains(u',') && !w.contains(u';'))
            bedingung = ToMatchQSO.ErstelleSQLOhneSpalteLeer(feld, op, w, *projekt, false, e.params);
    }
    e.filter = AddAuswahlSQLZusatz(standing, bedingung);
    return e;
}

void TMV4ContainerFkt::testEnde(TestArt art, const QString& wert, bool dl, TdbQSO* db, TdbProject* projekt,
    TpzBrow* brow, QLabel* ueberschrift, const QList<qint64>* refs)
{
    const QString kopf = art == TestArt::QSO ? QStringLiteral("QSO's mit Rufzeichen")
        : art == TestArt::Loc                ? QStringLiteral("QSO's mit Locator")
                                             : QStringLiteral("QSO's mit DXCC");
    const QString gezeigt = art == TestArt::Loc ? LocGepolstert(wert, dl) : wert;
    if (ueberschrift)
        ueberschrift->setText(Uebersetze(kopf) + QStringLiteral(" \"") + gezeigt + u'"');
    if (!brow)
        return;
    const bool sqlite = !db || db->getTreiberTyp() != eTreiberIsam;
    if (!sqlite) {
        // The legacy list walks its own key, which is not the field that placed the QSOs
        // (a square also holds QSOs placed by their entity): it keeps the found ones row by row,
        // and in any case only those the statistics counted.
        if (refs)
            brow->SetLowHighKey(TKeyStr {}, TKeyStr {});
        ListenZeilenFilter(db, brow, refs);
        if (refs) {
            brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
            return;
        }
    }
    const TListenEingrenzung e
        = Eingrenzung(art, wert, dl, sqlite, projekt, browsqlzusatz_, browsqlparams_, refs);
    if (e.schluessel)
        brow->SetLowHighKey(ToStrings.Str2KeyStr(e.low), ToStrings.Str2KeyStr(e.high));
    else
        brow->SetFDFilter(e.filter, true, e.params);
    brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
}

void TMV4ContainerFkt::ListenZeilenFilter(TdbQSO* db, TpzBrow* brow, const QList<qint64>* refs)
{
    if (!brow)
        return;
    // The row hook of the map statistics' logbook list is set here alone: it stands for the SQL
    // condition the legacy engine does not apply, so whatever narrows that list narrows it here.
    brow->OnPerformFilter = nullptr;
    if (!db || !db->getDB() || db->getTreiberTyp() != eTreiberIsam)
        return;
    // The parts are those of browsqlzusatz_: an empty condition narrows nothing, whatever parts a
    // run left behind.
    const bool stehend = !browsqlzusatz_.isEmpty();
    if (!stehend && !refs)
        return;
    QSet<qint64> nummern;
    if (!stehend) {
        nummern = QSet<qint64>(refs->begin(), refs->end());
    } else {
        const QSet<qint64> gefunden = refs ? QSet<qint64>(refs->begin(), refs->end()) : QSet<qint64>();
        // The rows carry no fields: each QSO is decided once here, by the test the run counted with.
        jedesQSO(*db, [&](qint64 ref, const auto& feld) {
            if ((!refs || gefunden.contains(ref)) && ErfuelltTeile(browteile_, feld))
                nummern.insert(ref);
        });
    }
    brow->OnPerformFilter = [nummern](RowRec& RR, bool& UseIt) { UseIt = nummern.contains(RR.Ref); };
}

void TMV4ContainerFkt::testZurueck(TdbQSO* db, TpzBrow* brow)
{
    HideBlaseCall();
    if (!brow)
        return;
    if (db && db->getTreiberTyp() == eTreiberIsam) {
        brow->SetLowHighKey(TKeyStr {}, TKeyStr {});
        ListenZeilenFilter(db, brow);
    } else
        brow->SetFDFilter(browsqlzusatz_, true, browsqlparams_);
    brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
}

void TMV4ContainerFkt::gruppiereBandMode(TdbQSO& db, TdbProject* projekt, const QString& cond,
    const SQLParams& params, QStringList& baender, QStringList& modi, bool& bandGefunden, bool& modeGefunden)
{
    if (!projekt)
        return;
    const auto gruppe = [&](const QString& spalte, int feld, QStringList& liste, bool& gefunden) {
        if (spalte.isEmpty())
            return;
        if (TdbTreiber* t = db.getDB(); t && t->SqLiteTreiber)
            t->SqLiteTreiber->setZusatzParams(params);
        for (bool ok = db.DoGroupBy(db.Schluessel2key(eKAll), cond, spalte); ok;
             ok = db.Naechste(false, true)) {
            gefunden = true;
            const QString s = db.LbGet(feld);
            if (!s.trimmed().isEmpty())
                SortiertEinfuegen(liste, s);
        }
        db.ResetGroupBy(false);
    };
    const int bandFeld
        = projekt->getLL_().DateiTyp() == enumDateiTyp::SQLite ? GlobCNr::BandCode : GlobCNr::Band;
    gruppe(projekt->SqlSpalte(bandFeld), GlobCNr::Band, baender, bandGefunden);
    gruppe(projekt->SqlSpalte(GlobCNr::Mode), GlobCNr::Mode, modi, modeGefunden);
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
    if (TColor(ref) == alttestqso && titestqso) {
        testZurueck(dbQSOBrow, BrowLogbuch);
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
    BlaseCall(x, y, call, baender, modi, anim, Karte_, SkalForm, blasenrand);
    testEnde(TestArt::QSO, call, Karte_->czeichneDL(), t.db, t.projekt(dbProjectFestZeichneQSOs), BrowLogbuch,
        lstatqsoueberschrift);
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
    if (loc == alttestloc && titestqso) {
        testZurueck(dbQSOBrow, BrowLogbuch);
        return true;
    }
    const bool anim = loc != alttestloc;
    alttestloc = loc;
    TestTabelle t(dbQSOBrow, dbProjectFestZeichneQSOs, eLbLog);
    if (!t.db)
        return false;
    TdbQSO& db = *t.db;
    TdbProject* projekt = t.projekt(dbProjectFestZeichneQSOs);
    QStringList baender, modi;
    QList<qint64> refs;
    bool bandGefunden = false, modeGefunden = false;
    // The QSOs the statistics placed in this square, by the one placement rule: their own
    // locator, their prefix locator, their DXCC field's entity or their call's entity. A QSO
    // placed by its own locator counts as the grouping by locator finds it; one placed otherwise
    // only with its band and mode in the lists, as the entity's square once did.
    TQsoStandort standort;
    jedesQSO(db, [&](qint64 ref, const auto& feld) {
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
    BlaseCall(x, y, loc, baender, modi, anim, karte_, SkalForm, blasenrand);
    testEnde(TestArt::Loc, loc, dl, t.db, projekt, BrowLogbuch, lstatqsoueberschrift, &refs);
    return true;
}

void TMV4ContainerFkt::TestDXCC(QWidget* Sender, int adif, int x, int y, TKarteallInterface* Karte_,
    TdbQSO* dbQSOBrow, TdbProject* dbProjectFestZeichneQSOs, TpzBrow* BrowLogbuch, QWidget* SkalForm,
    QLabel* lstatqsoueberschrift)
{
    if (!Karte_ || !Karte_->zeichneDXCCs)
        return;
    if (TColor(adif) == alttestqso && titestqso) {
        testZurueck(dbQSOBrow, BrowLogbuch);
        return;
    }
    const bool anim = TColor(adif) != alttestqso;
    alttestqso = TColor(adif);
    TdbPrefix prefix(ePrefix);
    if (!prefix.FindeADIF(adif))
        return;
    const QString dxcc = prefix.DXCC().trimmed();
    const QString titel = dxcc + u' ' + prefix.Country().trimmed();
    TestTabelle t(dbQSOBrow, dbProjectFestZeichneQSOs, eLbLog);
    TdbProject* projekt = t.projekt(dbProjectFestZeichneQSOs);
    QStringList baender, modi;
    // The legacy engine neither groups nor applies an SQL condition: there each QSO's DXCC field
    // is compared here, and the list keeps the QSOs found.
    const bool einzelnerWert = !dxcc.contains(u',') && !dxcc.contains(u';');
    const bool ohneSql
        = t.db && projekt && einzelnerWert && (!t.db->getDB() || !t.db->getDB()->SqLiteTreiber);
    QList<qint64> refs;
    if (ohneSql) {
        jedesQSO(*t.db, [&](qint64 ref, const auto& feld) {
            if (!ToMatchQSO.ExecuteVergleich(ToStrings.AnsiUpperCase(ToStrings.trim(feld(GlobCNr::DXCC))),
                    dxcc, GlobCNr::DXCC, eMatchGleich))
                return;
            refs << ref;
            if (const QString b = feld(GlobCNr::Band); !b.trimmed().isEmpty())
                SortiertEinfuegen(baender, b);
            if (const QString m = feld(GlobCNr::Mode); !m.isEmpty())
                SortiertEinfuegen(modi, m);
        });
    } else if (t.db && projekt && einzelnerWert) {
        SQLParams params;
        const QString cond = ToMatchQSO.ErstelleSQLOhneSpalteLeer(
            GlobCNr::DXCC, eMatchGleich, dxcc, *projekt, false, params);
        bool b = false, m = false;
        if (!cond.isEmpty())
            gruppiereBandMode(*t.db, projekt, cond, params, baender, modi, b, m);
    }
    // The marker lies over the map picture: its point in the picture's pixels.
    QPoint p(x, y);
    if (Sender) {
        p += Sender->pos();
        if (TpzInteraktivImage* bild = Karte_->_GetKarteImage();
            bild && bild->parentWidget() == Sender->parentWidget())
            p -= bild->pos();
    }
    BlaseCall(p.x(), p.y(), titel, baender, modi, anim, Karte_, SkalForm, blasenrand);
    testEnde(TestArt::DXCC, dxcc, Karte_->czeichneDL(), t.db, projekt, BrowLogbuch, lstatqsoueberschrift,
        ohneSql ? &refs : nullptr);
}

QImage TMV4ContainerFkt::BlasenBild(int breite, int hoehe, const QString& Call, const QStringList& tsband,
    const QStringList& tsmode, TColor randfarbe, bool mitText)
{
    QImage bild(std::max(1, breite), std::max(1, hoehe), QImage::Format_ARGB32_Premultiplied);
    // See-through around the box: any outline colour stays visible.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(TColors::toQColor(randfarbe));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, bild.width() - 1, bild.height() - 1), 10, 10);
    if (mitText) {
        QFont f = p.font();
        f.setPointSize(8);
        const auto text = [&](int y, const QString& s, bool fett) {
            f.setBold(fett);
            p.setFont(f);
            const QFontMetrics fm(f);
            p.drawText((bild.width() - fm.horizontalAdvance(s)) / 2, y + fm.ascent(), s);
        };
        p.setPen(Qt::black);
        const QStringList zeilen = BlasenText(Call, tsband, tsmode);
        for (int i = 0; i < zeilen.size(); ++i)
            text(i == 0 ? 10 : 15 + 15 * i, zeilen[i], i == 0);
    }
    return bild;
}

QStringList TMV4ContainerFkt::BlasenText(
    const QString& Call, const QStringList& tsband, const QStringList& tsmode)
{
    return { Call, Uebersetze(QStringLiteral("Bänder")) + u':', zeile(tsband),
        Uebersetze(QStringLiteral("Modi")) + u':', zeile(tsmode) };
}

void TMV4ContainerFkt::BlaseCall(int x, int y, const QString& Call, const QStringList& tsband,
    const QStringList& tsmode, bool anim, TKarteallInterface* karte_, QWidget* SkalForm, TColor randfarbe)
{
    if (!karte_)
        return;
    QWidget* owner = karte_->GetOwner();
    TpzInteraktivImage* kartenbild = karte_->_GetKarteImage();
    if (!owner)
        return;
    if (m_blasenTimer)
        m_blasenTimer->deleteLater();
    if (!titestqso) {
        titestqso = new QLabel(owner);
        titestqso->setObjectName(QStringLiteral("titestqso"));
        titestqso->setAttribute(Qt::WA_TranslucentBackground);
    }
    titestqso->resize(1, 1);
    titestqso->show();
    titestqso->raise();
    blasenSchritte = 0;
    blasenZeilen = BlasenText(Call, tsband, tsmode);
    const int vollB = ibSkal(150, SkalForm, false);
    const int vollH = ibSkal(100, SkalForm, false);
    const QPoint bildPos = kartenbild && kartenbild->parentWidget() == owner ? kartenbild->pos() : QPoint();
    const auto schritt = [this, x, y, Call, tsband, tsmode, randfarbe, vollB, vollH, bildPos,
                             karte = QPointer<QWidget>(kartenbild), karte_](int i, int von) {
        if (!titestqso || !karte)
            return;
        ++blasenSchritte;
        const int b = von == 1 ? vollB : int(std::lround(vollB * i / 10.0));
        const int h = von == 1 ? vollH : int(std::lround(vollH * i / 10.0));
        double lon = 0, lat = 0;
        if (karte_->xiyi2longlat(x, y, lon, lat)) {
            karte_->d_zeigePositionLongitude = lon;
            karte_->d_zeigePositionLatitude = -lat;
        }
        QPoint ecke(x + 10, y - vollH - 10);
        if (ContainerHooks::hooks().GetLandinfoXYEnd)
            ecke = ContainerHooks::hooks().GetLandinfoXYEnd(vollB, vollH, false, 10);
        const QImage bild = BlasenBild(b, h, Call, tsband, tsmode, randfarbe, i == von);
        titestqso->setPixmap(QPixmap::fromImage(bild));
        titestqso->setGeometry(QRect(bildPos + ecke, bild.size()));
        titestqso->repaint();
    };
    if (!anim) {
        schritt(1, 1);
        return;
    }
    schritt(1, 10);
    auto* t = new QTimer(titestqso);
    m_blasenTimer = t;
    t->setInterval(10);
    auto i = std::make_shared<int>(1);
    QObject::connect(t, &QTimer::timeout, t, [t, i, schritt] {
        ++*i;
        schritt(*i, 10);
        if (*i >= 10) {
            t->stop();
            t->deleteLater();
        }
    });
    t->start();
}

void TMV4ContainerFkt::HideBlaseCall()
{
    if (m_blasenTimer) {
        m_blasenTimer->stop();
        m_blasenTimer->deleteLater();
    }
    if (titestqso)
        titestqso->hide();
    alttestqso = 0;
    alttestloc.clear();
}
