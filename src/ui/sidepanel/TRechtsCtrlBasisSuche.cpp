// Finding a setting again: the key text that names a group or chapter, the two display lines read
// back from it, the search over the captions, extra texts and string values of the visible
// elements, the switch between the search and the recently visited settings, and opening the
// group and chapter an entry names.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/BaseHooks.h"
#include "base/TProgrammFkt.h"
#include "base/TScreenSS.h"
#include "base/ToStrings.h"
#include "ui/sidepanel/TKapitelPanel.h"

#include <QListWidget>
#include <QScopeGuard>
#include <QTimer>
#include <map>
#include <memory>

using namespace RechtsHilfe;

namespace {
QString SucheOhneFett(QString s)
{
    s.remove(QStringLiteral("<b>"));
    s.remove(QStringLiteral("</b>"));
    return s;
}

// The part of s between its first "<b>" and the "</b>" after it.
QString SucheFettTeil(const QString& s)
{
    const qsizetype a = s.indexOf(QStringLiteral("<b>"));
    if (a < 0)
        return {};
    const qsizetype e = s.indexOf(QStringLiteral("</b>"), a + 3);
    return e < 0 ? s.mid(a + 3) : s.mid(a + 3, e - a - 3);
}

// The bold part when s has one, else s.
QString SucheFettOderGanz(const QString& s)
{
    return s.contains(QStringLiteral("<b>")) ? SucheFettTeil(s) : s;
}

QString SucheNachFett(const QString& s)
{
    const qsizetype e = s.indexOf(QStringLiteral("</b>"));
    return e < 0 ? QString() : s.mid(e + 4);
}

int SucheAnzahl(const QStringList& items, const QString& w)
{
    int n = 0;
    for (const QString& s : items)
        if (s.contains(w))
            ++n;
    return n;
}

} // namespace

void TRechtsCtrlBasis::Umfassend(int ID, int& gruppe, int& kapitel) const
{
    gruppe = -1;
    kapitel = -1;
    if (ID < 0 || ID >= int(arr.size()))
        return;
    int tiefe = 0;
    bool kapitelMoeglich = true;
    for (int k = ID; k >= 0; --k) {
        const enumRechtsCtrlFeldAttribut a = arr[size_t(k)].Feldattribut;
        if (a == eRechtsCtrlEndGruppe && k != ID) {
            ++tiefe;
            kapitelMoeglich = false;
        } else if (a == eRechtsCtrlGruppe) {
            if (tiefe == 0) {
                gruppe = k;
                return;
            }
            --tiefe;
        } else if (a == eRechtsCtrlKapitel && tiefe == 0 && kapitelMoeglich && kapitel < 0) {
            kapitel = k;
        }
    }
}

QString TRechtsCtrlBasis::GetEintragKey(int ID, const QString& Prefix) const
{
    if (ID < 0 || ID >= int(arr.size()))
        return {};
    const TRechtsCtrlRec& r = arr[size_t(ID)];
    QString e;
    if (r.Feldattribut == eRechtsCtrlGruppe || r.Feldattribut == eRechtsCtrlKapitel) {
        e = r.Caption + QStringLiteral("[%1]").arg(ID);
    } else {
        int g = -1, k = -1;
        Umfassend(ID, g, k);
        const int c = k >= 0 ? k : g;
        if (c < 0)
            return {};
        const QString& kc = arr[size_t(c)].Caption;
        e = Prefix.isEmpty() ? kc + QStringLiteral("[%1]").arg(c)
                             : Prefix + QStringLiteral("[%1/%2]").arg(kc).arg(c);
    }
    return SucheOhneFett(e);
}

