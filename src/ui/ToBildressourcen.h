// The program's button pictures: the named pictures buttons and title strips take ("imgbtnok24",
// "imgbtnabbrechen15", …), the 15-pixel image list addressed by name ("webbrow-zurueck_weiss"),
// and the two-image glyph bitmaps of the button kinds ("PZBBOK"). Every picture is one icon of
// the icon set in the resources, rendered in a fixed colour at the size its name stands for.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// An image list whose images are addressed by name, all of one edge length.
class TVirtualImageList : public QObject
{
    Q_OBJECT
public:
    explicit TVirtualImageList(int groesse, QObject* parent = nullptr);

    int Groesse() const { return m_groesse; }
    // The named image; a null image for an unknown name.
    QImage Bild(const QString& name) const;
    bool HatBild(const QString& name) const { return !Bild(name).isNull(); }
    QStringList Namen() const;

private:
    int m_groesse;
};

// What one named picture is made of.
struct TBildEintrag
{
    QString icon; // file name in the icon set, without ".svg"
    QColor farbe; // stroke colour
    QSize groesse; // picture size in pixels
};

class ToBildressourcen
{
public:
    // The one store; it always exists. Whether the picture form "exists" is FormBildressourcen().
    static ToBildressourcen& instance();

    // Tests switch the picture form off to see buttons keep their pictures.
    bool Existiert() const { return m_existiert; }
    void SetExistiert(bool b) { m_existiert = b; }

    // The picture of a named image component; the name is matched without regard to case.
    // A null image for an unknown name (an image component without a picture).
    QImage Bild(const QString& name) const;
    QPixmap BildPixmap(const QString& name) const { return QPixmap::fromImage(Bild(name)); }
    bool HatBild(const QString& name) const;
    QStringList BildNamen() const;
    // The entry behind a name, for tests; nullptr for an unknown name.
    const TBildEintrag* Eintrag(const QString& name) const;

    // The 15-pixel image list of the side panels, addressed by name.
    TVirtualImageList* virtualimagelistrechts_15();
    // One picture of that list; null for an unknown name.
    QImage ListenBild(const QString& name) const;
    QStringList ListenNamen() const;

    // A glyph bitmap of a button kind ("PZBBOK"): the normal and the disabled image side by side,
    // each square with the edge of the kind's size. Null for an unknown name.
    QImage GlyphBitmap(const QString& resname) const;

    // Image number index of the menu image lists "ImageListMenuek" (popups, 38 images of 18 × 15)
    // or "ImageListMenueh" (main menu, 10 images of 16 × 18), normal or grayed; null beyond the end.
    QImage MenueListenBild(bool hauptmenue, int index, bool enabled) const;
    static constexpr int kMenueListeKAnzahl = 38;
    static constexpr int kMenueListeHAnzahl = 10;

    // Renders one icon of the set in a colour at a size; null when the icon is missing.
    static QImage RenderIcon(const QString& icon, const QColor& farbe, QSize groesse);
    // The gradient "imgverlauf" of the page menus at a size.
    static QImage Verlauf(QSize groesse);

private:
    // The icon name that stands for the drawn gradient rather than a file of the set.
    static constexpr const char* kVerlauf = ":verlauf";
    ToBildressourcen();
    QImage erzeuge(const TBildEintrag& e) const;

    bool m_existiert = true;
    QHash<QString, TBildEintrag> m_bilder; // keys lower case
    QHash<QString, TBildEintrag> m_liste; // keys as written
    QHash<QString, TBildEintrag> m_glyphen; // keys upper case
    mutable QHash<QString, QImage> m_cache;
    TVirtualImageList* m_liste15 = nullptr;
};

// The picture-resource form; nullptr while it does not exist.
ToBildressourcen* FormBildressourcen();
