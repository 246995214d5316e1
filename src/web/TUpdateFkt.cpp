#include "web/TUpdateFkt.h"

#include "base/BaseHooks.h"
#include "base/EConvertError.h"
#include "base/GlobaleHelfer.h"
#include "base/TErsetztBericht.h"
#include "base/TProgrammFkt.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"
#include "platform/FileLookup.h"
#include "radio/TPrefixIndex.h"
#include "radio/TPrefixLocator.h"
#include "radio/TdbPrefix.h"
#include "refdata/TCallLocSchreiber.h"
#include "refdata/TdbCall.h"
#include "refdata/TdbIOTA.h"
#include "web/TInetSS.h"
#include "web/TUpdateAdressen.h"
#include "web/TUpdateEntpacker.h"
#include "web/TUpdatePaketPruefer.h"
#include "web/TUpdateVersion.h"
#include "web/TWebSS.h"
#include "web/WebHooks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>

TUpdateFkt UpdateFkt;

namespace {

QString mitSchraegstrich(QString s)
{
    if (!s.isEmpty() && !s.endsWith(u'/'))
        s += u'/';
    return s;
}

QString url(const QUrl& u)
{
    return u.isEmpty() ? QString() : u.toString(QUrl::FullyEncoded);
}

// The four fields of an information line: the first two up to their ";", the third up to the
// next ";" when there is one, the fourth all that follows (further ";" included).
std::array<QString, 4> zerlegeInfoZeile(const QString& zeile)
{
    std::array<QString, 4> f;
    const qsizetype a = zeile.indexOf(u';');
    if (a < 0)
        return f; // no key at all: matches no item
    f[0] = zeile.left(a);
    const qsizetype b = zeile.indexOf(u';', a + 1);
    if (b < 0) {
        f[1] = zeile.mid(a + 1);
        return f;
    }
    f[1] = zeile.mid(a + 1, b - a - 1);
    const QString rest = zeile.mid(b + 1);
    const qsizetype c = rest.indexOf(u';');
    if (c < 0)
        f[2] = rest;
    else {
        f[2] = rest.left(c);
        f[3] = rest.mid(c + 1);
    }
    return f;
}

// A size field: empty or holding "," counts as 0, anything else must be a whole number.
std::optional<int32_t> groesse(const QString& s)
{
    try {
        return ToStrings.StrToInt(s);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Moves a file onto ziel in one step, replacing what is there (never a folder).
bool ersetze(const QString& quelle, const QString& ziel)
{
    std::error_code ec;
    std::filesystem::rename(
        QFile::encodeName(quelle).toStdString(), QFile::encodeName(ziel).toStdString(), ec);
    if (!ec)
        return true;
    // Across file systems: copy beside the target first, then swap it in.
    const QString tmp = ziel + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(quelle, tmp))
        return false;
    std::filesystem::rename(QFile::encodeName(tmp).toStdString(), QFile::encodeName(ziel).toStdString(), ec);
    if (ec) {
        QFile::remove(tmp);
        return false;
    }
    QFile::remove(quelle);
    return true;
}

// Copies a file to ziel through a temporary name, so ziel is either the old or the whole new file.
bool kopiereSicher(const QString& quelle, const QString& ziel, QFileDevice::Permissions rechte = {})
{
    const QString tmp = ziel + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(quelle, tmp))
        return false;
    if (rechte)
        QFile::setPermissions(tmp, rechte);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tmp).toStdString(), QFile::encodeName(ziel).toStdString(), ec);
    if (ec) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

QStringList dateienIn(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}

} // namespace

TUpdateFkt::TUpdateFkt()
    : m_schluessel(TUpdatePaketPruefer::EingebauterSchluessel())
{
    ProgrammOrdnerBeschreibbar
        = [] { return QFileInfo(QCoreApplication::applicationDirPath()).isWritable(); };
}

TUpdateFkt::~TUpdateFkt() = default;

// ---- the controller ---------------------------------------------------------------------------

bool TUpdateFkt::StartUpdate(QWidget* aowner, bool schnellschalter)
{
    const auto& fabrik = WebHooks::hooks().updateCtrl;
    if (m_ctrl || !fabrik)
        return false;
    m_ctrl = fabrik(aowner, schnellschalter);
    if (!m_ctrl)
        return false;
    if (!m_ctrl->Execute()) {
        m_ctrl.reset();
        return false;
    }
    return true;
}

bool TUpdateFkt::EntferneWennVohanden()
{
    if (!m_ctrl)
        return false;
    m_ctrl->SetAktiv(false);
    ProgrammFkt.SchliesseRechtsCtrl();
    m_ctrl.reset();
    return true;
}

QWidget* TUpdateFkt::GetPanel()
{
    return m_ctrl ? m_ctrl->GetPanel() : nullptr;
}

void TUpdateFkt::ResizePanelButtons()
{
    if (m_ctrl)
        m_ctrl->ResizePanelButtons();
}

bool TUpdateFkt::BehandleKey(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    return m_ctrl && m_ctrl->BehandleKey(Sender, Key, Shift);
}

void TUpdateFkt::SetAktiv(bool b)
{
    if (m_ctrl)
        m_ctrl->SetAktiv(b);
}

bool TUpdateFkt::GetAktiv() const
{
    return m_ctrl && m_ctrl->GetAktiv();
}

void TUpdateFkt::AktualisiereRechts()
{
    if (m_ctrl)
        m_ctrl->AktualisiereRechts();
}

void TUpdateFkt::afterdpichange()
{
    if (m_ctrl)
        m_ctrl->afterdpichange();
}

bool TUpdateFkt::DoFormInitRechtsCtrlHaupttab()
{
    if (!m_ctrl)
        return false;
    m_ctrl->DoFormInitRechtsCtrl();
    return m_ctrl->GetAktiv();
}

bool TUpdateFkt::DoFormSpeichereRechtsCtrlHaupttab(bool onclose_oder_neuaufbau)
{
    if (!m_ctrl)
        return false;
    m_ctrl->DoFormSpeichereRechtsCtrl(onclose_oder_neuaufbau);
    return m_ctrl->GetAktiv();
}