void TRechtsCtrlBasis::EintragAusKey(TZuletztBesuchtRec& e, const QString& key) const
{
    e.anzeigecaption2.clear();
    // The last "[" opens the location, so a setting's own text may hold brackets.
    const qsizetype auf = key.lastIndexOf(u'[');
    const QString vorn = auf >= 0 ? key.left(auf) : key;
    const QString A = auf >= 0 ? key.mid(auf + 1) : key;
    auto zahlVorKlammer = [](const QString& s) {
        const qsizetype zu = s.indexOf(u']');
        return ZahlAus(zu >= 0 ? s.left(zu) : s);
    };
    auto gueltig = [this](int id, enumRechtsCtrlFeldAttribut a) {
        return id >= 0 && id < int(arr.size()) && arr[size_t(id)].Feldattribut == a;
    };
    // A group's caption may name its location after a "/", so the last one ends it.
    const qsizetype strich = A.lastIndexOf(u'/');
    if (strich < 0) {
        e.grknr = zahlVorKlammer(A);
        e.anzeigecaption_alt = vorn;
        e.anzeigecaption1 = vorn;
        e.grkcaption = vorn;
        if (gueltig(e.grknr, eRechtsCtrlKapitel)) {
            int g = -1, k = -1;
            Umfassend(e.grknr, g, k);
            if (g >= 0) {
                const QString B = SucheFettOderGanz(arr[size_t(g)].Caption);
                e.anzeigecaption_alt += QStringLiteral(" (") + B + u')';
                e.anzeigecaption2 = B;
            }
        } else if (gueltig(e.grknr, eRechtsCtrlGruppe)) {
            const QString& C = arr[size_t(e.grknr)].Caption;
            if (C.contains(QStringLiteral("<b>"))) {
                if (C.contains(QStringLiteral("eingestellt"))) {
                    e.anzeigecaption_alt = SucheFettTeil(C);
                    e.anzeigecaption1 = e.anzeigecaption_alt;
                    e.anzeigecaption2 = QStringLiteral("Themenbereich");
                } else {
                    e.anzeigecaption_alt = SucheFettTeil(C) + u' ' + SucheNachFett(C);
                    e.anzeigecaption1 = SucheFettTeil(C);
                    e.anzeigecaption2 = SucheNachFett(C);
                }
            }
        }
    } else {
        e.grkcaption = A.left(strich);
        const qsizetype dp = e.grkcaption.indexOf(u':');
        QString T = dp >= 0 ? e.grkcaption.left(dp) : e.grkcaption;
        e.anzeigecaption_alt = vorn + QStringLiteral(" [") + T + u']';
        e.anzeigecaption1 = vorn;
        e.anzeigecaption2 = T;
        e.grknr = zahlVorKlammer(A.mid(strich + 1));
        if (gueltig(e.grknr, eRechtsCtrlKapitel)) {
            T = SucheFettOderGanz(arr[size_t(e.grknr)].Caption);
            int g = -1, k = -1;
            Umfassend(e.grknr, g, k);
            if (g >= 0)
                e.anzeigecaption2 = SucheFettOderGanz(arr[size_t(g)].Caption) + QStringLiteral(" > ") + T;
        }
    }
    if (const qsizetype dp = e.anzeigecaption1.indexOf(u':'); dp >= 0 && dp == e.anzeigecaption1.size() - 1)
        e.anzeigecaption1.chop(1);
    e.komplett = key;
}

// ---- search ------------------------------------------------------------------------------------

void TRechtsCtrlBasis::SetzeTimerSuche(QTimer* t)
{
    if (TimerSuche == t)
        return;
    if (TimerSuche && TimerSuche->parent() == this)
        delete TimerSuche.data();
    TimerSuche = t;
    if (!t)
        return;
    t->setSingleShot(true);
    t->setInterval(200);
    QObject::connect(t, &QTimer::timeout, this, [this] { TimerSucheTimer(); });
}

void TRechtsCtrlBasis::SucheOnChange(QObject*)
{
    // The search runs once the user has stopped typing for 200 ms.
    if (!TimerSuche)
        SetzeTimerSuche(new QTimer(this));
    TimerSuche->stop();
    TimerSuche->start();
}

int TRechtsCtrlBasis::ElementMitVariable(const void* v) const
{
    for (int i = 0; i < int(arr.size()); ++i)
        if (arr[size_t(i)].VarAdresse() == v)
            return i;
    return -1;
}

QWidget* TRechtsCtrlBasis::UntenTrennlinie() const
{
    return Form_PanelRechtsEinstellungenUnten ? Form_PanelRechtsEinstellungenUnten->findChild<QWidget*>(
               QStringLiteral("Form_PanelRechtsEinstellungenUntenTrennlinie"), Qt::FindDirectChildrenOnly)
                                              : nullptr;
}

