// The three floating search panels of the second container form: call sign, locator and prefix.
// A search positions the map, draws the information box and, for a call, shows its pictures and
// asks the web for more.
#include "app/container/Form2Bausteine.h"
#include "app/container/Tmv4containerform2.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "map/TKarteallInterface.h"
#include "photos/TdbFoto.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "refdata/TdbCall.h"
#include "ui/ToBildressourcen.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPaintPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Form2Bausteine;

namespace {

// The call field's bound: room for a prefix, a home call and designators, as logbooks hold them.
constexpr int LaengsterCall = 20;

// Upper case while typing, the cursor kept where it was.
void grossSchreiben(TpzEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString g = t.toUpper();
        if (g == t)
            return;
        const int pos = e->cursorPosition();
        e->setText(g);
        e->setCursorPosition(pos);
    });
}

} // namespace

TpzPaintPanel* Tmv4containerform2::bauePanel(const QString& name, int breite)
{
    auto* p = benannt<TpzPaintPanel>(pages2, name);
    p->resize(breite, 74);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Qt::white);
    p->setPalette(pal);
    p->hide();
    return p;
}

void Tmv4containerform2::baueSuchPanels()
{
    const auto eingabe = [](QWidget* p, const QString& name, const QString& hint, const QString& textHint) {
        auto* e = benannt<TpzEdit>(p, name);
        e->setMaxLength(6);
        e->setToolTip(Uebersetze(hint));
        if (!textHint.isEmpty())
            e->setPlaceholderText(Uebersetze(textHint));
        e->setGeometry(8, 8, 150, 24);
        grossSchreiben(e);
        return e;
    };
    // The panels' buttons are too small for a caption: a glyph says what each does, the tooltip
    // says it in words. Each panel has the search button left of the close button, and they
    // take the glyphs of the search and close button kinds.
    static constexpr int sucheX = 164, schliessenX = 204;
    const auto knopf = [](QWidget* p, const QString& name, const QString& hint, int x) {
        auto* b = benannt<TpzBitBtn>(p, name);
        b->setToolTip(Uebersetze(hint));
        b->setGeometry(x, 8, 32, 24);
        b->SetGlyph(ToBildressourcen::instance().GlyphBitmap(
            x == sucheX ? QStringLiteral("PZBBSUCHE") : QStringLiteral("PZBBKSCHLIESSEN")));
        b->SetNumGlyphs(2);
        return b;
    };

    panelcallmv6 = bauePanel(QStringLiteral("panelcallmv6"), 248);
    ecallmv6 = eingabe(panelcallmv6, QStringLiteral("ecallmv6"), QStringLiteral("Eingabe Rufzeichen"), {});
    // A call with a prefix or designators (VP2V/W1AW/QRP) is searched whole.
    ecallmv6->setMaxLength(LaengsterCall);
    CallSuchemv6
        = knopf(panelcallmv6, QStringLiteral("CallSuchemv6"), QStringLiteral("Suche starten"), sucheX);
    CallSuchemv6->SetDefault(true);
    CallSuchemv6->setEnabled(false);
    CallSchliessenmv6 = knopf(panelcallmv6, QStringLiteral("CallSchliessenmv6"),
        QStringLiteral("Suchfenster schließen"), schliessenX);
    lCallgefundenmv6 = benannt<QLabel>(panelcallmv6, QStringLiteral("lCallgefundenmv6"));
    lCallgefundenmv6->setWordWrap(true);
    lCallgefundenmv6->setGeometry(8, 38, 232, 32);
    connect(ecallmv6, &QLineEdit::textChanged, this, [this] { eCallmv4Change(); });
    connect(ecallmv6, &QLineEdit::returnPressed, this, [this] {
        if (CallSuchemv6->isEnabled())
            CallSuchemv4Click();
    });
    connect(CallSuchemv6, &QPushButton::clicked, this, [this] { CallSuchemv4Click(); });
    connect(CallSchliessenmv6, &QPushButton::clicked, this, [this] { CallSchliessenmv4Click(); });

    panelLocatorMv6 = bauePanel(QStringLiteral("panelLocatorMv6"), 250);
    eLocatormv6 = eingabe(panelLocatorMv6, QStringLiteral("eLocatormv6"), QStringLiteral("Eingabe Locator"),
        QStringLiteral("Locator"));
    LocatorSuchemv6
        = knopf(panelLocatorMv6, QStringLiteral("LocatorSuchemv6"), QStringLiteral("Suche starten"), sucheX);
    LocatorSuchemv6->SetDefault(true);
    LocatorSuchemv6->setEnabled(false);
    Locatorschliessenmv6 = knopf(panelLocatorMv6, QStringLiteral("Locatorschliessenmv6"),
        QStringLiteral("Suchfenster schließen"), schliessenX);
    btnLocCalcMv6 = benannt<QToolButton>(panelLocatorMv6, QStringLiteral("btnLocCalcMv6"));
    btnLocCalcMv6->setText(Uebersetze(QStringLiteral("Locatorberechnungen")));
    btnLocCalcMv6->setGeometry(8, 40, 150, 24);
    lloccalcmv7 = benannt<QLabel>(panelLocatorMv6, QStringLiteral("lloccalcmv7"));
    lLocgefundenmv6 = benannt<QLabel>(panelLocatorMv6, QStringLiteral("lLocgefundenmv6"));
    lLocgefundenmv6->setWordWrap(true);
    lLocgefundenmv6->setGeometry(164, 36, 82, 34);
    connect(eLocatormv6, &QLineEdit::textChanged, this, [this] { eLocatormv4Change(); });
    connect(eLocatormv6, &QLineEdit::returnPressed, this, [this] {
        if (LocatorSuchemv6->isEnabled())
            LocatorSuchemv4Click();
    });
    connect(LocatorSuchemv6, &QPushButton::clicked, this, [this] { LocatorSuchemv4Click(); });
    connect(Locatorschliessenmv6, &QPushButton::clicked, this, [this] { Locatorschliessenmv4Click(); });
    connect(btnLocCalcMv6, &QToolButton::clicked, this, [this] { btnLocCalcmv4Click(); });

    panelPrefmv6 = bauePanel(QStringLiteral("panelPrefmv6"), 249);
    ePrefmv6 = eingabe(
        panelPrefmv6, QStringLiteral("ePrefmv6"), QStringLiteral("Präfix"), QStringLiteral("Präfix"));
    PrefSuchemv6
        = knopf(panelPrefmv6, QStringLiteral("PrefSuchemv6"), QStringLiteral("Suche starten"), sucheX);
    PrefSuchemv6->SetDefault(true);
    PrefSuchemv6->setEnabled(false);
    PrefSchliessenmv6 = knopf(panelPrefmv6, QStringLiteral("PrefSchliessenmv6"),
        QStringLiteral("Suchfenster schließen"), schliessenX);
    lPrefgefundenmv6 = benannt<QLabel>(panelPrefmv6, QStringLiteral("lPrefgefundenmv6"));
    lPrefgefundenmv6->setGeometry(8, 38, 232, 32);
    connect(ePrefmv6, &QLineEdit::textChanged, this, [this] { ePrefmv4Change(); });
    connect(ePrefmv6, &QLineEdit::returnPressed, this, [this] {
        if (PrefSuchemv6->isEnabled())
            PrefSuchemv4Click();
    });
    connect(PrefSuchemv6, &QPushButton::clicked, this, [this] { PrefSuchemv4Click(); });
    connect(PrefSchliessenmv6, &QPushButton::clicked, this, [this] { PrefSchliessenmv4Click(); });
}

