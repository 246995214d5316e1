#include "app/TEinstellungenProgrammEingCtrl.h"

#include "app/TEinstellungenProgrammEingForm.h"
#include "app/Tmv4containerform.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/BaseHooks.h"
#include "base/TFileBaseSS.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "base/ToVerzeichnisse.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "map/TKarteallInterface.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"
#include "platform/FileLookup.h"
#include "radio/ToLocator.h"
#include "stats/TPrintSS.h"
#include "stats/tools/TToolsFkt.h"

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

namespace {

// Taken once at start-up: the folder the next start looks in for the hotline marker, whatever
// the current folder is by the time the options are changed.
const QString kStartOrdner = QDir::currentPath();

template <size_t N>
void lesePaletten(const ToSetupKarten& k, enumKartenFarben art, std::array<TFarbPalette, N>& ziel)
{
    for (size_t p = 0; p < N; ++p)
        if (const TFarbPalette* q = k.Palette(art, int(p) + 1))
            ziel[p] = *q;
}

template <size_t N>
void schreibePaletten(ToSetupKarten& k, enumKartenFarben art, const std::array<TFarbPalette, N>& quelle)
{
    for (size_t p = 0; p < N; ++p)
        k.setPalette(art, int(p) + 1, quelle[p]);
}

} // namespace

void TEinstellungenProgrammEingCtrl::InitDatenRec(TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) const
{
    if (was < 1 || was > 3)
        return;
    const ToSetupKarten& k = *ToSetups.getKarten();
    if (was & 1) {
        auto& f = R.Farben;
        f = {};
        lesePaletten(k, eKartenFarbenPol, f.FarbenPol_tca);
        lesePaletten(k, eKartenFarbenPhys, f.FarbenPhys_tca);
        lesePaletten(k, eKartenFarbenDL, f.FarbenDL_tca);
        f.HintergrundGlobus_color_gc
            = k.FarbeHintergrundGlobusDa() == 1 ? k.FarbeHintergrundGlobus_gc() : 0x726F6F;
        f.palettendl_i = k.FarbenIndexDLBunt() - 1;
        f.palettenpol_i = k.FarbenIndexPolBunt() - 1;
        f.palettenphys_i = k.FarbenIndexPhysBunt() - 1;
        f.StatBestaetigtPanel_gc = ToSetups.FarbeStatBestaetigt_gc();
        f.StatGearbeitetPanel_gc = ToSetups.FarbeStatEmpfang_gc();
        f.elocnurumranden_checked = k.LocNurUmranden();
        f.ePrefixinteraktiv_checked = k.PrefixInteraktiv();
        f.cNavigationskarte_checked = k.Navigationskarte();
        f.checkFlaggenlist_checked = ToSetups.getAnimation()->Flaggenlist();
    }
    if (was & 2) {
        auto& p = R.Prog;
        p = {};
        const ToSetupExtern& e = *ToSetups.getExtern();
        if (const auto* cb = e.Callbook().EinCB(0))
            p.lcallbook_caption = cb->Pfad();
        if (!e.Programme().DraskelPfadProg().isEmpty())
            p.ldraskel_caption = e.Programme().DraskelPfadProg();
        p.eEigLoc_text = ToSetups.getEigDaten()->EigLoc();
        const QString pfad
            = FileLookup::findCaseInsensitive(ToSetups.DirDaten(), QStringLiteral("wjweb.txt"));
        QFile datei(pfad);
        if (!pfad.isEmpty() && DateiPruefung::Oeffne(datei, QIODevice::ReadOnly)) {
            QStringList zeilen = Cp1252::utf8OderAnsi(datei.readAll()).split(u'\n');
            QString* ziele[] = { &p.eweb_text[0], &p.eweb_text[1], &p.eweb_text[2], &p.eweb_text[3],
                &p.eqrzcom_user_text, &p.eqrzcom_pw_text };
            for (qsizetype i = 0; i < zeilen.size() && i < 6; ++i) {
                QString z = zeilen.at(i);
                if (z.endsWith(u'\r'))
                    z.chop(1);
                *ziele[i] = z;
            }
        } else {
            // Without the file the links the map would use anyway: closing the dialog must not
            // replace them with empty lines.
            p.eweb_text = TMV4ContainerFkt::StandardVorlagen();
        }
        const ToSetupExternWeb& w = e.Web();
        p.cwebauto_checked = { !w.nwebauto1(), !w.nwebauto2(), !w.nwebauto3(), !w.nwebauto4() };
        p.chttps_b = w.https_alle();
    }
}