void TRechtsCtrlBasis::ElementSichtbar(int ID, bool v)
{
    if (ID <= 0 || ID >= int(arr.size()))
        return;
    VisibleElementByID(ID, v, false);
    // Lists and rows are not among the controls the identifier rule shows: the outermost
    // control of the element goes with it.
    for (QWidget* w : WidgetsVon(ID))
        if (TagVon(w->parentWidget()) != ID + 1)
            w->setVisible(v);
}

void TRechtsCtrlBasis::TimerSucheTimer()
{
    if (TimerSuche)
        TimerSuche->stop();
    if (intimersuche)
        return;
    intimersuche = true;
    const auto frei = qScopeGuard([this] { intimersuche = false; });
    const Sperre sperre(*this, Form_SplitViewRechtsInner, QStringLiteral("TRechtsCtrlBasis.TimerSucheTimer"));
    DatenAusForm();
    const QString S = ToStrings.AnsiUpperCase(Suchfeld).trimmed();
    for (TZuletztBesuchtRec& e : Suchergebnis) {
        const int id = e.ID;
        e = {};
        e.ID = id;
        if (id != 0)
            VisibleElementByID(id, false, false);
    }
    // Words split at every blank; empty words (two blanks in a row) match nothing.
    QStringList woerter;
    for (const QString& w : S.split(u' '))
        if (!w.isEmpty())
            woerter << w;

    std::map<int, int> treffer;
    for (int ID = 0; ID < int(arr.size()); ++ID) {
        const TRechtsCtrlRec& r = arr[size_t(ID)];
        if (ID == ID_Suche_Suchfeld || !r.visible
            || r.Caption == QStringLiteral("Meine letzten Einstellungen") || r.VarAdresse() == &ssuchergebnis
            || r.VarAdresse() == &szuletztbesucht
            || In(r.Feldtyp,
                { eRechtsCtrlFeldtypNone, eRechtsCtrlLabel, eRechtsCtrlImage, eRechtsCtrlVirtImage })
            || r.Feldattribut == eRechtsCtrlFeldAttributNone || r.Feldattribut == eRechtsCtrlGruppeBtn
            || r.Feldattribut == eRechtsCtrlEndGruppe || r.Feldattribut == eRechtsCtrlKapitelBtn)
            continue;
        const QString cap = ToStrings.AnsiUpperCase(r.Caption);
        const QString zus = ToStrings.AnsiUpperCase(r.Zusatz);
        QString wert;
        const bool mitWert = r.vartype == eRechtsCtrlString && RechtsVar::Gebunden(r.varpointer)
            && RechtsVar::LeseText(r.varpointer, wert);
        wert = ToStrings.AnsiUpperCase(wert);
        int h = 0;
        for (const QString& W : woerter) {
            if (cap.contains(W))
                h += r.Feldtyp == eRechtsCtrlChecklistGrid ? SucheAnzahl(TToStrings::commaTextToList(cap), W)
                                                           : 1;
            else if (zus.contains(W))
                h += r.Feldtyp == eRechtsCtrlLabelRadiogroup
                    ? SucheAnzahl(TToStrings::commaTextToList(zus), W)
                    : 1;
            else if (mitWert && wert.contains(W))
                h += In(r.Feldtyp, { eRechtsCtrlComboauswahl, eRechtsCtrlLabelComboauswahl })
                    ? SucheAnzahl(TToStrings::commaTextToList(zus), W)
                    : 1;
        }
        if (h <= 0)
            continue;
        int g = -1, k = -1;
        Umfassend(ID, g, k);
        // A chapter that carries a summary is a part of its group's caption, not a subject.
        if (k >= 0 && arr[size_t(k)].Caption.contains(QStringLiteral("<b>eingestellt:</b>")))
            k = -1;
        if (g >= 0)
            treffer[g] += h;
        if (k >= 0)
            treffer[k] += h;
    }
    QStringList zeilen;
    for (const auto& [id, n] : treffer)
        zeilen << QStringLiteral("%1;%2").arg(n, 5, 10, QChar(u'0')).arg(id);
    zeilen.sort(Qt::CaseInsensitive);
    zeilen.removeDuplicates();
    std::reverse(zeilen.begin(), zeilen.end());
    int platz = 0;
    for (const QString& z : zeilen) {
        if (platz >= 10)
            break;
        TZuletztBesuchtRec& e = Suchergebnis[platz];
        const int id = ZahlAus(z.section(u';', 1));
        e.komplett = GetEintragKey(id, QString());
        EintragAusKey(e, e.komplett);
        for (int j = 0; j < platz; ++j)
            if (Suchergebnis[j].anzeigecaption1 == e.anzeigecaption1
                && Suchergebnis[j].anzeigecaption2 == e.anzeigecaption2) {
                const int behalten = e.ID;
                e = {};
                e.ID = behalten;
                break;
            }
        ++platz;
    }
    ssuchergebnis = ControlListText(Suchergebnis, 10);
    UpdateElement(&ssuchergebnis);
    const bool da = !ssuchergebnis.isEmpty();
    ElementSichtbar(ElementMitVariable(&ssuchergebnis), da);
    if (QWidget* linie = UntenTrennlinie())
        linie->setVisible(da);
    ZeigeZuletztBesucht(false, true);
}