QLabel* Tmv4containerform2::baueHintergrund(TpzPaintPanel* p)
{
    auto* ti = new QLabel(p);
    ti->setGeometry(0, 0, p->width(), p->height());
    QImage bild(p->size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(255, 255, 255, 100));
    ti->setPixmap(QPixmap::fromImage(bild));
    ti->lower();
    return ti;
}

// ---- call-sign search ----

void Tmv4containerform2::MenueCallOpen(int aleft, int atop)
{
    panelcallmv6->move(aleft, atop);
    if (!ticallmv6)
        ticallmv6 = baueHintergrund(panelcallmv6);
    panelcallmv6->show();
    ecallmv6->clear();
    CallSuchemv6->setEnabled(false);
    lCallgefundenmv6->clear();
    if (!panelcallmv6->isHidden())
        ecallmv6->setFocus();
}

bool Tmv4containerform2::MenueCallCheckClose(bool closebtn)
{
    if (closebtn && !panelcallmv6->isHidden()) {
        CallSchliessenmv4Click();
        return true;
    }
    return false;
}

void Tmv4containerform2::CallSchliessenmv4Click()
{
    if (m_host)
        m_host->HideAll();
}

void Tmv4containerform2::eCallmv4Change()
{
    CallSuchemv6->setEnabled(ecallmv6->text().trimmed().size() >= 3);
    lCallgefundenmv6->clear();
}

