/*
 * Stands between the caller and the scan dialog: starting values go in through the constructor,
 * and the answers come back in the public fields once Execute returns true. Execute fills the
 * form, shows it and takes its values over after an accept, so a cancel leaves the answer fields
 * alone. While the dialog is open, the form calls back here to find the DXCC entry of a title and
 * to turn a pasted picture into a file.
 */
#include "photos/qsl/TScanEinlesenCtrl.h"

#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/QSLRegeln.h"
#include "photos/qsl/TQSLKarten.h"
#include "photos/qsl/TScanEinlesenForm.h"
#include "radio/TdbPrefix.h"

#include <QImage>
#include <QTemporaryFile>
#include <memory>

TScanEinlesenCtrl::TScanEinlesenCtrl(
    QWidget* owner, enumScanEinlesenMode mode, const QStringList& dxcc, TdbFoto* db, const QString& Call)
    : aowner(owner)
    , Mode(mode)
    , DXCC_ts(dxcc)
    , dbFoto(db)
    , Titel(Call)
{ }

std::function<bool(TScanEinlesenCtrl&)>& TScanEinlesenCtrl::DialogErsatz()
{
    static std::function<bool(TScanEinlesenCtrl&)> f;
    return f;
}

bool TScanEinlesenCtrl::Execute()
{
    if (DialogErsatz())
        return DialogErsatz()(*this);
    TScanEinlesenForm f(aowner, this);
    bool ok = false;
    // A std::exception from the form ends like a cancel, with false, since ok is set last.
    try {
        f.DatenInForm();
        if (f.ShowTransparentModal(nullptr) == QDialog::Accepted) {
            f.DatenAusForm();
            // Only a new card's choice is the user's; a change shows the stored card's way.
            if (Mode != eScanEinlesenQSLVerwAendern) {
                auto w = *ToSetups.getWeitere();
                w.setFotoKomplettEinlesen(!IstVerzeichnis);
                ToSetups.setWeitere(w);
            }
            // A new card needs a front file; a back file alone gives false. A change is accepted
            // without files, as its dialog has the file buttons disabled.
            ok = Mode == eScanEinlesenQSLVerwAendern || !FileList1.isEmpty();
        }
    } catch (const std::exception&) { }
    return ok;
}

TScanEinlesenCtrl::Felder TScanEinlesenCtrl::Geaendert() const
{
    Felder r { DXCC, Titel, Bemerkung, Loc };
    if (!Gezeigt)
        return r;
    const auto nurNeu = [](QString& wert, const QString& gezeigt) {
        if (wert == gezeigt)
            wert.clear();
    };
    nurNeu(r.DXCC, Gezeigt->DXCC);
    nurNeu(r.Titel, Gezeigt->Titel);
    nurNeu(r.Bemerkung, Gezeigt->Bemerkung);
    nurNeu(r.Loc, Gezeigt->Loc);
    return r;
}

// "DL1ABC Berlin" is looked up as DL1ABC; a first word over 7 characters, or a title starting with
// a space, gives -1 without a lookup. The ADIF number found is then compared as text with the
// bracketed part of the entries.
int TScanEinlesenCtrl::FindeDXCCvonTitel(const QString& aTitel) const
{
    if (DXCC_ts.isEmpty())
        return -1;
    const QString t = aTitel.left(255);
    const qsizetype b = t.indexOf(u' ');
    const QString wort = b < 0 ? t : t.left(b);
    if (wort.isEmpty() || wort.size() > 7)
        return -1;
    TdbPrefix p(ePrefix);
    if (p.FindePrefixHeute(wort, false) != 0)
        return -1;
    const QString adif = QString::number(p.ADIFNr());
    for (int i = 0; i < DXCC_ts.size(); ++i)
        if (QSLRegeln::TextInKlammern(DXCC_ts.at(i)) == adif)
            return i;
    return -1;
}

void TScanEinlesenCtrl::FotosWandeln()
{
    if (!BaseHooks::messages().pzJaNeinFrage(QStringLiteral("QSL-Fotos"),
            QStringLiteral("QSL-Foto-Datenbank prüfen?"),
            QStringLiteral(
                "Falls es Probleme mit der Darstellung der QSL-Karten gibt, könnte diese Funktion die "
                "Datenbank reparieren. Diese Funktion kann je nach Anzahl der Bilder einige Minuten dauern."),
            false))
        return;
    TdbFoto s(eQSLFotoWj);
    FotoFkt().WandleFotosFuerSQL(s, QStringLiteral("Aktualisiere Fotos Morvath"), true, false, true);
}

QString TScanEinlesenCtrl::NeueEinfuegeDatei(const QImage& bild)
{
    if (bild.isNull())
        return {};
    // Each paste gets a file of its own: a later paste must not change a picture chosen before.
    QTemporaryFile f(ToSetups.getDirs()->DirTemp() + QStringLiteral("scan-XXXXXX.jpg"));
    // The caller gets just the name, so the file must outlive f; with auto-removal it would be
    // deleted on return.
    f.setAutoRemove(false);
    if (!f.open())
        return {};
    const QString name = f.fileName();
    f.close();
    if (!bild.save(name, "JPG")) {
        QFile::remove(name);
        return {};
    }
    // Remembered so that btnEndeDk3Click exempts this file from its extension check.
    Eingefuegt.insert(name);
    return name;
}