// ---- names and folders ------------------------------------------------------------------------

QString TUpdateFkt::UpdateDateiname() const
{
    return sprachumschaltung ? QStringLiteral("mv6proupd2-64e") : QStringLiteral("mv6proupd2-64");
}

QString TUpdateFkt::Kurzinfoname() const
{
    return sprachumschaltung ? QStringLiteral("mvneuinfoe") : QStringLiteral("mvneuinfo");
}

QString TUpdateFkt::BetaDateiname()
{
    return QStringLiteral("mv6proupdbeta-64");
}

QString TUpdateFkt::Ordner(const QString& einstellung, const QString& datenDir)
{
    const QString e = QDir::fromNativeSeparators(einstellung);
    if (e.startsWith(u'/'))
        return mitSchraegstrich(e);
    // Without a data folder of its own the program's data folder serves: nothing of the update
    // may land relative to whatever folder the program was started from.
    const QString basis = datenDir.isEmpty() ? ToSetups.DirDaten() : datenDir;
    return mitSchraegstrich(mitSchraegstrich(QDir::fromNativeSeparators(basis)) + e);
}

QString TUpdateFkt::UpdateOrdner(const QString& datenDir) const
{
    return Ordner(ToSetups.getDirs()->DirUpdate(), datenDir);
}

QString TUpdateFkt::TempOrdner(const QString& datenDir) const
{
    return Ordner(ToSetups.getDirs()->DirTemp(), datenDir);
}

QString TUpdateFkt::DatenOrdner(const QString& datenDir) const
{
    return Ordner(ToSetups.getDirs()->DirDaten(), datenDir);
}

QString TUpdateFkt::HilfeOrdner(const QString& datenDir) const
{
    return DatenOrdner(datenDir) + QStringLiteral("Hilfe/");
}

void TUpdateFkt::BelegeUpdateRec(TUpdateCtrlRec& R, const QString& datenDir) const
{
    R = TUpdateCtrlRec {};
    const ToSetupWeitereUpd& w = ToSetups.getWeitere()->Upd();
    const QString U = UpdateOrdner(datenDir);
    const QString call = ToSetups.GetGlobCall().trimmed();
    const QString stempel = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"));

    TUpdateRec& p = R.U[UPrefix];
    p.Infoname = QStringLiteral("DK6PREFIX-");
    p.Localname = QStringLiteral("dk6prefix-.zip");
    p.Webname = url(TUpdateAdressen::Download(p.Localname));
    p.Zielordner = U;
    p.letztesDatum = std::max(0, w.UpdLetztPrefix());

    TUpdateRec& u = R.U[UProgramm];
    u.Infoname = UpdateDateiname();
    u.KurzInfoname = Kurzinfoname();
    u.Localname = UpdateDateiname() + QStringLiteral(".zip");
    u.Webname = url(TUpdateAdressen::ProgrammPaket(u.Localname, call));
    u.Zielordner = U + stempel + u'/';
    u.letztesDatum = std::max(0, w.UpdLetztUpd_());

    TUpdateRec& b = R.U[UBeta];
    b.Infoname = BetaDateiname();
    b.Localname = BetaDateiname() + QStringLiteral(".zip");
    b.Webname = url(TUpdateAdressen::ProgrammPaket(b.Localname, call));
    b.Zielordner = U + stempel + QStringLiteral("b/");
    b.letztesDatum = std::max(0, w.UpdLetztUpdBeta());

    TUpdateRec& h = R.U[UHilfe];
    h.Infoname = QStringLiteral("PROGHILFEMV6");
    h.Localname = QStringLiteral("proghilfemv6.zip");
    h.Webname = url(TUpdateAdressen::Hilfe(h.Localname));
    h.Zielordner = HilfeOrdner(datenDir);
    h.letztesDatum = std::max(0, w.UpdLetztHilfe());

    TUpdateRec& c = R.U[UCall];
    c.Infoname = QStringLiteral("DK6CALLUPD");
    c.letztesDatum = std::max(0, w.UpdLetztCall());

    TUpdateRec& i = R.U[UIOTA];
    i.Infoname = QStringLiteral("DK6IOTAUPD-");
    i.Localname = QStringLiteral("dk6iotaupd-.zip");
    i.Webname = url(TUpdateAdressen::Download(i.Localname));
    i.Zielname = QStringLiteral("dk6iotaupd");
    i.Zielordner = U;
    i.letztesDatum = std::max(0, w.UpdLetztIOTA());
}

// ---- the information file ---------------------------------------------------------------------