// ---- search and recently visited views ---------------------------------------------------------

void TRechtsCtrlBasis::KapitelOeffnen(int c)
{
    if (c <= 0 || c >= int(arr.size()))
        return;
    for (QWidget* w : WidgetsVon(c))
        if (auto* k = qobject_cast<TKapitelPanel*>(w)) {
            QWidget* inhalt
                = k->findChild<QWidget*>(QStringLiteral("RechtsStack"), Qt::FindDirectChildrenOnly);
            if (inhalt && !inhalt->isHidden())
                return;
            break;
        }
    KapitelEinAus(c + 1);
}

void TRechtsCtrlBasis::ZeigeZuletztBesucht(bool zeigen, bool oeffnen)
{
    // The identifiers stay from an earlier declaration that had the chapter; they count only
    // while they still name the chapter and the search field.
    const int k = ID_KapitelBtn_Zuletztbesucht;
    const bool gibtKapitel
        = k > 0 && k < int(arr.size()) && arr[size_t(k)].Feldattribut == eRechtsCtrlKapitel;
    const bool war = gibtKapitel && arr[size_t(k)].visible;
    if (gibtKapitel)
        VisibleElementByID(k, zeigen, false);
    if (ID_Suche_Suchfeld > 0 && ID_Suche_Suchfeld < int(arr.size())
        && arr[size_t(ID_Suche_Suchfeld)].Feldtyp == eRechtsCtrlSucheEdit)
        ElementSichtbar(ID_Suche_Suchfeld, !zeigen);
    if (zeigen)
        ElementSichtbar(ElementMitVariable(&ssuchergebnis), false);
    if (oeffnen && gibtKapitel && war != zeigen) {
        // The chapter opens as it appears and closes as it goes.
        bool offen = false;
        for (QWidget* w : WidgetsVon(k))
            if (auto* kp = qobject_cast<TKapitelPanel*>(w)) {
                QWidget* inhalt
                    = kp->findChild<QWidget*>(QStringLiteral("RechtsStack"), Qt::FindDirectChildrenOnly);
                offen = inhalt && !inhalt->isHidden();
            }
        if (offen != zeigen)
            KapitelEinAus(k + 1);
    }
    if (QWidget* linie = UntenTrennlinie())
        linie->setVisible(zeigen || !ssuchergebnis.isEmpty());
}

void TRechtsCtrlBasis::ZuletztBesuchtZeigenClick()
{
    ZeigeZuletztBesucht(true, true);
}

void TRechtsCtrlBasis::SuchfeldEnter()
{
    const bool da = !ssuchergebnis.isEmpty();
    ElementSichtbar(ElementMitVariable(&ssuchergebnis), da);
    if (QWidget* linie = UntenTrennlinie())
        linie->setVisible(da);
    ZeigeZuletztBesucht(false, true);
}