void Tmv4containerform2::CallSuchemv4Click()
{
    WebtabsZuruecksetzen();
    CallSuchePrim(false, QString(), QString());
}

bool Tmv4containerform2::DeutscheStation(const QString& call, const QString& loc)
{
    const QString l = loc.trimmed().toUpper();
    return call.size() >= 2 && call.at(0) == u'D' && call.at(1) >= u'A' && call.at(1) <= u'R' && l.size() == 6
        && l.at(0) == u'J' && (l.at(1) == u'N' || l.at(1) == u'O');
}

void Tmv4containerform2::CallSuchePrim(bool qrzcom, const QString& qth, const QString& loc)
{
    trace(QStringLiteral("CallSuchePrim in"));
    const auto aus = qScopeGuard([] { trace(QStringLiteral("CallSuchePrim out")); });
    TKarteallInterface* k = karte();
    if (!m_host || !k)
        return;
    m_host->setSeiteSichtbar(eKartenSeite::Karte, false);
    m_host->setAktiveSeite(eKartenSeite::Karte);

    const QString call = qrzcom ? MV4ContainerFkt.webcall : ecallmv6->text();
    if (!qrzcom && call.trimmed().size() < 3)
        return;
    bool loc2visible = true;
    if (!MV4ContainerFkt.CallSuchePrimGetDaten(liC, call, qrzcom, qth, loc, k, loc2visible)) {
        // Not even a prefix knows the call: the last search's box is no answer to it, and the
        // map stays where it is.
        if (!qrzcom) {
            vorigeAntwortWeg();
            lCallgefundenmv6->setText(
                Uebersetze(QStringLiteral("Call nicht gefunden: kein DXCC-Land passt.")));
        }
        return;
    }
    if (qrzcom)
        MV4ContainerFkt.webcall = call;

    if (!qrzcom) {
        const bool gefunden = !liC[11].isEmpty();
        m_host->SetBtnWeltDL(!(gefunden && DeutscheStation(call.trimmed().toUpper(), liC[11])));
        lCallgefundenmv6->setText(gefunden
                ? Uebersetze(QStringLiteral("Call gefunden"))
                : Uebersetze(QStringLiteral("Call in Datenbank nicht gefunden. Suche im Web.")));
    } else if (!liC[12].isEmpty()) {
        lCallgefundenmv6->setText(Uebersetze(QStringLiteral("Call gefunden")));
    }

    if (!qrzcom || !loc2visible) {
        k->setLocZoomOffset(0);
        k->stopzeichnen = false;
    }
    k->eZeichenmodus = eKarteZeichneModusNormal;
    zeichneallewj();

    if (tvlandinfo)
        delete tvlandinfo.data();
    int zeilen = 0;
    int zeilenHoehe = 0;
    zeigeInfobox(
        300,
        [&](TInfoBild& tbtext, int pkw) {
            MV4ContainerFkt.ErstelleTextbitmapCallSuchePrim(tbtext, liC, zeilen, pkw, skalWidget());
            zeilenHoehe = qRound(MV4ContainerFkt.GetZHeight(tbtext, pkw, skalWidget()));
            return double(zeilen);
        },
        QStringLiteral("Callinfo"), 4, false, !qrzcom);

    fuelleFotoListe(!qrzcom, zeilen, zeilenHoehe);
    webLinkPanelNachCallsuche();

    if (!qrzcom && ToSetups.getExtern()->Web().webabfragen() && istOnline && istOnline() && webAbfrage) {
        const QString gesucht = MV4ContainerFkt.webcall;
        QPointer<Tmv4containerform2> form(this);
        // The answer is tagged with its call and always handled later on the GUI thread, so a
        // late answer can never complete a newer search.
        webAbfrage(gesucht, ToDates.TodayString(QStringLiteral("dd.mm.yyyy")), [form, gesucht] {
            const TCallDataArr ergebnis = WebCallFkt.LastResultAll;
            if (form)
                QMetaObject::invokeMethod(
                    form,
                    [form, gesucht, ergebnis] {
                        if (form)
                            form->WebCallAbfrageFertigProc(gesucht, ergebnis);
                    },
                    Qt::QueuedConnection);
        });
    }
}