void TEinstellungenProgrammEingCtrl::SpeichereDatenRec(
    const TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) const
{
    if (was < 1 || was > 3)
        return;
    if (was & 1) {
        const auto& f = R.Farben;
        ToSetupKarten k = *ToSetups.getKarten();
        schreibePaletten(k, eKartenFarbenPol, f.FarbenPol_tca);
        schreibePaletten(k, eKartenFarbenPhys, f.FarbenPhys_tca);
        schreibePaletten(k, eKartenFarbenDL, f.FarbenDL_tca);
        ToSetups.setFarbeStatBestaetigt_gc(f.StatBestaetigtPanel_gc);
        ToSetups.setFarbeStatEmpfang_gc(f.StatGearbeitetPanel_gc);
        k.setFarbenIndexPolBunt(f.palettenpol_i + 1);
        k.setFarbenIndexPhysBunt(f.palettenphys_i + 1);
        k.setFarbenIndexDLBunt(f.palettendl_i + 1);
        k.setLocNurUmranden(f.elocnurumranden_checked);
        k.setPrefixInteraktiv(f.ePrefixinteraktiv_checked);
        k.setNavigationskarte(f.cNavigationskarte_checked);
        ToSetupAnimation a = *ToSetups.getAnimation();
        a.setFlaggenlist(f.checkFlaggenlist_checked);
        ToSetups.setKarten(k);
        ToSetups.setAnimation(a);
    }
    if (was & 2) {
        const auto& p = R.Prog;
        ToSetupEigDaten eig = *ToSetups.getEigDaten();
        // Only a locator is stored: the form refuses anything else at OK, and what a colour
        // change or the side panel stores on the way keeps the locator before.
        if (ToLocator.IstLocator(p.eEigLoc_text))
            eig.setEigLoc(p.eEigLoc_text.toUpper());
        SchreibeWebDatei(p.eweb_text, p.eqrzcom_user_text, p.eqrzcom_pw_text);
        ToSetupExtern e = *ToSetups.getExtern();
        ToSetupExternWeb& w = e.Web();
        w.setnwebauto1(!p.cwebauto_checked[0]);
        w.setnwebauto2(!p.cwebauto_checked[1]);
        w.setnwebauto3(!p.cwebauto_checked[2]);
        w.setnwebauto4(!p.cwebauto_checked[3]);
        w.sethttps_alle(p.chttps_b);
        ToSetups.setEigDaten(eig);
        ToSetups.setExtern(e);
        ToLocator.SetLaengeBreiteSetup(eig.EigLoc());
    }
}

void TEinstellungenProgrammEingCtrl::ResetPol(int palindex) const
{
    ToSetups.ResetAllgKartenPalettePol(palindex + 1);
    ToSetupKarten k = *ToSetups.getKarten();
    k.setFarbenIndexPolBunt(palindex + 1);
    ToSetups.setKarten(k);
}

void TEinstellungenProgrammEingCtrl::ResetPhys(int palindex) const
{
    ToSetups.ResetAllgKartenPalettePhys(palindex + 1);
    ToSetupKarten k = *ToSetups.getKarten();
    k.setFarbenIndexPhysBunt(palindex + 1);
    k.setFarbeHintergrundGlobusDa(0);
    ToSetups.setKarten(k);
}

void TEinstellungenProgrammEingCtrl::ResetDL(int palindex) const
{
    ToSetups.ResetAllgKartenPaletteDL(palindex + 1);
    ToSetupKarten k = *ToSetups.getKarten();
    k.setFarbenIndexDLBunt(palindex + 1);
    ToSetups.setKarten(k);
}

void TEinstellungenProgrammEingCtrl::SetHGGlobus(TColor c) const
{
    ToSetupKarten k = *ToSetups.getKarten();
    k.setFarbeHintergrundGlobusDa(1);
    k.setFarbeHintergrundGlobus_gc(c);
    ToSetups.setKarten(k);
}

bool TEinstellungenProgrammEingCtrl::SlotFuerTag(int tag, enumKartenFarben& art, int& slot)
{
    if (tag >= 1 && tag <= 16) {
        art = eKartenFarbenPol;
        slot = tag;
    } else if (tag >= 101 && tag <= 120) {
        art = eKartenFarbenPhys;
        slot = tag - 100;
    } else if (tag >= 201 && tag <= 217) {
        art = eKartenFarbenDL;
        slot = tag - 200;
    } else {
        return false;
    }
    return true;
}

namespace {

QString dateiName(const QString& pfad)
{
    // Chosen paths may come with either separator.
    const qsizetype i = std::max(pfad.lastIndexOf(u'\\'), pfad.lastIndexOf(u'/'));
    return pfad.mid(i + 1).toUpper();
}

} // namespace

bool TEinstellungenProgrammEingCtrl::IstCallbookProgramm(const QString& pfad)
{
    return dateiName(pfad) == u"CALLBOOK.EXE";
}

bool TEinstellungenProgrammEingCtrl::IstDraskelProgramm(const QString& pfad)
{
    const QString n = dateiName(pfad);
    return n == u"DRASKEL4.EXE" || n == u"DRASKEL5.EXE" || n == u"DRASKEL6.EXE" || n == u"DRASKEL.EXE";
}

