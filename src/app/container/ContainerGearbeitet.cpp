// Worked tests: a click on a QSO mark, a square of the locator statistics or a DXCC marker shows
// in a bubble which bands and modes were worked there and narrows the logbook list to those QSOs;
// a second click on the same thing takes both back.
#include "app/container/ContainerHooks.h"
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
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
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
    // The list shows the counted QSOs again: no test's heading stands over them, and its line
    // goes to the list.
    if (ueberschrift) {
        ueberschrift->clear();
        ueberschrift->hide();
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
    if (TColor(ref) == alttestqso && titestqso) {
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
    BlaseCall(x, y, call, baender, modi, anim, Karte_, SkalForm, blasenrand);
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
    if (loc == alttestloc && titestqso) {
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
    BlaseCall(x, y, loc, baender, modi, anim, karte_, SkalForm, blasenrand);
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
    if (TColor(adif) == alttestqso && titestqso) {
        testZurueck(dbQSOBrow, BrowLogbuch, lstatqsoueberschrift);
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
    BlaseCall(p.x(), p.y(), titel, baender, modi, anim, Karte_, SkalForm, blasenrand);
    testEnde(TestArt::DXCC, dxcc, Karte_->czeichneDL(), t.db, BrowLogbuch, lstatqsoueberschrift, liste);
}

QFont TMV4ContainerFkt::BlasenSchrift(bool fett)
{
    QFont f;
    f.setPointSize(8);
    f.setBold(fett);
    return f;
}

QStringList TMV4ContainerFkt::BlasenUmbruch(const QStringList& zeilen, int textBreite)
{
    QStringList r;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QFontMetrics fm(BlasenSchrift(i == 0));
        // The title is one name: it stays one line and is only shortened when no map could hold it.
        if (i == 0) {
            r << (textBreite > 0 ? fm.elidedText(zeilen[i], Qt::ElideRight, textBreite) : zeilen[i]);
            continue;
        }
        // A list line breaks between its items, never inside one: an item wider than the room
        // stands alone on its line.
        QString z;
        for (const QString& teil : zeilen[i].split(QStringLiteral("  "))) {
            const QString laenger = z.isEmpty() ? teil : z + QStringLiteral("  ") + teil;
            if (textBreite > 0 && !z.isEmpty() && fm.horizontalAdvance(laenger) > textBreite) {
                r << z;
                z = teil;
            } else {
                z = laenger;
            }
        }
        r << z;
    }
    return r;
}

namespace {

// The drawn bubble: 10 pixels of room left and right of the widest line and below the last one;
// the title's top at 10, the first list line's at 30 and each next one a line's height lower.
constexpr int kBlasenRand = 10;
constexpr int kBlasenErsteZeile = 15;

int blasenZeilenAbstand()
{
    return std::max(15, QFontMetrics(TMV4ContainerFkt::BlasenSchrift(false)).lineSpacing());
}

int blasenZeileOben(int i)
{
    return i == 0 ? 10 : kBlasenErsteZeile + blasenZeilenAbstand() * i;
}

} // namespace

QSize TMV4ContainerFkt::BlasenGroesse(const QStringList& gezeichnet, QSize mindest)
{
    int breite = 0;
    for (int i = 0; i < gezeichnet.size(); ++i)
        breite = std::max(breite, QFontMetrics(BlasenSchrift(i == 0)).horizontalAdvance(gezeichnet[i]));
    const int unten = gezeichnet.isEmpty()
        ? 0
        : blasenZeileOben(int(gezeichnet.size()) - 1) + QFontMetrics(BlasenSchrift(false)).height();
    return { std::max(mindest.width(), breite + 2 * kBlasenRand),
        std::max(mindest.height(), unten + kBlasenRand) };
}

QImage TMV4ContainerFkt::BlasenBild(
    int breite, int hoehe, const QStringList& gezeichnet, TColor randfarbe, bool mitText)
{
    QImage bild(std::max(1, breite), std::max(1, hoehe), QImage::Format_ARGB32_Premultiplied);
    // See-through around the box: any outline colour stays visible.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(TColors::toQColor(randfarbe));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, bild.width() - 1, bild.height() - 1), 10, 10);
    if (mitText) {
        p.setPen(Qt::black);
        for (int i = 0; i < gezeichnet.size(); ++i) {
            const QFont f = BlasenSchrift(i == 0);
            p.setFont(f);
            const QFontMetrics fm(f);
            p.drawText((bild.width() - fm.horizontalAdvance(gezeichnet[i])) / 2,
                blasenZeileOben(i) + fm.ascent(), gezeichnet[i]);
        }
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
    // The fixed size is the least: the bubble grows to hold every band and mode, as wide as the
    // map allows and in more lines beyond that, so the answer it gives is never cut.
    const QSize mindest(ibSkal(150, SkalForm, false), ibSkal(100, SkalForm, false));
    const int kartenBreite = kartenbild && kartenbild->width() > 1 ? kartenbild->width() : owner->width();
    const int textBreite = std::max(mindest.width(), kartenBreite - 2 * kBlasenRand) - 2 * kBlasenRand;
    blasenGezeichnet = BlasenUmbruch(blasenZeilen, textBreite);
    const QSize voll = BlasenGroesse(blasenGezeichnet, mindest);
    const int vollB = voll.width();
    const int vollH = voll.height();
    const QPoint bildPos = kartenbild && kartenbild->parentWidget() == owner ? kartenbild->pos() : QPoint();
    const auto schritt = [this, x, y, gezeichnet = blasenGezeichnet, randfarbe, vollB, vollH, bildPos,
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
        const QImage bild = BlasenBild(b, h, gezeichnet, randfarbe, i == von);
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
