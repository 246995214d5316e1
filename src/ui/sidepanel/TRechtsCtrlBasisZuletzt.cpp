// The recently visited settings: the chapter that lists them, the entry text of a changed element,
// and the list of the last five per area, kept in the registry store.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/ToStrings.h"

#include <QRegularExpression>

QString TRechtsCtrlBasis::ZuletztBesuchtSchluessel() { return QStringLiteral("Software\\Zorbin\\Morvath\\6"); }

QString TRechtsCtrlBasis::BereichName(int index)
{
    static const char* const namen[] = { "Karte", "QSO-Eingabe", "Startseite und Programmeinstellungen",
        "Statistikfenster", "Sat-Fenster", "QSL-Bibliotheken", "Web-QSO-Austausch", "Chat-Fenster", "Datenabgleich",
        "Conteste", "Updatefenster", "DX-Alarm", "allgemeine Loglisten-Einstellungen" };
    return index >= 1 && index <= 13 ? QString::fromUtf8(namen[index - 1]) : QString();
}

QString TRechtsCtrlBasis::ControlListText(const TZuletztBesuchtRec* recs, int anzahl)
{
    QStringList teile;
    for (int k = 0; k < anzahl; ++k)
        if (!recs[k].anzeigecaption1.isEmpty())
            teile << u'"' + recs[k].anzeigecaption1 + u';' + recs[k].anzeigecaption2 + u'"';
    return teile.join(u',');
}

void TRechtsCtrlBasis::AddStdZuletztBesucht()
{
    if (ExpertenmodusIndex == -1 || ExpertenmodusIndex == 0)
        return;
    QString wert;
    if (!ToStrings.LeseRegistryString(ZuletztBesuchtSchluessel(), QStringLiteral("Rechts%1").arg(ExpertenmodusIndex), wert)
        || wert.isEmpty())
        return;
    constexpr enumRechtsCtrlWo unten = eRechtsCtrlEinstellungenUnten;
    AddStdKapitel(QStringLiteral("Meine letzten Einstellungen"), false, QString(), eRechtsCtrlFeldtypNone, nullptr, {},
        unten, false);
    ID_KapitelBtn_Zuletztbesucht = GetLastID();
    SetLastAddVisible(false);
    const QString name = BereichName(ExpertenmodusIndex);
    if (!name.isEmpty())
        AddStdAnmerkung(QStringLiteral("Zuletzt getätigte Einstellungen im Bereich \"%1\".").arg(name), unten);
    for (TZuletztBesuchtRec& z : ZuletztBesucht)
        z = {};
    const QStringList l = TToStrings::commaTextToList(wert);
    for (int k = 0; k < std::min<qsizetype>(5, l.size()); ++k)
        ZuletztBesuchtLesen(ZuletztBesucht[k], l[k]);
    szuletztbesucht = ControlListText(ZuletztBesucht, 5);
    AddStdControlList(&szuletztbesucht, 2, {}, unten);
    AddStdAbsatz(false, unten);
    AddStdSuche(QStringLiteral("Suche"), RechtsVar::String(&Suchfeld), {}, unten);
    ID_Suche_Suchfeld = GetLastID();
    ssuchergebnis = ControlListText(Suchergebnis, 10);
    AddStdControlList(&ssuchergebnis, 1, {}, unten);
    SetLastAddVisible(false);
}

QString TRechtsCtrlBasis::ZuletztBesuchtText(int ID, const QString& wert) const
{
    if (ID <= 0 || ID >= int(arr.size()))
        return {};
    const TRechtsCtrlRec& r = arr[size_t(ID)];
    QString e;
    if (r.Feldattribut == eRechtsCtrlKapitel || r.Feldattribut == eRechtsCtrlGruppe) {
        e = r.Caption + QStringLiteral("[%1]").arg(ID);
    } else {
        int c = 0;
        for (int j = ID; j > 0; --j)
            if (arr[size_t(j)].Feldattribut == eRechtsCtrlKapitel || arr[size_t(j)].Feldattribut == eRechtsCtrlGruppe) {
                c = j;
                break;
            }
        if (c == 0)
            return {};
        const QString& kc = arr[size_t(c)].Caption;
        e = wert.isEmpty() ? kc + QStringLiteral("[%1]").arg(c) : wert + QStringLiteral("[%1/%2]").arg(kc).arg(c);
    }
    e.remove(QStringLiteral("<b>"));
    e.remove(QStringLiteral("</b>"));
    return e;
}

