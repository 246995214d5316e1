// Runs the scan import dialog and hands its answers to the caller: the front and back files, the
// DXCC entry, title, remark, locator and whether only folder and file name are stored. Pasted
// pictures become a new temporary file each time and are always stored whole.
#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class TdbFoto;

enum enumScanEinlesenMode { eScanEinlesenCB, eScanEinlesenQSLverwNeu, eScanEinlesenQSLVerwAendern };

class TScanEinlesenCtrl
{
public:
    TScanEinlesenCtrl(QWidget* aowner, enumScanEinlesenMode Mode, const QStringList& DXCC_ts, TdbFoto* dbFoto,
        const QString& Call);

    bool Execute();
    // Tests: runs the scan import in place of its dialog (the seam fills the controller; false
    // is a cancelled dialog).
    static std::function<bool(TScanEinlesenCtrl&)>& DialogErsatz();
    // The index of the DXCC entry of the call sign that starts the title, or -1.
    int FindeDXCCvonTitel(const QString& aTitel) const;
    void FotosWandeln();
    // Writes the clipboard's picture (or the given one) as a new JPEG in the temporary folder;
    // empty when there is none.
    QString NeueEinfuegeDatei(const QImage& bild);
    bool IstEingefuegt(const QString& datei) const { return Eingefuegt.contains(datei); }

    QWidget* aowner;
    enumScanEinlesenMode Mode;
    QStringList DXCC_ts;
    TdbFoto* dbFoto;
    QStringList FileList1, Filelist2;
    QString DXCC, Titel, Bemerkung, Loc;
    bool IstVerzeichnis = false;
    // The change dialog's fields as it showed the stored card (none before a change dialog).
    struct Felder
    {
        QString DXCC, Titel, Bemerkung, Loc;
    };
    std::optional<Felder> Gezeigt;
    // The answers a change stores: a field left as the dialog showed it comes back empty, so the
    // card keeps its own value (the dialog shows a country for an empty title, a locator from
    // the call, the first DXCC for an unlisted one).
    Felder Geaendert() const;
    QSet<QString> Eingefuegt;
};