QString TEinstellungenProgrammEingCtrl::WebDateiPfad()
{
    const QString vorhanden
        = FileLookup::findCaseInsensitive(ToSetups.DirDaten(), QStringLiteral("wjweb.txt"));
    return vorhanden.isEmpty() ? QDir(ToSetups.DirDaten()).filePath(QStringLiteral("wjweb.txt")) : vorhanden;
}

bool TEinstellungenProgrammEingCtrl::SchreibeWebDatei(
    const std::array<QString, 4>& web, const QString& user, const QString& pw)
{
    QSaveFile f(WebDateiPfad());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The password must never be readable by others, not even for a moment.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray text;
    for (const QString& z : { web[0], web[1], web[2], web[3], user, pw })
        text += Cp1252::fromUnicode(z) + "\r\n";
    f.write(text);
    if (!f.commit())
        return false;
    return QFile::setPermissions(WebDateiPfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString TEinstellungenProgrammEingCtrl::HotlineMarkerPfad()
{
    return QDir(kStartOrdner).absoluteFilePath(QStringLiteral("mvprotokoll.dat"));
}

bool TEinstellungenProgrammEingCtrl::SetzeHotlineMarker(bool an)
{
    const QString pfad = HotlineMarkerPfad();
    if (!an)
        return !QFileInfo::exists(pfad) || QFile::remove(pfad);
    QFile f(pfad);
    return DateiPruefung::Oeffne(f, QIODevice::WriteOnly);
}

// ---- the dialog ----

TEinstellungenProgrammEingCtrl::TDialoge& TEinstellungenProgrammEingCtrl::dialoge()
{
    static TDialoge d;
    return d;
}

bool TEinstellungenProgrammEingCtrl::Execute()
{
    bool ok = false;
    {
        TEinstellungenProgrammEingForm form(aowner, this);
        Form = &form;
        TEinstellungenProgrammEingAlleCtrlRec R;
        InitDatenRec(R, 3);
        const TEinstellungenProgrammEingAlleCtrlRec R0 = R;
        form.DatenInForm(R);
        try {
            const int ergebnis = dialoge().anzeigen ? dialoge().anzeigen(form) : form.ShowTransparentModal();
            ok = ergebnis == QDialog::Accepted;
            if (ok) {
                form.DatenAusForm(R);
                SpeichereDatenRec(R, 3);
                // A new own locator moves the own mark and the centre of the globe and the
                // azimuthal map before the map is redrawn.
                if (kartenfenster && kartenfenster->Karte_
                    && R.Prog.eEigLoc_text.toUpper() != R0.Prog.eEigLoc_text.toUpper())
                    kartenfenster->Karte_->SetStandortLoc(ToSetups.GetEigLoc(), 0, 0);
            } else {
                SpeichereDatenRec(R0, 3);
            }
        } catch (const std::exception&) {
            // The form is freed and the map redrawn all the same.
        }
        Form = nullptr;
    }
    anwendungfarben();
    return ok;
}

void TEinstellungenProgrammEingCtrl::anwendungfarben() const
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TEinstellungenProgrammEingCtrl.anwendungfarben in"));
    if (kartenfenster)
        kartenfenster->zeichneallewj();
    ProgrammFkt.SQLMonitor(QStringLiteral("TEinstellungenProgrammEingCtrl.anwendungfarben out"));
}

TColor TEinstellungenProgrammEingCtrl::GetHGColor() const
{
    return ToSetups.getLayout()->HGColorEingFenster_gc();
}

void TEinstellungenProgrammEingCtrl::Kalkloc()
{
    const QString loc = dialoge().kalkloc ? dialoge().kalkloc() : ToolsFkt.ZeigeKalkloc();
    skalkloc = loc;
    // Closing the calculator without a locator leaves the one shown.
    if (Form && !loc.isEmpty())
        Form->eEigLoc->setText(loc.toUpper());
}

namespace {

QString waehleProgramm(QWidget* owner, const QString& frage)
{
    if (const auto& d = TEinstellungenProgrammEingCtrl::dialoge().programmDatei)
        return d(frage);
    (void)owner;
    QString dir, name;
    return FileBaseSS.HoleDateinameDlg(frage, QString(),
        QStringLiteral("Programmdateien") + QStringLiteral(" (*.exe)|*.exe"), QString(), dir, name);
}

// The folder of a chosen program file, without its last separator.
QString ordnerVon(const QString& pfad)
{
    const qsizetype i = std::max(pfad.lastIndexOf(u'\\'), pfad.lastIndexOf(u'/'));
    return i < 0 ? QString() : pfad.left(i);
}

} // namespace

void TEinstellungenProgrammEingCtrl::GetCallbook()
{
    if (const auto* cb = ToSetups.getExtern()->Callbook().EinCB(0))
        CBPfad = cb->Pfad();
    const QString pfad
        = waehleProgramm(aowner, QStringLiteral("Wo befindet sich die Callbook - Anwendung ?"));
    if (pfad.isEmpty())
        return;
    if (!IstCallbookProgramm(pfad)) {
        BaseHooks::messages().pzFehler(QStringLiteral("Es muß sich um die Datei Callbook.exe handeln"));
        return;
    }
    ToSetupExtern e = *ToSetups.getExtern();
    if (auto* cb = e.Callbook().EinCB(0))
        cb->setPfad(ordnerVon(pfad));
    ToSetups.setExtern(e);
    CBPfad = pfad;
    if (Form)
        Form->SetCallbook(pfad);
}

void TEinstellungenProgrammEingCtrl::GetDraskel()
{
    DKPfad = ToSetups.getExtern()->Programme().DraskelPfadProg();
    const QString pfad = waehleProgramm(aowner, QStringLiteral("Wo befindet sich die Draskel - Anwendung ?"));
    if (pfad.isEmpty())
        return;
    if (!IstDraskelProgramm(pfad)) {
        BaseHooks::messages().pzFehler(QStringLiteral("Draskel-Anwendung nicht gefunden!"));
        return;
    }
    const QString ordner = ordnerVon(pfad);
    {
        ToSetupExtern e = *ToSetups.getExtern();
        e.Programme().setDraskelPfadProg(ordner);
        e.Programme().setDraskelPfadDaten(QString());
        ToSetups.setExtern(e);
    }
    const QString daten = Verzeichnisse.GetDraskelPfadDaten(ordner, QString());
    // The sibling's own folder list names where its settings and logbooks lie.
    QString liste = FileLookup::findCaseInsensitive(daten, Verzeichnisse.DatDKVerzeichnisseNameE);
    if (liste.isEmpty())
        liste = FileLookup::findCaseInsensitive(daten, Verzeichnisse.DatDKVerzeichnisseNameD);
    QFile f(liste);
    if (!daten.isEmpty() && !liste.isEmpty() && DateiPruefung::Oeffne(f, QIODevice::ReadOnly)) {
        ToSetupDirs d = *ToSetups.getDirs();
        QString einstellungen = QStringLiteral("Einstellungen/");
        QString logbuch = QStringLiteral("Logbuch/");
        for (QString z : Cp1252::utf8OderAnsi(f.readAll()).split(u'\n')) {
            if (z.endsWith(u'\r'))
                z.chop(1);
            for (const char* k : { "DirEinstellungen:", "DirSettings:" })
                if (z.startsWith(QLatin1String(k)))
                    einstellungen = z.mid(qsizetype(qstrlen(k)));
            for (const char* k : { "DirLogbuch:", "DirLogbook:" })
                if (z.startsWith(QLatin1String(k)))
                    logbuch = z.mid(qsizetype(qstrlen(k)));
        }
        const QString basis = daten.endsWith(u'/') ? daten : daten + u'/';
        if (!TFileBaseSS::IstRootDir(einstellungen))
            einstellungen.prepend(basis);
        if (!TFileBaseSS::IstRootDir(logbuch))
            logbuch.prepend(basis);
        d.setDirEinstellungen(einstellungen);
        d.setDirLogbuch(logbuch);
        ToSetups.setDirs(d);
        // A settings folder of the sibling program holds its own logbooks: the label project's
        // logbook file read from elsewhere no longer applies.
        if (FileLookup::existsCaseInsensitive(einstellungen, QStringLiteral("dksetup.dat"))
            || FileLookup::existsCaseInsensitive(einstellungen, QStringLiteral("usereinstellungen.db")))
            if (TdbProject* label = ToProjecte().getAktLabel())
                if (TLLogbuch* ll = label->getLLP()) {
                    TLLogbuch neu = *ll;
                    neu.setImportDatei(QString());
                    label->setLL(neu);
                }
    }
    DKPfad = ordner;
    if (Form)
        Form->SetDK(ordner);
}

void TEinstellungenProgrammEingCtrl::DruckeKarte()
{
    const bool ok = dialoge().druck ? dialoge().druck() : PrintSS().DoPrintDialog();
    if (ok && kartenfenster)
        kartenfenster->druckeallewj();
}

bool TEinstellungenProgrammEingCtrl::GetColor(TColor& c)
{
    if (dialoge().farbe)
        return dialoge().farbe(c);
    QWidget* bezug = Form ? static_cast<QWidget*>(Form) : aowner;
    const QColor neu = QColorDialog::getColor(TColors::toQColor(c), bezug);
    if (!neu.isValid())
        return false;
    c = TColors::fromQColor(neu);
    return true;
}
