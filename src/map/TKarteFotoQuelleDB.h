// A picture store of the photo library as the map walks it: DXCC photos, own and sibling QSL
// scans and folder pictures, each with the list item that names it behind a thumbnail.
#pragma once

#include "map/IKarteFotoQuelle.h"
#include "photos/enumFoto.h"

#include <memory>

class TdbFoto;

class TKarteFotoQuelleDB final : public IKarteFotoQuelle
{
public:
    // Opens a store of the kind; ordner is the folder of folder pictures.
    explicit TKarteFotoQuelleDB(enumFoto art, const QString& ordner = {});
    // Walks a store the caller keeps.
    explicit TKarteFotoQuelleDB(TdbFoto& foto);
    ~TKarteFotoQuelleDB() override;

    bool Erste() override;
    bool Naechste() override;
    QString Titel() override;
    QString Loc() override;
    int32_t ADIF() override;
    // "A:", "Q:" or "O:" with the picture number, "V:" with the folder picture's remark.
    QString Eintrag() override;
    bool LadeBild(QImage& bild) override;

    TdbFoto& foto() { return *m_foto; }

private:
    std::unique_ptr<TdbFoto> m_eigen;
    TdbFoto* m_foto;
    enumFoto m_art;
};
