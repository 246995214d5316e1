// The map settings in the map window's side panel: layers, projection and colour scheme, further
// options, photo galleries, five colour groups with their palettes, the statistics filters of the
// second container form and the logbook choice, with the program settings nested at the end.
// Every change is stored at once and handed to the map window, which redraws. Made only while the
// side panel is allowed (never in this program); tests build it directly.
#pragma once

#include "app/container/IEinstellungenProgrammEingCtrl.h"
#include "app/container/TKarteRechtsRec.h"
#include "app/container/TProgControlRechtsCtrl.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class IKartenfenster;
class QCheckBox;
class QObject;
class QWidget;
class TKarteallInterface;
class Tmv4containerform2;
class TpzForm;
class TRechtsCtrlBasis;

using TKarteRechtsAktualisierenproc = std::function<void()>;

class TKarteControlRechtsCtrl
{
public:
    // kartenfenster is the map window's hook when the owner is the map window, else none.
    TKarteControlRechtsCtrl(TpzForm* RechtsOwner, bool InUnterEbene, TKarteallInterface* Karte,
        TKarteRechtsAktualisierenproc aktualisierenproc, IKartenfenster* kartenfenster = nullptr);
    ~TKarteControlRechtsCtrl();
    TKarteControlRechtsCtrl(const TKarteControlRechtsCtrl&) = delete;
    TKarteControlRechtsCtrl& operator=(const TKarteControlRechtsCtrl&) = delete;

    void EinstellungenRechts();
    void SpeichereRechts(bool onclose_oder_neuaufbau);
    void NachLogAendernVerzoegert();
    void ShowHinweisRechts(const QString& s);
    void ShowZusatzRechts(QWidget* c);
    void SetKarte(TKarteallInterface* Karte) { Karte_ = Karte; }
    // The map window's hook; none when the owner is not the map window.
    void SetKartenfenster(IKartenfenster* kartenfenster) { m_kartenfenster = kartenfenster; }

    // Change handler of every bound element.
    void RechtsAnpassen(QObject* Sender);
    // Reset links of the colour groups.
    void KarteFarbenPolZuruecksetzen(QObject* Sender);
    void KarteFarbenPhysZuruecksetzen(QObject* Sender);
    void KarteFarbenDLZuruecksetzen(QObject* Sender);
    void KarteFarbenNeutralZuruecksetzen(QObject* Sender);
    // Back handlers of the colour groups: bring the map window onto the group's map.
    void KartePolAnzeigen(QObject* Sender);
    void KartePhysAnzeigen(QObject* Sender);
    void KarteDLAnzeigen(QObject* Sender);
    void KarteNeutralAnzeigenWelt(QObject* Sender);
    void KarteNeutralAnzeigenDL(QObject* Sender);
    // Logbook choice.
    void LogAendernClick(QObject* Sender);
    void ExterneLogdateiWaehlen(QObject* Sender);
    void LogAuswahlSchliessen();
    void KarteDruckenClick(QObject* Sender);
    void KarteHilfeClick(QObject* Sender);

    // Whether colour group Nr (0 political, 1 physical, 2 Germany coloured, 3 world neutral,
    // 4 Germany neutral) belongs to the map now shown.
    bool FarbgruppeAktiv(int Nr) const;
    bool OrteSichtbar() const;
    bool GraylineSichtbar() const;
    bool ZonenSichtbar() const;
    bool LighthouseSichtbar() const;
    bool LocatorSichtbar() const;
    bool PrefixSichtbar() const;
    bool FlaggenSichtbar() const;
    bool FotosSichtbar() const;
    bool NavigationskarteSichtbar() const;
    void LadeNeutralFarben();
    void FuelleBaender();
    void FuelleModi();
    QString BaenderText();
    QString ModiText();
    QString WeitereEinstellungenText() const;

    // The file name a sibling logbook entry stands for: the text between its brackets, a
    // 4-character short name made "ZU60" + name + ".DAT". Empty when the text could leave the
    // logbook folder (a slash, a backslash or "..").
    static QString DKLogDatei(const QString& eintrag);

    // The owner's side panel; none when it has none.
    TRechtsCtrlBasis* Panel() const;
    bool IstKartenfenster() const { return m_kartenfenster != nullptr; }
    Tmv4containerform2* Statistikform() const;
    bool StatistikSichtbar() const;

    TpzForm* RechtsOwner = nullptr;
    TKarteRechtsRec RechtsRec;
    std::unique_ptr<IEinstellungenProgrammEingCtrl> KarteEinstellungenKartenFarbenCtrlRechts;
    bool InUnterEbene = false;
    TKarteRechtsAktualisierenproc KarteRechtsAktualisierenproc;
    std::unique_ptr<TProgControlRechtsCtrl> ProgControlRechtsCtrl;
    TKarteallInterface* Karte_ = nullptr;
    QString sc_orte, sc_prefix, sc_gradnetz, sc_loc, sc_cq, sc_itu, sc_lighthouse, sc_grayline, sc_flaggen,
        sc_fotos, sc_Navigationskarte, sc_dxccliste, sc_AnimPos, sc_prefixinteraktiv, sc_locatorfett,
        sc_KleineKreise, sc_ZoomSchalterAnzeigen, sc_DetailSchalterAnzeigen, sc_KoordinatenAnzeigen, sc_edge,
        sc_dlkarteauto;
    bool edge_geaendert = false;
    TKarteRechtsIDRec IDRec;

    // The sibling program's logbooks, each "name  (file)"; unset: the program's project list.
    std::function<QStringList()> dkLogs;
    // Opens the program's help at a context; unset: no help.
    std::function<void(int kontext)> hilfe;

private:
    void deklariereStatistik(TRechtsCtrlBasis& p);
    void deklariereFarbgruppen(TRechtsCtrlBasis& p);
    void deklariereNeutral(TRechtsCtrlBasis& p, bool welt);
    QStringList dkLogListe() const;
    // Visibility of the element bound to var, kept in its declaration too so that a page built
    // later shows it the same.
    void sichtbar(TRechtsCtrlBasis& p, const void* var, bool v);
    void caption(TRechtsCtrlBasis& p, int ID, const QString& s);
    void palettenZeile(
        TRechtsCtrlBasis& p, TFarbPalette& arbeit, const TFarbPalette& zeile, int labelID, int index);
    void alleRegel(TRechtsCtrlBasis& p, QObject* Sender, QString& var, int ID);
    void zeigeFarbgruppen(TRechtsCtrlBasis& p);
    void itemSichtbarkeit(TRechtsCtrlBasis& p);
    void zuruecksetzen(QObject* Sender, int art);
    void anzeigen(int ziel, bool dl);
    QCheckBox* schalter(const char* name) const;
    bool weltKarte() const;
    QString listText(bool baender);

    IKartenfenster* m_kartenfenster = nullptr;
};