void TRechtsCtrlBasis::ZuletztBesuchtLesen(TZuletztBesuchtRec& e, const QString& s) const
{
    e.komplett = s;
    e.anzeigecaption2.clear();
    const qsizetype auf = s.lastIndexOf(u'[');
    const qsizetype zu = s.lastIndexOf(u']');
    if (auf < 0 || zu < auf)
        return;
    const QString innen = s.mid(auf + 1, zu - auf - 1);
    const QString vorn = s.left(auf);
    const qsizetype strich = innen.lastIndexOf(u'/');
    if (strich < 0) {
        e.grknr = innen.toInt();
        e.anzeigecaption_alt = vorn;
        e.anzeigecaption1 = vorn;
        e.grkcaption = vorn;
        if (e.grknr > 0 && e.grknr < int(arr.size()) && arr[size_t(e.grknr)].Feldattribut == eRechtsCtrlKapitel) {
            for (int j = e.grknr; j > 0; --j)
                if (arr[size_t(j)].Feldattribut == eRechtsCtrlGruppe) {
                    e.anzeigecaption_alt += QStringLiteral(" (%1)").arg(arr[size_t(j)].Caption);
                    e.anzeigecaption2 = arr[size_t(j)].Caption;
                    break;
                }
        }
        if (vorn.contains(QStringLiteral("eingestellt")))
            e.anzeigecaption2 = QStringLiteral("Themenbereich");
    } else {
        const QString ort = innen.left(strich);
        e.grknr = innen.mid(strich + 1).toInt();
        e.anzeigecaption1 = vorn;
        e.grkcaption = ort;
        const qsizetype dp = ort.indexOf(u':');
        e.anzeigecaption2 = dp >= 0 ? ort.left(dp) : ort;
        if (e.grknr > 0 && e.grknr < int(arr.size()) && arr[size_t(e.grknr)].Feldattribut == eRechtsCtrlKapitel) {
            for (int j = e.grknr; j > 0; --j)
                if (arr[size_t(j)].Feldattribut == eRechtsCtrlGruppe) {
                    e.anzeigecaption2 = arr[size_t(j)].Caption + QStringLiteral(" > ") + e.anzeigecaption2;
                    break;
                }
        }
        e.anzeigecaption_alt = vorn + QStringLiteral(" [") + ort + u']';
    }
    if (e.anzeigecaption1.endsWith(u':'))
        e.anzeigecaption1.chop(1);
}

void TRechtsCtrlBasis::BesuchAufzeichnen(int ID, QWidget* c)
{
    if (ExpertenmodusIndex == -1 || ExpertenmodusIndex == 0)
        return;
    const TRechtsCtrlRec& r = arr[size_t(ID)];
    const QString v = r.Feldtyp == eRechtsCtrlChecklistGrid ? GetCaptionCheckListBoxItemChecked(c) : r.Caption;
    const QString e = ZuletztBesuchtText(ID, v);
    if (e.isEmpty())
        return;
    const QString name = QStringLiteral("Rechts%1").arg(ExpertenmodusIndex);
    QString wert;
    ToStrings.LeseRegistryString(ZuletztBesuchtSchluessel(), name, wert);
    QStringList l = TToStrings::commaTextToList(wert);
    l.removeAll(e);
    l.prepend(e);
    while (l.size() > 5)
        l.removeAt(5);
    ToStrings.SchreibeRegistryString(ZuletztBesuchtSchluessel(), name, TToStrings::listToCommaText(l), 0);
    for (int k = 0; k < std::min<qsizetype>(5, l.size()); ++k)
        ZuletztBesuchtLesen(ZuletztBesucht[k], l[k]);
    szuletztbesucht = ControlListText(ZuletztBesucht, 5);
    UpdateElement(&szuletztbesucht);
}
