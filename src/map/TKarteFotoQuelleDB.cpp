#include "map/TKarteFotoQuelleDB.h"

#include "photos/TdbFoto.h"

TKarteFotoQuelleDB::TKarteFotoQuelleDB(enumFoto art, const QString& ordner)
    : m_eigen(std::make_unique<TdbFoto>(art, ordner))
    , m_foto(m_eigen.get())
    , m_art(art)
{ }

TKarteFotoQuelleDB::TKarteFotoQuelleDB(TdbFoto& foto)
    : m_foto(&foto)
    , m_art(foto.getTyp())
{ }

TKarteFotoQuelleDB::~TKarteFotoQuelleDB() = default;

// A card's back side is shown with its card, never as a photo of its own on the map.
bool TKarteFotoQuelleDB::Erste()
{
    bool ok = m_foto->Erste(0, QString(), false);
    while (ok && m_foto->IstRueckseite())
        ok = m_foto->Naechste(false, true, false);
    return ok;
}

bool TKarteFotoQuelleDB::Naechste()
{
    bool ok = m_foto->Naechste(false, true, false);
    while (ok && m_foto->IstRueckseite())
        ok = m_foto->Naechste(false, true, false);
    return ok;
}

QString TKarteFotoQuelleDB::Titel()
{
    return m_foto->getTitel(false).trimmed();
}

QString TKarteFotoQuelleDB::Loc()
{
    return m_foto->getLoc().trimmed();
}

int32_t TKarteFotoQuelleDB::ADIF()
{
    return m_foto->getADIF();
}

QString TKarteFotoQuelleDB::Eintrag()
{
    switch (m_art) {
    case eADIFFoto:
    case eADIFFotoThumb:
        return QStringLiteral("A:") + QString::number(m_foto->getBildNr());
    case eQSLFotoWj:
    case eQSLFotoWjThumb:
        return QStringLiteral("Q:") + QString::number(m_foto->getBildNr());
    case eQSLFotoDk:
    case eQSLFotoDkThumb:
        return QStringLiteral("O:") + QString::number(m_foto->getBildNr());
    default:
        return QStringLiteral("V:") + m_foto->getBemerkungAutor(false);
    }
}

bool TKarteFotoQuelleDB::LadeBild(QImage& bild)
{
    // The thumbnail is only 30 × 20: the stored small picture is enough where there is one,
    // else the picture itself.
    return m_foto->LadeInBMPKarte(bild, false, 0) || m_foto->LadeInBMPKarte(bild, true, 0);
}