namespace {
int SucheListenIndex(QObject* sender)
{
    for (QObject* o = sender; o; o = o->parent())
        if (auto* lw = qobject_cast<QListWidget*>(o))
            return lw->currentRow();
    return -1;
}
} // namespace

void TRechtsCtrlBasis::ZuletztBesuchtClick(QObject* Sender)
{
    OeffneEintrag(SucheListenIndex(Sender), false);
    ZeigeZuletztBesucht(false, true);
}

void TRechtsCtrlBasis::SuchergebnisClick(QObject* Sender)
{
    OeffneEintrag(SucheListenIndex(Sender), true);
    ElementSichtbar(ElementMitVariable(&ssuchergebnis), false);
    if (QWidget* linie = UntenTrennlinie())
        linie->hide();
    ZeigeZuletztBesucht(false, true);
}

void TRechtsCtrlBasis::OeffneEintrag(int Index, bool ausSuche)
{
    // The list shows only the filled entries, so the row counts those.
    const TZuletztBesuchtRec* liste = ausSuche ? Suchergebnis : ZuletztBesucht;
    const int n = ausSuche ? 10 : 5;
    const TZuletztBesuchtRec* E = nullptr;
    for (int k = 0, zeile = 0; k < n && Index >= 0; ++k) {
        if (liste[k].anzeigecaption1.isEmpty())
            continue;
        if (zeile++ == Index) {
            E = &liste[k];
            break;
        }
    }
    if (!E || E->anzeigecaption_alt.isEmpty())
        return;
    int g = -1, c = -1;
    auto nimm = [&](int id) {
        const enumRechtsCtrlFeldAttribut a = arr[size_t(id)].Feldattribut;
        if (a == eRechtsCtrlGruppe) {
            g = id;
        } else if (a == eRechtsCtrlKapitel) {
            int k = -1;
            c = id;
            Umfassend(id, g, k);
        }
    };
    if (E->grknr >= 0 && E->grknr < int(arr.size()))
        nimm(E->grknr);
    if (g < 0 && c < 0) {
        const QString gesucht = E->grkcaption.toUpper();
        for (int i = 0; i < int(arr.size()); ++i) {
            const enumRechtsCtrlFeldAttribut a = arr[size_t(i)].Feldattribut;
            if ((a == eRechtsCtrlGruppe || a == eRechtsCtrlKapitel)
                && SucheOhneFett(arr[size_t(i)].Caption).toUpper() == gesucht) {
                nimm(i);
                break;
            }
        }
    }
    if (c >= 0) {
        const Sperre sperre(
            *this, Form_SplitViewRechtsInner, QStringLiteral("TRechtsCtrlBasis.OeffneEintrag"));
        if (g > 0)
            OeffneGruppeManuell(g - 1);
        KapitelOeffnen(c);
    } else if (g > 0) {
        OeffneGruppeManuell(g - 1);
    } else {
        BaseHooks::messages().pzHinweis(QStringLiteral("Einstellungen"),
            QStringLiteral("Das Thema wurde nicht gefunden."),
            QStringLiteral("Wahrscheinlich wurde das Thema bei einem Programmupdate umbenannt und ist unter "
                           "einer leicht "
                           "geänderten Bezeichnung bei den Einstellungen weiterhin vorhanden."),
            false);
    }
}

void TRechtsCtrlBasis::ControlListZeichnen(int Index, int Nr)
{
    if (Nr < 1 || Nr > 10)
        return;
    const QString name = QStringLiteral("RechtsCtrlCtrlList%1").arg(Nr);
    QListWidget* lw = nullptr;
    for (int s = 1; s <= RechtsCtrlSektionen && !lw; ++s)
        if (QWidget* c = SektionsContainer(s))
            lw = c->findChild<QListWidget*>(name);
    const QStringList& l = tsControllists[Nr - 1];
    if (!lw || Index < 0 || Index >= l.size() || Index >= lw->count())
        return;
    // Two lines per item: the upper one and the one below it.
    lw->item(Index)->setText(
        ToStrings.FindeWertCSV(1, l[Index], true) + u'\n' + ToStrings.FindeWertCSV(2, l[Index], true));
}
