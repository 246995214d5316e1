// The recently visited settings: the chapter that lists them, the entry text of a changed element,
// and the list of the last five per area, kept in the registry store.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/ToStrings.h"

#include <QRegularExpression>

QString TRechtsCtrlBasis::ZuletztBesuchtSchluessel()
{
    return QStringLiteral("Software\\Zorbin\\Morvath\\6");
}

QString TRechtsCtrlBasis::BereichName(int index)
{
    static const char* const namen[] = { "Karte", "QSO-Eingabe", "Startseite und Programmeinstellungen",
        "Statistikfenster", "Sat-Fenster", "QSL-Bibliotheken", "Web-QSO-Austausch", "Chat-Fenster",
        "Datenabgleich", "Conteste", "Updatefenster", "DX-Alarm", "allgemeine Loglisten-Einstellungen" };
    return index >= 1 && index <= 13 ? QString::fromUtf8(namen[index - 1]) : QString();
}

QString TRechtsCtrlBasis::ControlListText(const TZuletztBesuchtRec* recs, int anzahl)
{
    QStringList teile;
    for (int k = 0; k < anzahl; ++k)
        if (!recs[k].anzeigecaption1.isEmpty()) {
            // Quotes in captions are doubled so the list reads back as the same items.
            QString s = recs[k].anzeigecaption1 + u';' + recs[k].anzeigecaption2;
            s.replace(u'"', QStringLiteral("\"\""));
            teile << u'"' + s + u'"';
        }
    return teile.join(u',');
}

void TRechtsCtrlBasis::AddStdZuletztBesucht()
{
    ID_KapitelBtn_Zuletztbesucht = 0;
    ID_Suche_Suchfeld = 0;
    if (ExpertenmodusIndex == -1 || ExpertenmodusIndex == 0)
        return;
    QString wert;
    if (!ToStrings.LeseRegistryString(
            ZuletztBesuchtSchluessel(), QStringLiteral("Rechts%1").arg(ExpertenmodusIndex), wert)
        || wert.isEmpty())
        return;
    constexpr enumRechtsCtrlWo unten = eRechtsCtrlEinstellungenUnten;
    AddStdKapitel(QStringLiteral("Meine letzten Einstellungen"), false, QString(), eRechtsCtrlFeldtypNone,
        nullptr, {}, unten, false);
    ID_KapitelBtn_Zuletztbesucht = GetLastID();
    SetLastAddVisible(false);
    const QString name = BereichName(ExpertenmodusIndex);
    if (!name.isEmpty())
        AddStdAnmerkung(
            QStringLiteral("Zuletzt getätigte Einstellungen im Bereich \"%1\".").arg(name), unten);
    for (TZuletztBesuchtRec& z : ZuletztBesucht)
        z = {};
    const QStringList l = TToStrings::commaTextToList(wert);
    for (int k = 0; k < std::min<qsizetype>(5, l.size()); ++k)
        EintragAusKey(ZuletztBesucht[k], l[k]);
    szuletztbesucht = ControlListText(ZuletztBesucht, 5);
    AddStdControlList(
        &szuletztbesucht, 2, [this](QObject* s) { ZuletztBesuchtClick(s); }, unten);
    AddStdAbsatz(false, unten);
    AddStdSuche(
        QStringLiteral("Suche"), RechtsVar::String(&Suchfeld), [this](QObject* s) { SucheOnChange(s); },
        unten);
    ID_Suche_Suchfeld = GetLastID();
    ssuchergebnis = ControlListText(Suchergebnis, 10);
    AddStdControlList(
        &ssuchergebnis, 1, [this](QObject* s) { SuchergebnisClick(s); }, unten);
    SetLastAddVisible(false);
}

void TRechtsCtrlBasis::BesuchAufzeichnen(int ID, QWidget* c)
{
    if (ExpertenmodusIndex == -1 || ExpertenmodusIndex == 0)
        return;
    const TRechtsCtrlRec& r = arr[size_t(ID)];
    const QString v
        = r.Feldtyp == eRechtsCtrlChecklistGrid ? GetCaptionCheckListBoxItemChecked(c) : r.Caption;
    const QString e = GetEintragKey(ID, v);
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
        EintragAusKey(ZuletztBesucht[k], l[k]);
    szuletztbesucht = ControlListText(ZuletztBesucht, 5);
    UpdateElement(&szuletztbesucht);
}
