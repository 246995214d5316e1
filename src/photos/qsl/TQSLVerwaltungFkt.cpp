#include "photos/qsl/TQSLVerwaltungFkt.h"

#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/QSLRegeln.h"
#include "radio/TdbPrefix.h"

#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <memory>

TQSLVerwaltungFkt& QSLVerwaltungFkt()
{
    static TQSLVerwaltungFkt f;
    return f;
}

bool TQSLVerwaltungFkt::FindeBild(TdbFoto& store, enumFoto FotoTyp, const QString& FotoVerzeichnis,
    int32_t BildNr, const QString& Dateiname)
{
    if (FotoTyp == eQSLGruppedb)
        return store.FindeMitNr(FotoVerzeichnis, QString::number(BildNr), Dateiname);
    return store.FindeMitNr(BildNr, -1);
}

QString TQSLVerwaltungFkt::GetTextDaten(enumFoto FotoTyp, const QString& FotoVerzeichnis, int32_t BildNr,
    const QString& Dateiname, bool alle, TdbFoto* store, TdbPrefix* prefix)
{
    std::unique_ptr<TdbFoto> eigen;
    if (!store) {
        eigen = std::make_unique<TdbFoto>(FotoTyp, FotoTyp == eQSLGruppedb ? QString() : FotoVerzeichnis);
        store = eigen.get();
    }
    if (!FindeBild(*store, FotoTyp, FotoVerzeichnis, BildNr, Dateiname))
        return {};
    QString s = store->getTitel(false) + QStringLiteral(" [") + QString::number(store->getBildNr()) + u']';
    if (!alle)
        return s;
    std::unique_ptr<TdbPrefix> eigenPrefix;
    if (!prefix) {
        eigenPrefix = std::make_unique<TdbPrefix>(ePrefix);
        prefix = eigenPrefix.get();
    }
    QString dxcc, land;
    const int32_t adif = store->getADIF();
    if (adif > 0 && prefix->FindeADIF(adif)) {
        dxcc = prefix->DXCC().trimmed();
        land = prefix->Country().trimmed();
    }
    return s + u';' + dxcc + u';' + land + u';' + store->getBemerkungAutor(false);
}

void TQSLVerwaltungFkt::DatenAufCanvas(QPainter& p, const QPixmap& bild, const QString& caption,
    const QRect& bRect, const QRect& tRect, bool selected, int abstand, const QStaticText* gesetzt)
{
    QRect box = bRect;
    if (selected)
        p.fillRect(bRect, QColor(0xC0, 0xC0, 0xC0));
    const QSize g = QSLRegeln::DatenAufCanvasGroesse(bild.size(), bRect, abstand);
    if (!bild.isNull() && g.isValid()) {
        if (g == bild.size()) {
            // The raster engine hands a blend of more than 95 lines to its thread pool; for one
            // thumbnail that hand-over costs more than the blend, so it goes in strips.
            constexpr int Streifen = 64;
            for (int y = 0; y < g.height(); y += Streifen) {
                const int h = std::min(Streifen, g.height() - y);
                p.drawPixmap(QPoint(bRect.left(), bRect.top() + y), bild, QRect(0, y, g.width(), h));
            }
        } else {
            p.drawPixmap(QRect(bRect.topLeft(), g), bild);
        }
    }
    box.adjust(1, 1, -3, -3);
    if (selected) {
        p.save();
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.restore();
    }
    if (tRect.width() > 0 && !caption.isEmpty()) {
        if (selected) {
            const QRect t = p.fontMetrics().boundingRect(tRect, Qt::AlignLeft | Qt::AlignTop, caption);
            p.fillRect(t, QColor(0xFF, 0, 0));
        }
        if (gesetzt) {
            // Clipped to its box as the plain drawing is.
            const bool breit
                = gesetzt->size().width() > tRect.width() || gesetzt->size().height() > tRect.height();
            if (breit) {
                p.save();
                p.setClipRect(tRect, Qt::IntersectClip);
            }
            p.drawStaticText(tRect.topLeft(), *gesetzt);
            if (breit)
                p.restore();
        } else {
            p.drawText(tRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
        }
    }
}

bool TQSLVerwaltungFkt::ZeigeFotosGruppe(TdbFoto& dbGruppe, int32_t BildNr, const QStringList* ListeNr)
{
    if (!dbGruppe.FindeMitNr(BildNr, -1))
        return false;
    return FotoFkt().ShowDBFoto(dbGruppe, 1, ListeNr, QStringLiteral("BiboG"));
}
