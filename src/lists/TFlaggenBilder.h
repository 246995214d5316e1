// The flag pictures of the lists' cells from the small-flag table of the picture store, with a
// temporary image list of thumbnails per entity and DPI so that repainting a grid draws from
// memory and the table is read only for an entity not drawn before. The numbers made up for
// portable, mobile, aeronautical and maritime mobile calls have no country and no flag in the
// table: the program brings its own pictures for them.
#pragma once

#include "lists/IFlaggenBilder.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class TdbFoto;

class TFlaggenBilder : public IFlaggenBilder
{
public:
    TFlaggenBilder();
    ~TFlaggenBilder() override;

    int InImageListeTemp(const QString& adif, int dpi) override;
    int32_t AktADIF() override;
    bool FindeMitADIF(const QString& adif) override;
    void AddImageListTemp(int breite, int hoehe, bool schatten, double scale, int dpi) override;
    void ZeichneInCanvas(QPainter& canvas, const QRect& rect, bool schatten, bool imagethumb, int dpi,
        const QString& adif, int index) override;

    // The program's own picture for a made-up number (10000 portable or mobile, 10001
    // aeronautical mobile, 10002 maritime mobile); null for every other number.
    static QImage EigenesBild(const QString& adif);

private:
    struct Eintrag
    {
        QString adif;
        int dpi = 0;
        QImage bild;
    };
    static QImage eingepasst(const QImage& bild, int breite, int hoehe, bool schatten);

    std::unique_ptr<TdbFoto> store;
    std::vector<Eintrag> liste;
    // The made-up number found last when the table has no flag for it; 0 while the table's
    // current record is the one found.
    int32_t eigenerTreffer = 0;
};