void Tmv4containerform2::vorigeAntwortWeg()
{
    SchliesseInfobox(true);
    MV4ContainerFkt.ResetWebWerte();
    if (m_host) {
        for (const char* n : { "panelwebmv6", "pweballe" })
            if (QWidget* p = m_host->kontrolle(QString::fromLatin1(n)))
                p->hide();
        m_host->setPanelwebmv6vis(false);
    }
    TKarteallInterface* k = karte();
    if (!k)
        return;
    k->ResetPosition();
    k->_s6_zeigelocators.clear();
    k->KartePrefix = TPrefix {};
    // The mark is part of the picture: only a new drawing takes it off.
    zeichneallewj();
}

void Tmv4containerform2::fuelleFotoListe(bool neu, int zeilen, int zh)
{
    if (!m_host || !tplandinfo)
        return;
    QWidget* skal = skalWidget();
    tvlandinfo = new QListWidget(tplandinfo);
    tvlandinfo->setObjectName(QStringLiteral("tvlandinfo"));
    tvlandinfo->setViewMode(QListView::IconMode);
    const int rand = MV4ContainerFkt.ibSkal(10, skal, false);
    tvlandinfo->setGeometry(rand, (zeilen + 3) * zh, tplandinfo->width() - 2 * rand, 4 * zh);
    connect(tvlandinfo, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        if (m_host)
            m_host->calltlvondblclick(i);
    });
    if (neu) {
        auto fotos = std::make_unique<TdbFoto>(eFotoListe, QString(), eTreiberSQLite);
        fotos->ErstelleListeCall(MV4ContainerFkt.webcall, QString(), QString(), QString(), QString(), false);
        m_host->setDBFPrefixListe(std::move(fotos));
    }
    if (TdbFoto* f = m_host->DBFPrefixListe())
        f->ErstelleListView(tvlandinfo, IKartenfenster::imgPrefixliste, IKartenfenster::imgPrefixlisteklein,
            true, QString(), false, false);
    tvlandinfo->show();
}

void Tmv4containerform2::webLinkPanelNachCallsuche()
{
    const bool mitCall = !MV4ContainerFkt.webcall.isEmpty();
    m_host->setSeiteSichtbar(eKartenSeite::Karte, false);
    m_host->setSeiteSichtbar(eKartenSeite::Web, false);
    if (QWidget* p = m_host->kontrolle(QStringLiteral("panelwebmv6")))
        p->setVisible(mitCall);
    m_host->setPanelwebmv6vis(mitCall);
    if (mitCall)
        if (QWidget* p = m_host->kontrolle(QStringLiteral("pweballe")))
            p->show();
    for (int n = 1; n <= 4; ++n) {
        auto* l = qobject_cast<QLabel*>(m_host->kontrolle(QStringLiteral("lweb") + QString::number(n)));
        QWidget* p = m_host->kontrolle(QStringLiteral("pweb") + QString::number(n));
        if (p && l && !l->text().isEmpty() && mitCall)
            p->show();
    }
    if (QWidget* p = m_host->kontrolle(QStringLiteral("pweblandinfo")))
        p->hide();
    m_host->positionpanelwebmv6();
}