QStringList TUpdateFkt::LeseTextZeilen(const QString& datei, bool* gelesen)
{
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly)) {
        if (gelesen)
            *gelesen = false;
        return {};
    }
    const QByteArray roh = f.readAll();
    if (gelesen)
        *gelesen = f.error() == QFileDevice::NoError;
    QString text;
    // A byte-order mark decides the encoding; without one the text is Windows-1252.
    if (auto enc = QStringConverter::encodingForData(roh)) {
        QStringDecoder dec(*enc);
        text = dec.decode(roh);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else
        text = Cp1252::toUnicode(roh);
    QStringList zeilen = text.split(u'\n');
    for (QString& z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

namespace {

// One line's verdict on one item. Returns false (and changes nothing) when the size is no number.
bool pruefeInfoZeile(
    TUpdateRec& r, const std::array<QString, 4>& f, bool versionItem, bool hilfeItem, bool ignoriereDatum)
{
    const std::optional<int32_t> size = groesse(f[2]);
    if (!size)
        return false;
    r.size = *size;
    r.aktuellesDatum = versionItem ? QStringLiteral("Rel. ") + f[3] : ToDates.DatumConvert(f[1]);
    bool neu;
    if (versionItem)
        neu = TUpdateVersion::IstNeuer(f[3]);
    else
        neu = r.letztesDatum <= 0 || r.letztesDatum < ToDates.DateStringToDate(f[1], DatePictureYYYY)
            || (ignoriereDatum && !hilfeItem);
    if (neu) {
        r.checked = true;
        r.Status = QStringLiteral("laden");
    }
    r.enabled = true;
    if (r.size <= 0) {
        r.size = std::max(0, r.size);
        r.checked = false;
        r.enabled = false;
        r.Status.clear();
    }
    return true;
}

} // namespace

void TUpdateFkt::LeseInfo(TUpdateCtrlRec& R, const QStringList& zeilen,
    const std::function<QStringList()>& anzahlHolen, QStringList& fehler) const
{
    struct Art
    {
        int item;
        bool version;
        bool hilfe;
    };
    static constexpr Art arten[] = { { UProgramm, true, false }, { UBeta, true, false },
        { UIOTA, false, false }, { UPrefix, false, false }, { UHilfe, false, true } };
    auto schlecht = [&](int nr, const QString& zeile) {
        fehler << Uebersetze(QStringLiteral("Zeile %1 der Updateinfo ist fehlerhaft und wird übergangen: %2"))
                      .arg(nr)
                      .arg(zeile.left(80));
    };
    // The count is asked of the server once per run, however many lines name the item: each
    // asking is a request of its own, and a damaged file may name it on every line.
    std::optional<QStringList> anzahlAntwort;
    int nr = 0;
    for (const QString& zeile : zeilen) {
        ++nr;
        const auto f = zerlegeInfoZeile(zeile);
        for (const Art& a : arten) {
            TUpdateRec& r = R.U[size_t(a.item)];
            if (!f[0].isEmpty() && r.Infoname.toUpper() == f[0]) {
                if (!pruefeInfoZeile(r, f, a.version, a.hilfe, LetztesDatumIgnorieren))
                    schlecht(nr, zeile);
            }
            if (!f[0].isEmpty() && !r.KurzInfoname.isEmpty() && r.KurzInfoname.toUpper() == f[0])
                r.KurzInfo = f[2];
        }
        TUpdateRec& c = R.U[UCall];
        if (!f[0].isEmpty() && f[0] == c.Infoname) {
            c.anz = 0;
            std::array<QString, 4> cf = f;
            if (!anzahlAntwort)
                anzahlAntwort = anzahlHolen ? anzahlHolen() : QStringList();
            for (const QString& a : std::as_const(*anzahlAntwort)) {
                if (a.isEmpty() || a.contains(u'<'))
                    continue;
                const QStringList teile = a.split(u';');
                bool ok = false;
                const int anz = teile.value(0).trimmed().toInt(&ok);
                if (!ok || anz < 0)
                    continue;
                c.anz = anz;
                // Tenths of the count, rounded half to even: 5 -> 0 (then 1), 15 -> 2, 25 -> 2.
                int g = int(std::nearbyint(double(anz) / 10.0));
                if (g == 0 && anz > 0)
                    g = 1;
                cf[2] = QString::number(g);
                const QDate d = QDate::fromString(teile.value(1).left(10), QStringLiteral("yyyy-MM-dd"));
                cf[1] = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
            }
            if (!pruefeInfoZeile(c, cf, false, false, LetztesDatumIgnorieren))
                schlecht(nr, zeile);
            if (ToSetups.getWeitere()->Upd().KeineCalldaten())
                c.checked = false;
        }
    }
}

bool TUpdateFkt::InfoLaden(
    TUpdateCtrlRec& R, const QString& DatenDir, QLabel* lanzbyte, QProgressBar* Fortschritt)
{
    if (lanzbyte)
        lanzbyte->clear();
    const QString U = UpdateOrdner(DatenDir);
    QDir().mkpath(U);
    const QString datei = U + UpdateInfoDateiname();
    // An old copy must never stand in for an answer that did not come.
    QFile::remove(datei);
    const QString adresse = url(TUpdateAdressen::UpdateInfo());
    if (adresse.isEmpty()) {
        BaseHooks::messages().pzFehler(InfoFehlerText(adresse, KeineAdresseText()));
        return false;
    }
    if (!WebSS.ReadFile(adresse, datei, true, {}, 0, lanzbyte, Fortschritt, 0, {}, true, kHoechstInfo)) {
        BaseHooks::messages().pzFehler(InfoFehlerText(adresse, TInetSS::LetzterFehler()));
        return false;
    }
    bool gelesen = false;
    const QStringList zeilen = LeseTextZeilen(datei, &gelesen);
    if (!gelesen || zeilen.isEmpty()) {
        BaseHooks::messages().pzFehler(InfoFehlerText(adresse,
            gelesen ? Uebersetze(QStringLiteral("Der Server lieferte eine leere Datei."))
                    : Uebersetze(QStringLiteral("Die geladene Datei ließ sich nicht lesen."))));
        return false;
    }
    const auto anzahlHolen = [&]() -> QStringList {
        const QString antwort = U + QStringLiteral("dk6calll.txt");
        QFile::remove(antwort);
        const QString datum
            = LetztesDatumIgnorieren ? QString() : ToSetups.getWeitere()->Upd().UpdLetztCallAendDatum();
        const QString a = url(TUpdateAdressen::CallAnzahl(datum));
        if (a.isEmpty()
            || !WebSS.ReadFile(a, antwort, true, {}, 0, lanzbyte, Fortschritt, 10000, {}, true, kHoechstInfo))
            return {};
        return LeseTextZeilen(antwort);
    };
    QStringList fehler;
    LeseInfo(R, zeilen, anzahlHolen, fehler);
    if (!fehler.isEmpty())
        BaseHooks::messages().pzFehler(fehler.join(QStringLiteral("\r\n")));
    return true;
}

// ---- the download run -------------------------------------------------------------------------

void TUpdateFkt::LadeDateien(TUpdateCtrlRec& R, const QString& DatenDir,
    const PFortschrittUpdateForm& OnUpdateFortschritt, QLabel* lAnzByte, QProgressBar* progress,
    TUpdateLauf& lauf)
{
    lauf = TUpdateLauf {};
    bool abbruch = false;
    const PFortschrittUpdateForm melde = [&](enumUpdateFormFortschritt mode, const QString& s, bool& a) {
        if (OnUpdateFortschritt)
            OnUpdateFortschritt(mode, s, a);
        if (a)
            lauf.abgebrochen = true;
    };
    const QString U = UpdateOrdner(DatenDir);
    const QString T = TempOrdner(DatenDir);
    const QString daten = DatenOrdner(DatenDir);
    QDir().mkpath(U);
    QDir().mkpath(T);
    auto gewaehlt = [&](int i) { return R.U[size_t(i)].checked && R.U[size_t(i)].size > 0; };

    for (int i : { int(UProgramm), int(UBeta) })
        if (gewaehlt(i))
            LadeProgrammUpdate(
                R.U[size_t(i)], U, T, daten, R.exeneugroesse, melde, abbruch, lAnzByte, progress, lauf);

    if (gewaehlt(UCall) && !ToSetups.getWeitere()->Upd().KeineCalldaten()) {
        bool importFehler = false;
        if (!LadeCalldaten(R, U, melde, abbruch, lAnzByte, progress, lauf, importFehler) && importFehler)
            return; // an import that failed ends the run
    }

    struct Liste
    {
        int item;
        bool (*import)(const QString&, QString&, TErsetztBericht*);
        QString datei; // the list whose replaced characters the report names
        QString hinweis; // for the report when the import succeeded
    };
    for (const Liste& l : { Liste { UIOTA, &TUpdateFkt::ImportIOTA, QStringLiteral("dk6iotaupd.csv"), {} },
             Liste { UPrefix, &TUpdateFkt::ImportPrefixe, QStringLiteral("dk6prefix.csv"),
                 SonderpraefixHinweis() } }) {
        if (!gewaehlt(l.item))
            continue;
        TUpdateRec& r = R.U[size_t(l.item)];
        QString staging;
        if (!LadeUndEntpacke(r, U, T, melde, abbruch, lAnzByte, progress, lauf, staging))
            continue;
        melde(eUpdateFUpdateStart, r.Localname, abbruch);
        QString fehler;
        TErsetztBericht ersetzt;
        const bool ok = l.import(staging, fehler, &ersetzt);
        if (ok) {
            // The lists stay in the update folder for reference; the tables hold what counts.
            for (const QString& n : dateienIn(staging))
                ersetze(staging + n, U + n);
            r.letztesDatum = ToDates.Today();
            if (const QString h = ErsetztHinweis(l.datei, ersetzt); !h.isEmpty())
                lauf.hinweise << h;
            if (!l.hinweis.isEmpty())
                lauf.hinweise << l.hinweis;
            melde(eUpdateFUpdateEnde, r.Localname, abbruch);
        }
        QDir(staging).removeRecursively();
        if (!ok) {
            lauf.fehler << fehler;
            return; // an import that failed ends the run
        }
    }

    if (gewaehlt(UHilfe)) {
        TUpdateRec& r = R.U[UHilfe];
        QString staging;
        if (LadeUndEntpacke(r, U, T, melde, abbruch, lAnzByte, progress, lauf, staging)) {
            const QString ziel = mitSchraegstrich(r.Zielordner);
            bool ok = QDir().mkpath(ziel);
            QDirIterator it(staging, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
            while (ok && it.hasNext()) {
                const QString q = it.next();
                const QString rel = QDir(staging).relativeFilePath(q);
                ok = QDir().mkpath(QFileInfo(ziel + rel).absolutePath()) && ersetze(q, ziel + rel);
            }
            QDir(staging).removeRecursively();
            if (ok) {
                r.letztesDatum = ToDates.Today();
                melde(eUpdateFUpdateEnde, r.Localname, abbruch);
            } else
                lauf.fehler << Uebersetze(
                    QStringLiteral("Die Hilfedateien konnten nicht nach %1 geschrieben werden."))
                                   .arg(ziel);
        }
    }
}

QString TUpdateFkt::LadeFehlerText(const QString& name, const QString& grund)
{
    const QString text = Uebersetze(QStringLiteral("Die Datei konnte nicht geladen werden."))
        + QStringLiteral(" (") + name + u')';
    return grund.isEmpty() ? text : text + QStringLiteral("\r\n") + grund;
}

QString TUpdateFkt::InfoFehlerText(const QString& adresse, const QString& grund)
{
    // "updinfomv6-.txt" is the file's whole name, yet read alone it looks cut: the address it
    // was asked at follows, and the box never ends without a reason.
    QString weiter;
    if (!adresse.isEmpty())
        weiter = Uebersetze(QStringLiteral("Adresse: ")) + adresse + QStringLiteral("\r\n");
    weiter += grund.isEmpty() ? Uebersetze(QStringLiteral("Der Grund ist nicht bekannt.")) : grund;
    return LadeFehlerText(UpdateInfoDateiname(), weiter);
}

QString TUpdateFkt::KeineAdresseText()
{
    return Uebersetze(QStringLiteral("Für den Update-Server ist keine sichere Adresse (https) eingestellt."));
}

qint64 TUpdateFkt::PaketGrenze(int32_t angebotenKB)
{
    if (angebotenKB <= 0)
        return kHoechstPaket;
    // The offered size is rounded to whole kByte (of 1000 or 1024 bytes): an eighth and 64 KiB
    // of room cover that, never a body that simply goes on.
    const qint64 angeboten = qint64(angebotenKB) * 1024;
    return std::min(kHoechstPaket, angeboten + angeboten / 8 + 64 * 1024);
}

bool TUpdateFkt::LadeUpdateDatei(TUpdateRec& r, const QString& U, const QString& T, qint64 minimum,
    const QString& signaturAdresse, const PFortschrittUpdateForm& melde, bool& abbruch, QLabel* lAnzByte,
    QProgressBar* progress, TUpdateLauf& lauf)
{
    if (abbruch) {
        melde(eUpdateFLadeAbbruch, r.Localname, abbruch);
        return false;
    }
    const QString paket = U + r.Localname;
    const QString sig = TUpdatePaketPruefer::SignaturName(paket);
    // The previous package is kept in the temporary folder; its signature has no use any more.
    if (QFile::exists(paket))
        ersetze(paket, T + r.Localname.section(u'.', 0, 0) + QStringLiteral(".zalt"));
    QFile::remove(paket);
    QFile::remove(sig);
    melde(eUpdateFLadeStart, r.Localname, abbruch);
    const QString fehlt = LadeFehlerText(r.Localname, {});
    bool ok = !r.Webname.isEmpty()
        && WebSS.ReadFile(
            r.Webname, paket, true, {}, 0, lAnzByte, progress, r.size * 1024, {}, true, PaketGrenze(r.size));
    if (ok && !signaturAdresse.isEmpty())
        ok = WebSS.ReadFile(
            signaturAdresse, sig, true, {}, 0, lAnzByte, progress, 1, {}, true, kHoechstSignatur);
    if (!ok) {
        melde(eUpdateFLadeNichtOK, r.Localname, abbruch);
        lauf.fehler << LadeFehlerText(
            r.Localname, r.Webname.isEmpty() ? KeineAdresseText() : TInetSS::LetzterFehler());
        return false;
    }
    melde(eUpdateFLadeEnde, r.Localname, abbruch);
    if (QFileInfo(paket).size() < minimum) {
        melde(eUpdateFLadeNichtOK, r.Localname, abbruch);
        lauf.fehler << fehlt + QStringLiteral("\r\n")
                + Uebersetze(QStringLiteral("Nehmen Sie mit der Hotline Kontakt auf."));
        return false;
    }
    return true;
}

bool TUpdateFkt::Entpacke(const TUpdateRec& r, const QString& U, const QString& staging, bool mitSignatur,
    const PFortschrittUpdateForm& melde, bool& abbruch, TUpdateLauf& lauf)
{
    if (abbruch)
        return false;
    melde(eUPdateFExpandStart, r.Localname, abbruch);
    const QString paket = U + r.Localname;
    const TUpdateEntpacker::Ergebnis e = mitSignatur
        ? TUpdateEntpacker::PruefeUndEntpacke(paket, staging, m_schluessel)
        : TUpdateEntpacker::Entpacke(paket, staging);
    lauf.FNewCount += int(e.dateien.size());
    if (!e.ok) {
        melde(eUpdateFExpandNichtOK, r.Localname, abbruch);
        lauf.fehler << e.fehler;
        return false;
    }
    melde(eUpdateFExpandEnde, r.Localname, abbruch);
    return true;
}

bool TUpdateFkt::LadeUndEntpacke(TUpdateRec& r, const QString& U, const QString& T,
    const PFortschrittUpdateForm& melde, bool& abbruch, QLabel* lAnzByte, QProgressBar* progress,
    TUpdateLauf& lauf, QString& staging)
{
    if (!LadeUpdateDatei(r, U, T, 0, {}, melde, abbruch, lAnzByte, progress, lauf))
        return false;
    // A fresh staging folder of our own beside the packages.
    staging = U + QStringLiteral(".entpackt-") + r.Localname.section(u'.', 0, 0) + u'/';
    QDir(staging).removeRecursively();
    if (!Entpacke(r, U, staging, false, melde, abbruch, lauf)) {
        QDir(staging).removeRecursively();
        return false;
    }
    return true;
}

bool TUpdateFkt::LadeProgrammUpdate(TUpdateRec& r, const QString& U, const QString& T, const QString& daten,
    int32_t& exeneugroesse, const PFortschrittUpdateForm& melde, bool& abbruch, QLabel* lAnzByte,
    QProgressBar* progress, TUpdateLauf& lauf)
{
    melde(eUpdateFUpdateStart, r.Localname, abbruch);
    const QString sigAdresse = url(TUpdateAdressen::ProgrammPaket(
        r.Localname + QStringLiteral(".sig"), ToSetups.GetGlobCall().trimmed()));
    if (!LadeUpdateDatei(r, U, T, 3000, sigAdresse, melde, abbruch, lAnzByte, progress, lauf))
        return false;
    const QString staging = mitSchraegstrich(r.Zielordner);
    QDir(staging).removeRecursively();
    if (!Entpacke(r, U, staging, true, melde, abbruch, lauf)) {
        QDir(staging).removeRecursively();
        return false;
    }

    // The new program and its signature are checked with the same verifier the support centre
    // uses before anything of the package is installed.
    const QString neu = staging + StagingName();
    const QString neuSig = TUpdatePaketPruefer::SignaturName(neu);
    bool mitProgramm = QFileInfo(neu).isFile();
    if (mitProgramm) {
        const auto p = TUpdatePaketPruefer::PruefeDatei(neu, neuSig, m_schluessel);
        if (p != TUpdatePaketPruefer::Ergebnis::OK) {
            lauf.fehler << TUpdatePaketPruefer::Meldung(p, neu);
            QDir(staging).removeRecursively();
            return false;
        }
    }

    bool ok = true;
    auto verschiebe = [&](const QString& teil, const QString& ziel) {
        const QString quelle = staging + teil;
        if (!QFileInfo(quelle).isDir())
            return;
        if (!QDir().mkpath(ziel)) {
            ok = false;
            lauf.fehler << Uebersetze(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")).arg(ziel);
            return;
        }
        for (const QString& n : dateienIn(quelle)) {
            // The program is staged only through the checked pair below.
            if (n.startsWith(StagingName(), Qt::CaseInsensitive))
                continue;
            if (!ersetze(quelle + n, ziel + n)) {
                ok = false;
                lauf.fehler << Uebersetze(QStringLiteral("Die Datei konnte nicht erneuert werden."))
                        + QStringLiteral("\r\n") + ziel + n;
            }
        }
    };
    verschiebe(QStringLiteral("Update/"), U);
    verschiebe(QStringLiteral("Daten/"), daten);

    bool bereitgestellt = false;
    if (mitProgramm && ok) {
        if (!ProgrammOrdnerBeschreibbar || !ProgrammOrdnerBeschreibbar()) {
            // The support centre could not swap the program in either: the system's packages do.
            BaseHooks::messages().pzHinweis(QStringLiteral("Update"), QStringLiteral("Programmupdate"),
                Uebersetze(QStringLiteral(
                    "Das Programmverzeichnis ist schreibgeschützt; die neue Programmversion kann "
                    "hier nicht eingesetzt werden. Bitte aktualisieren Sie Morvath über die "
                    "Paketverwaltung Ihres Systems. Die Daten wurden aktualisiert.")),
                false);
        } else {
            // Signature first, program last: the pair is complete only when the program arrives.
            const QString zielNeu = U + StagingName();
            const QString zielSig = TUpdatePaketPruefer::SignaturName(zielNeu);
            const auto rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                | QFileDevice::ExeOther;
            if (kopiereSicher(neuSig, zielSig) && kopiereSicher(neu, zielNeu, rechte)) {
                bereitgestellt = true;
                exeneugroesse = int32_t(std::min<qint64>(QFileInfo(zielNeu).size(), INT32_MAX));
            } else {
                QFile::remove(zielSig);
                lauf.UpdateFehler = true;
                lauf.UpdateFehlerDir = staging;
                lauf.UpdateZielDir = U;
                lauf.fehler << Uebersetze(
                    QStringLiteral("Die neue Programmversion konnte nicht in %1 bereitgestellt "
                                   "werden. Das bisherige Programm bleibt unverändert."))
                                   .arg(U);
            }
        }
    }
    const QStringList uebrig = dateienIn(staging);
    for (const QString& n : uebrig)
        if (!n.startsWith(StagingName(), Qt::CaseInsensitive))
            ProgrammFkt.SQLMonitor(QStringLiteral("Update: nicht installiert: ") + n);
    if (!lauf.UpdateFehler)
        QDir(staging).removeRecursively();
    if (!ok || lauf.UpdateFehler)
        return false;
    // A program that could not be put in place is not installed: it keeps its old date.
    if (mitProgramm && !bereitgestellt)
        return true;
    r.letztesDatum = ToDates.Today();
    if (bereitgestellt)
        lauf.autostart = true;
    melde(eUpdateFUpdateEnde, r.Localname, abbruch);
    return true;
}

bool TUpdateFkt::LadeCalldaten(TUpdateCtrlRec& R, const QString& U, const PFortschrittUpdateForm& melde,
    bool& abbruch, QLabel* lAnzByte, QProgressBar* progress, TUpdateLauf& lauf, bool& importFehler)
{
    TUpdateRec& r = R.U[UCall];
    if (abbruch) {
        melde(eUpdateFLadeAbbruch, r.Localname, abbruch);
        return false;
    }
    melde(eUpdateFLadeStart, r.Localname, abbruch);
    const QString datei = U + QStringLiteral("dk6callupd.csv");
    // The old list goes first: an answer that does not come must not import it again.
    QFile::remove(datei);
    const QString datum
        = LetztesDatumIgnorieren ? QString() : ToSetups.getWeitere()->Upd().UpdLetztCallAendDatum();
    const QString adresse = url(TUpdateAdressen::CallDaten(datum));
    const bool geladen = !QFile::exists(datei) && !adresse.isEmpty()
        && WebSS.ReadFile(adresse, datei, true, {}, 0, lAnzByte, progress, 10000, {}, true);
    if (!geladen) {
        melde(eUpdateFLadeNichtOK, r.Localname, abbruch);
        const QString fehlt
            = Uebersetze(QStringLiteral("Die Call-Hintergrunddaten konnten nicht geladen werden."));
        const QString grund = adresse.isEmpty() ? KeineAdresseText()
            : QFile::exists(datei)              ? QString()
                                                : TInetSS::LetzterFehler();
        lauf.fehler << (grund.isEmpty() ? fehlt : fehlt + QStringLiteral("\r\n") + grund);
        return false;
    }
    melde(eUpdateFLadeEnde, r.Localname, abbruch);
    if (progress) {
        progress->setRange(0, std::max(0, r.anz));
        progress->setValue(0);
    }
    melde(eUpdateFUpdateStart, r.Localname, abbruch);
    QString fehler;
    QString neuestes;
    TErsetztBericht ersetzt;
    if (!ImportCalldaten(U, lAnzByte, progress, r.anz, neuestes, fehler, &ersetzt)) {
        lauf.fehler << fehler;
        importFehler = true;
        return false;
    }
    if (const QString h = ErsetztHinweis(QStringLiteral("dk6callupd.csv"), ersetzt); !h.isEmpty())
        lauf.hinweise << h;
    R.lCallaendDatum_s = neuestes;
    melde(eUpdateFUpdateEnde, r.Localname, abbruch);
    r.letztesDatum = ToDates.Today();
    return true;
}

// ---- list imports -----------------------------------------------------------------------------

namespace {

struct FeldFehler
{
    int feld;
};

// One ";"-separated line split once; fields are counted from 1, trimmed, quotes removed.
class CsvZeile
{
public:
    explicit CsvZeile(const QString& zeile)
        : m_zeile(zeile)
    { }
    QString operator[](int feld) const { return ToStrings.FindeWertCSV(feld, m_zeile, true); }
    int32_t ganz(int feld) const
    {
        try {
            return ToStrings.StrToInt((*this)[feld]);
        } catch (const EConvertError&) {
            throw FeldFehler { feld };
        }
    }
    float dezimal(int feld) const
    {
        QString s = (*this)[feld];
        if (s.isEmpty())
            return 0;
        s.replace(u',', u'.');
        bool ok = false;
        const float v = s.toFloat(&ok);
        if (!ok)
            throw FeldFehler { feld };
        return v;
    }
    uint8_t zeichen(int feld) const
    {
        const QString s = (*this)[feld];
        return s.isEmpty() ? 0 : Cp1252::fromUnicode(s.at(0));
    }
    // Whether the code page holds every character of these fields (the ones a record stores as
    // text; a number that is not one fails the line anyway).
    bool speicherbar(std::initializer_list<int> felder) const
    {
        for (int f : felder)
            if (!Cp1252::representable((*this)[f]))
                return false;
        return true;
    }

private:
    const QString& m_zeile;
};

QString zeilenFehler(const QString& datei, int zeile, int feld)
{
    return Uebersetze(
        QStringLiteral("Die Datei %1 ist fehlerhaft (Zeile %2, Feld %3). Die Präfixtabellen bleiben "
                       "unverändert."))
        .arg(datei)
        .arg(zeile)
        .arg(feld);
}

// Refills one table from records in one transaction; an error rolls it back whole.
template <class Db, class Rec, class Setze>
bool fuelleNeu(Db& db, const std::vector<Rec>& saetze, Setze&& setze, const QString& name, QString& fehler)
{
    auto scheitert = [&]() {
        db.AbbruchCache();
        fehler = Uebersetze(
            QStringLiteral("Die Tabelle %1 konnte nicht neu gefüllt werden; sie bleibt unverändert."))
                     .arg(name);
        return false;
    };
    if (!db.StartCache(true))
        return scheitert();
    if (!db.LeereTabelle(false))
        return scheitert();
    for (const Rec& r : saetze) {
        db.Clear();
        setze(db, r);
        if (!db.Add())
            return scheitert();
    }
    if (!db.EndCache(true))
        return scheitert();
    return true;
}

} // namespace

bool TUpdateFkt::ImportPrefixe(const QString& U, QString& fehler, TErsetztBericht* ersetzt)
{
    const QString datei = FileLookup::findCaseInsensitive(U, QStringLiteral("dk6prefix.csv"));
    if (datei.isEmpty())
        return true;
    const QString dateiS = FileLookup::findCaseInsensitive(U, QStringLiteral("dk6prefixs.csv"));
    if (dateiS.isEmpty()) {
        fehler = Uebersetze(
            QStringLiteral("Die Datei dk6prefixs.csv fehlt. Die Präfixtabellen bleiben unverändert."));
        return false;
    }
    bool gelesen = false, gelesenS = false;
    const QStringList zeilen = LeseTextZeilen(datei, &gelesen);
    const QStringList zeilenS = LeseTextZeilen(dateiS, &gelesenS);
    if (!gelesen || !gelesenS) {
        fehler = Uebersetze(
            QStringLiteral("Die Präfixdateien konnten nicht gelesen werden. Die Präfixtabellen bleiben "
                           "unverändert."));
        return false;
    }

    // Both files are read whole before either table is touched.
    std::vector<TPrefix> prefixe;
    std::vector<TPrefix> spezial;
    int nr = 0;
    try {
        for (const QString& z : zeilen) {
            ++nr;
            const CsvZeile f(z);
            if (f[1].isEmpty())
                continue;
            TPrefix p;
            p.setPrefix(f[1]);
            p.setDXCC(f[2]);
            p.setMenue(f[3]);
            p.setWAZ(f[4]);
            p.setITU(f[5]);
            p.setContinent(f[6]);
            p.setCountry(f[7]);
            p.setQSLBureau(f[8]);
            p.setLOC(f[9]);
            p.setU8<78>(uint8_t(f.ganz(10)));
            p.setU8<79>(uint8_t(f.ganz(11)));
            p.setSeit(f.ganz(12));
            p.setBis(f.ganz(13));
            p.setDXCC2bis(f.ganz(14));
            p.setgLaenge(f.dezimal(15));
            p.setDXCC2(f[16]);
            p.setBreite(f.dezimal(17));
            p.setVonChar(f.zeichen(18));
            p.setADIFNr(int16_t(f.ganz(19)));
            p.setwiePref(f[20]);
            p.setInoff(f[21] == u"+");
            p.setI16<118>(int16_t(f.ganz(22)));
            p.setBemerk(f[23]);
            p.setDXCC3bis(f.ganz(24));
            p.setDXCC3(f[25]);
            p.setWAE(f[26]);
            p.setSel(f.zeichen(27));
            p.setIstPref(f.zeichen(28));
            // A record with a position but no locator is placed by its position.
            if (p.LOC().trimmed().isEmpty() && !f[15].trimmed().isEmpty() && !f[17].trimmed().isEmpty())
                p.setLOC(TPrefixLocator::von(p));
            if (ersetzt && !f.speicherbar({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 18, 20, 23, 25, 26, 27, 28 }))
                ersetzt->melde(nr, z);
            prefixe.push_back(p);
        }
    } catch (const FeldFehler& e) {
        fehler = zeilenFehler(QFileInfo(datei).fileName(), nr, e.feld);
        return false;
    }
    nr = 0;
    for (const QString& z : zeilenS) {
        ++nr;
        const CsvZeile f(z);
        if (f[1].isEmpty())
            continue;
        TPrefix p;
        p.setPrefix(f[1]);
        p.setDXCC(f[2]);
        p.setWAZ(f[3]);
        p.setITU(f[4]);
        p.setContinent(f[5]);
        p.setCountry(f[6]);
        p.setLOC(f[7]);
        p.setIstPref(f.zeichen(9));
        p.setBemerk(f[10]);
        p.setWAE(f[11]);
        spezial.push_back(p);
    }

    auto setze = [](TdbPrefix& db, const TPrefix& p) { db.SetRecPrefix(p); };
    TdbPrefix db(ePrefix, eTreiberSQLite);
    if (!db.getDB()) {
        fehler = Uebersetze(QStringLiteral("Die Präfixtabelle ist nicht geöffnet."));
        return false;
    }
    // The special prefixes are checked like the prefixes, but this program has no table for them
    // and no look-up reads them: the file stays in the update folder, and the run's report says
    // so (SonderpraefixHinweis) instead of counting them as installed.
    const bool gefuellt = fuelleNeu(db, prefixe, setze, QStringLiteral("WJPREFIX"), fehler);
    // Refilled or rolled back: the resolution reads the table anew either way.
    TPrefixIndex::Verwerfen();
    return gefuellt;
}

QString TUpdateFkt::ErsetztHinweis(const QString& datei, const TErsetztBericht& ersetzt)
{
    if (ersetzt.anzahl() == 0)
        return {};
    const QStringList zeilen = ersetzt.zeilen();
    for (const QString& z : zeilen)
        ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFkt %1 %2").arg(datei, z));
    return datei + QStringLiteral(": ") + ersetzt.satz() + u'\n' + zeilen.join(u'\n');
}

QString TUpdateFkt::SonderpraefixHinweis()
{
    return Uebersetze(QStringLiteral(
        "Die Sonderpräfixliste (dk6prefixs.csv) wurde geprüft und im Updateordner abgelegt; dieses "
        "Programm wertet Sonderpräfixe nicht aus."));
}

bool TUpdateFkt::ImportIOTA(const QString& U, QString& fehler, TErsetztBericht* ersetzt)
{
    const QString datei = FileLookup::findCaseInsensitive(U, QStringLiteral("dk6iotaupd.csv"));
    if (datei.isEmpty())
        return true;
    bool gelesen = false;
    const QStringList zeilen = LeseTextZeilen(datei, &gelesen);
    const QString unveraendert = Uebersetze(QStringLiteral(
        "Die IOTA-Liste konnte nicht übernommen werden; die IOTA-Tabelle bleibt unverändert."));
    if (!gelesen) {
        fehler = unveraendert;
        return false;
    }
    TdbIOTA db(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    if (!db.getDB() || !db.StartCache(true)) {
        fehler = unveraendert;
        return false;
    }
    int zeileNr = 0;
    for (const QString& z : zeilen) {
        ++zeileNr;
        const CsvZeile f(z);
        const QString nr = f[1];
        const QString name = f[2];
        if (nr.isEmpty() || name.isEmpty())
            continue;
        if (ersetzt && !f.speicherbar({ 1, 2 }))
            ersetzt->melde(zeileNr, z);
        bool ok;
        if (db.FindeNr(nr)) {
            db.SetNr(nr);
            db.SetName(name);
            ok = db.Change(eDBChangeStd);
        } else {
            db.Clear();
            db.SetNr(nr);
            db.SetName(name);
            ok = db.Add();
        }
        if (!ok) {
            db.AbbruchCache();
            fehler = unveraendert;
            return false;
        }
    }
    if (!db.EndCache(true)) {
        db.AbbruchCache();
        fehler = unveraendert;
        return false;
    }
    return true;
}

bool TUpdateFkt::ImportCalldaten(const QString& U, QLabel* lFortschritt, QProgressBar* Fortschritt,
    int anzahl, QString& lCallaendDatum_s, QString& fehler, TErsetztBericht* ersetzt)
{
    const QString datei = FileLookup::findCaseInsensitive(U, QStringLiteral("dk6callupd.csv"));
    if (datei.isEmpty())
        return true;
    bool gelesen = false;
    const QStringList zeilen = LeseTextZeilen(datei, &gelesen);
    const QString unveraendert = Uebersetze(QStringLiteral(
        "Die Call-Hintergrunddaten konnten nicht übernommen werden; die Tabelle bleibt unverändert."));
    if (!gelesen) {
        fehler = unveraendert;
        return false;
    }
    TdbCall db(eCallLoc, eTreiberSQLite, eDBFlushNein);
    // The rows go in through two statements prepared once: an update by the call's key, an
    // insert where there was nothing to update.
    TCallLocSchreiber schreiber(db);
    if (!db.getDB() || !schreiber.bereit() || !db.StartCache(true)) {
        fehler = unveraendert;
        return false;
    }
    // The run's transaction keeps every other writer out: into an empty table new calls go
    // straight in.
    if (QString dbFehler; !schreiber.merkeLeereTabelle(&dbFehler)) {
        db.AbbruchCache();
        ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFkt.ImportCalldaten: ") + dbFehler);
        fehler = unveraendert;
        return false;
    }
    QString neuestes;
    if (Fortschritt)
        Fortschritt->setValue(0);
    auto zeige = [&](int n) {
        if (Fortschritt)
            Fortschritt->setValue(n);
        if (lFortschritt)
            lFortschritt->setText(QString::number(n) + QStringLiteral(" von ") + QString::number(anzahl));
        QCoreApplication::processEvents();
    };
    if (lFortschritt)
        lFortschritt->setText(QStringLiteral("Initialisiere Datenbank ..."));
    QCoreApplication::processEvents();

    // The closing lines of the printed list, compared with the start of the line (their blanks
    // count).
    static const QStringList fuss = { QStringLiteral("Der  Vorstand "), QStringLiteral("Diese  Liste  "),
        QStringLiteral("Nachdruck  ode"), QStringLiteral("Offizielle  Mi"), QStringLiteral("Stand") };
    int gezaehlt = 0;
    int zeileNr = 0;
    for (const QString& z : zeilen) {
        ++zeileNr;
        const CsvZeile f(z);
        const QString feld1 = f[1];
        if (feld1.isEmpty() || feld1.contains(u'<')
            || std::any_of(fuss.begin(), fuss.end(), [&](const QString& t) { return z.startsWith(t); }))
            continue;
        ++gezaehlt;
        // The stored form of a call: capitals, no blanks. Looked up in that form too, so "dl1 abc"
        // finds the record of DL1ABC instead of adding a second one.
        QString call = feld1.toUpper();
        call.remove(u' ');
        const QString loc = f[4];
        if (!call.isEmpty() && loc.size() == 6) {
            // The record keeps digits, capitals and a few signs (TCallLoc): an umlaut goes as
            // "?" as surely as a character outside the code page. A call cut at six characters
            // is no replacement.
            if (ersetzt) {
                const QString c = TCallLocSchreiber::Gespeichert(call);
                const QString l = TCallLocSchreiber::Gespeichert(loc);
                auto ganz
                    = [](const QString& s) { return ToStrings.PadCut(ToStrings.AnsiUpperCase(s), 6, true); };
                if (c != ganz(call) || l != ganz(loc))
                    ersetzt->melde(zeileNr, feld1 + u';' + loc, c.trimmed() + u';' + l);
            }
            QString dbFehler;
            if (!schreiber.Setze(call, loc, &dbFehler)) {
                db.AbbruchCache();
                ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFkt.ImportCalldaten: ") + dbFehler);
                fehler = unveraendert;
                return false;
            }
            const QString datum = f[16];
            if (datum > neuestes)
                neuestes = datum;
        }
        if (gezaehlt % 100 == 0)
            zeige(gezaehlt);
    }
    if (Fortschritt)
        Fortschritt->setValue(gezaehlt);
    if (lFortschritt) {
        const int n = gezaehlt < anzahl ? anzahl : gezaehlt;
        lFortschritt->setText(QString::number(n) + QStringLiteral(" von ") + QString::number(anzahl));
    }
    if (!db.EndCache(true)) {
        db.AbbruchCache();
        fehler = unveraendert;
        return false;
    }
    lCallaendDatum_s = neuestes;
    return true;
}
