// A store's list of ready-made small pictures for grid cells: each flag (or picture) is decoded
// and scaled once per screen DPI, kept under its key, and drawn from the list afterwards; without
// an entry the store's current picture is drawn directly. A DPI change empties the list.
#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

class QPainter;
class TdbFoto;

class TFotoBildliste
{
public:
    explicit TFotoBildliste(TdbFoto& store);

    // The list position of a key (padded to 3 digits), or -1.
    int InImageListeTemp(const QString& adifbildnr, int dpi);
    // Composes the store's current picture into a new entry of awidth x aheight (scaled by skal
    // when above 1) and returns its position; -1 when the picture cannot be loaded.
    int AddImageListTemp(int awidth, int aheight, bool schatten, double skal, int dpi);
    // Draws into the painter at rect; true when a small flag was handled.
    bool ZeichneInCanvas(QPainter& p, const QRect& rect, bool schatten, bool imagethumb, int dpiimagelist,
        QString adifbildnr, int ImageListPos);

    const QList<QImage>& bilder() const { return m_bilder; }
    const QStringList& schluessel() const { return m_keys; }
    bool hatListe() const { return m_listeDa; }

private:
    void pruefeDpi(int dpi);
    QString schluesselVonAktuell();

    TdbFoto& m_store;
    QList<QImage> m_bilder;
    QStringList m_keys;
    bool m_listeDa = false;
    int m_dpi = -1;
};