QString Tmv4containerform2::WebQuellTag(const QString& quelle)
{
    if (quelle.contains(QStringLiteral("DK ")))
        return Uebersetze(QStringLiteral("(aus RU-Vaduv): "));
    return u'(' + quelle + QStringLiteral("): ");
}

QString Tmv4containerform2::WebLocatorZumSpeichern(const QString& loc)
{
    const QString l = loc.toUpper();
    if (l.size() != 6)
        return {};
    const auto in = [&](int i, char16_t von, char16_t bis) { return l.at(i) >= von && l.at(i) <= bis; };
    if (in(0, u'A', u'R') && in(1, u'A', u'R') && in(2, u'0', u'9') && in(3, u'0', u'9') && in(4, u'A', u'X')
        && in(5, u'A', u'X'))
        return l;
    return {};
}

void Tmv4containerform2::WebCallAbfrageFertigProc(const QString& fuerCall, TCallDataArr r)
{
    // The answer belongs to an earlier search: the call searched now is another one.
    if (fuerCall != MV4ContainerFkt.webcall || r[1].isEmpty())
        return;
    const QString tag = WebQuellTag(r[8]);
    if (r[8] == Uebersetze(QStringLiteral("RU-Vaduv [HG]")) && !r[2].isEmpty())
        r[1] = r[2] + QStringLiteral(", ") + r[1];
    CallSuchePrim(true, tag + r[1], r[25]);
    speichereWebLocator(fuerCall, r[25]);
}

void Tmv4containerform2::speichereWebLocator(const QString& call, const QString& loc)
{
    const QString l = WebLocatorZumSpeichern(loc);
    // The list keeps calls of up to six characters: a longer one would land on the entry of the
    // call it begins with (DL2XYZ/EA8 on DL2XYZ).
    if (l.isEmpty() || call.isEmpty() || call.size() > 6)
        return;
    TdbCall db(eCallLoc, eTreiberSQLite);
    if (db.FindeCall(call, false)) {
        db.SetLoc(l);
        db.Change(eDBChangeStd);
    } else {
        db.Clear();
        db.SetCall(call);
        db.SetLoc(l);
        db.Add(eDBAddStd);
    }
}

// ---- locator search ----

void Tmv4containerform2::MenueLocatorOpen(int aleft, int atop)
{
    panelLocatorMv6->move(aleft, atop);
    if (!tilocatormv6)
        tilocatormv6 = baueHintergrund(panelLocatorMv6);
    panelLocatorMv6->show();
    eLocatormv6->clear();
    LocatorSuchemv6->setEnabled(false);
    lLocgefundenmv6->clear();
    if (!panelLocatorMv6->isHidden())
        eLocatormv6->setFocus();
}

bool Tmv4containerform2::MenueLocatorCheckClose(bool closebtn)
{
    if (closebtn && !panelLocatorMv6->isHidden()) {
        Locatorschliessenmv4Click();
        return true;
    }
    return false;
}

void Tmv4containerform2::Locatorschliessenmv4Click()
{
    if (m_host)
        m_host->HideAll();
}

void Tmv4containerform2::eLocatormv4Change()
{
    LocatorSuchemv6->setEnabled(eLocatormv6->text().trimmed().size() >= 2);
    lLocgefundenmv6->clear();
}

bool Tmv4containerform2::LocatorGueltig(const QString& loc)
{
    // Field, square and subsquare come in pairs: an odd length names none of them.
    const QString t = loc.trimmed().toUpper();
    return (t.size() == 2 || t.size() == 4 || t.size() == 6) && ToLocator.CheckLocPrim(t);
}

void Tmv4containerform2::btnLocCalcmv4Click()
{
    // The calculator's take-over puts its locator into the search input, as it does into the
    // options' own locator; cancelled (nothing handed back) the input keeps its text.
    if (!locatorRechner)
        return;
    const QString loc = locatorRechner().trimmed();
    if (loc.isEmpty())
        return;
    eLocatormv6->setText(loc);
    eLocatormv6->setFocus();
}

void Tmv4containerform2::LocatorSuchemv4Click()
{
    trace(QStringLiteral("LocatorSuchemv4Click in"));
    const auto aus = qScopeGuard([] { trace(QStringLiteral("LocatorSuchemv4Click out")); });
    WebtabsZuruecksetzen();
    TKarteallInterface* k = karte();
    if (!m_host || !k)
        return;
    m_host->setAktiveSeite(eKartenSeite::Karte);
    const QString s = eLocatormv6->text();
    if (s.trimmed().size() < 2)
        return;
    if (!LocatorGueltig(s)) {
        SchliesseInfobox(true);
        lLocgefundenmv6->setText(Uebersetze(QStringLiteral("Ungültiger Locator")));
        return;
    }
    lLocgefundenmv6->clear();
    bool welt = true;
    MV4ContainerFkt.InitKarte_fuer_Loc(k, s, welt);
    const bool alt = k->stopzeichnen;
    k->stopzeichnen = true;
    m_host->setGitterSchalter(true, false);
    k->stopzeichnen = alt;
    m_host->SetBtnWeltDL(welt);
    zeichneallewj();
    zeigeInfobox(
        150,
        [&](TInfoBild& tbtext, int pkw) {
            double anz = 0;
            MV4ContainerFkt.ErstelleTextBitmapLoc(tbtext, s, anz, pkw, skalWidget());
            return anz;
        },
        QStringLiteral("Locator"), 0, false, true);
}

// ---- prefix search ----

void Tmv4containerform2::MenuePrefixOpen(int aleft, int atop)
{
    panelPrefmv6->move(aleft, atop);
    if (!tiprefmv6)
        tiprefmv6 = baueHintergrund(panelPrefmv6);
    panelPrefmv6->show();
    ePrefmv6->clear();
    PrefSuchemv6->setEnabled(false);
    lPrefgefundenmv6->clear();
    if (!panelPrefmv6->isHidden())
        ePrefmv6->setFocus();
}

bool Tmv4containerform2::MenuePrefixCheckClose(bool closebtn)
{
    if (closebtn && !panelPrefmv6->isHidden()) {
        PrefSchliessenmv4Click();
        return true;
    }
    return false;
}

void Tmv4containerform2::PrefSchliessenmv4Click()
{
    if (m_host)
        m_host->HideAll();
}

void Tmv4containerform2::ePrefmv4Change()
{
    PrefSuchemv6->setEnabled(!ePrefmv6->text().trimmed().isEmpty());
    lPrefgefundenmv6->clear();
}

void Tmv4containerform2::PrefSuchemv4Click()
{
    WebtabsZuruecksetzen();
    TKarteallInterface* k = karte();
    const QString t = ePrefmv6->text().trimmed();
    if (!k || t.isEmpty())
        return;
    TdbPrefix prefix(ePrefix, eTreiberSQLite);
    if (prefix.FindeDXCC(t.toUpper(), true) != 0 && prefix.FindePrefixHeute(t.toUpper(), false) != 0) {
        vorigeAntwortWeg();
        lPrefgefundenmv6->setText(Uebersetze(QStringLiteral("Präfix nicht gefunden")));
        return;
    }
    k->KartePrefix = prefix.GetRecPrefix();
    BrowPrefixEnter(false, prefix.getWorkRefNr());
}
