/*
 * A button that shows one symbol, either as a glyph in a label or as a picture in a second label.
 * SetImageName and SetCaption store what to show, Einrichten creates the labels, and
 * AktualisiereAnzeige chooses between them and runs again when the palette changes. Both labels
 * cover the whole button, so cursor, tooltip, size and mouse release have to be handled for them
 * too.
 */
#include "ui/TpzVirtButton.h"

#include "base/TProgrammFkt.h"
#include "base/TScreenSS.h"
#include "platform/DelphiMath.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToLayout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <iterator>

namespace {

// Each row holds the image name, the base name, the glyph code, and width and height at scale 1.
// Code 0 means there is no glyph in the assets font.
const TpzVirtButton::TBildInfo kBilder[] = {
    { "pfeil_nav_links_dgrau", "pfeil_nav_links", 0xE00E, 9, 12 },
    { "pfeil_nav_rechts_dgrau", "pfeil_nav_rechts", 0xE00F, 9, 12 },
    { "pfeil_nav_unten_dgrau", "pfeil_nav_unten", 0xE011, 12, 9 },
    { "pfeil_nav_oben_dgrau", "pfeil_nav_oben", 0xE010, 12, 9 },
    { "Zahnrad_mittelgrau", "Zahnrad", 0, 20, 20 },
    { "Zahnrad_hellgrau", "Zahnrad", 0, 20, 20 },
    { "schliessen-x_dgrau", "schliessen-x", 0xE10A, 20, 20 },
};

QImage symbolBild(const QString& name)
{
    // Without an image list of this type, null included, the picture comes from the built-in
    // resources.
    if (auto* l = qobject_cast<TVirtualImageList*>(ProgrammFkt.imagecollectionrechts()))
        return l->Bild(name);
    return ToBildressourcen::instance().ListenBild(name);
}

} // namespace

TpzVirtButton::TpzVirtButton(QWidget* owner)
    : TpzPaintPanel(owner)
{ }

const TpzVirtButton::TBildInfo* TpzVirtButton::BildInfo(const QString& imgname)
{
    for (const TBildInfo& b : kBilder)
        if (imgname == QLatin1String(b.name))
            return &b;
    return nullptr;
}

// Picks the variant that suits the background. "Zahnrad_hellgrau" becomes "Zahnrad_mittelgrau" on
// dark and stays as it is on light. A name without a grey suffix is ignored in favour of iname, so
// "pfeil_nav_links" gives "pfeil_nav_links_weiss" for white type and "pfeil_nav_links_schwarz"
// otherwise.
QString TpzVirtButton::AnzeigeBildname(
    const QString& imgname, const QString& iname, bool dunkel, bool schriftWeiss)
{
    QString s = imgname;
    if (s.contains(QLatin1String("_dgrau")))
        return dunkel ? s.replace(QLatin1String("_dgrau"), QLatin1String("_weiss")) : s;
    if (s.contains(QLatin1String("_mittelgrau")))
        return dunkel ? s.replace(QLatin1String("_mittelgrau"), QLatin1String("_weiss")) : s;
    if (s.contains(QLatin1String("_hellgrau")))
        return dunkel ? s.replace(QLatin1String("_hellgrau"), QLatin1String("_mittelgrau")) : s;
    return iname + (schriftWeiss ? QLatin1String("_weiss") : QLatin1String("_schwarz"));
}

bool TpzVirtButton::Vorhanden(const QString& schrift) const
{
    return SchriftVorhanden ? SchriftVorhanden(schrift) : ScreenSS.fontexists(schrift);
}

// May be called repeatedly, as each label is created only once. The picture label is made only
// when the assets font is missing or there is no code for it, which is why SetImageName stores
// cAssets before calling this.
void TpzVirtButton::Einrichten()
{
    BevelOuter = bvNone;
    BevelInner = bvNone;
    if (!lbl) {
        lbl = new QLabel(this);
        lbl->setObjectName(QStringLiteral("lbl"));
        lbl->setAlignment(Qt::AlignCenter);
        lbl->hide();
        lbl->installEventFilter(this);
    }
    if ((!Vorhanden(SchriftAssets()) || cAssets == 0) && !vimg) {
        vimg = new QLabel(this);
        vimg->setObjectName(QStringLiteral("vimg"));
        vimg->setProperty("vcl", QStringLiteral("TImage"));
        vimg->setAlignment(Qt::AlignCenter);
        vimg->hide();
        vimg->installEventFilter(this);
    }
    GibHandlerWeiter();
    RundungOhneRahmen = true;
}

// The hand cursor appears only while a click handler is set. Einrichten calls this as well, so
// that labels created after SetOnClick get the right cursor.
void TpzVirtButton::GibHandlerWeiter()
{
    const Qt::CursorShape c = m_onClick ? Qt::PointingHandCursor : Qt::ArrowCursor;
    setCursor(c);
    for (QLabel* l : { lbl, vimg })
        if (l)
            l->setCursor(c);
}

void TpzVirtButton::SetOnClick(std::function<void(QObject*)> e)
{
    m_onClick = std::move(e);
    GibHandlerWeiter();
}

void TpzVirtButton::SetOnMouseEnter(std::function<void(TpzMousePanel*)> e)
{
    // Label and picture lie over the whole button, so the panel's own enter and leave carry them.
    fMouseEnter = std::move(e);
}

void TpzVirtButton::SetOnMouseLeave(std::function<void(TpzMousePanel*)> e)
{
    fMouseLeave = std::move(e);
}

void TpzVirtButton::SetHint(const QString& s)
{
    setToolTip(s);
    for (QLabel* l : { lbl, vimg })
        if (l)
            l->setToolTip(s);
}

void TpzVirtButton::SetImageName(const QString& s, double skalfaktor)
{
    imgname = s;
    const TBildInfo* info = BildInfo(s);
    if (info) {
        iname = QString::fromLatin1(info->iname);
        cAssets = info->cAssets;
    }
    Einrichten();
    // A scale of 2 turns 9 x 12 into a box of 18 x 24. The invalid QSize below tells
    // AktualisiereAnzeige not to scale.
    if (vimg && info)
        m_bildGroesse = QSize(int(DelphiMath::Round(skalfaktor * info->breite)),
            int(DelphiMath::Round(skalfaktor * info->hoehe)));
    // A name outside the table keeps the picture's own size.
    else if (!info)
        m_bildGroesse = QSize();
    AktualisiereAnzeige();
}

void TpzVirtButton::SetCaption(char16_t cAssetc, char16_t cSymbol)
{
    Einrichten();
    imgname.clear();
    iname.clear();
    cAssets = cAssetc;
    csymbol = cSymbol;
    AktualisiereAnzeige();
}

// Tries the assets glyph, then the symbol glyph, then the picture; a code of 0 or a missing font
// passes on to the next.
void TpzVirtButton::AktualisiereAnzeige()
{
    if (!lbl)
        Einrichten();
    const TColor schrift = ToLayoutBasis::SchriftFarbe(this);
    const auto zeigeGlyph = [&](const QString& familie, char16_t c) {
        QFont f = font();
        f.setFamily(familie);
        lbl->setFont(f);
        ToLayoutBasis::SetzeSchriftFarbe(lbl, schrift);
        lbl->setText(QString(QChar(c)));
        lbl->setGeometry(rect());
        lbl->show();
        if (vimg)
            vimg->hide();
        // m_bild names the picture on show and is empty while a glyph is shown.
        m_bild.clear();
    };
    if (cAssets != 0 && Vorhanden(SchriftAssets())) {
        zeigeGlyph(SchriftAssets(), cAssets);
    } else if (csymbol != 0 && Vorhanden(SchriftSymbol())) {
        zeigeGlyph(SchriftSymbol(), csymbol);
    } else {
        if (!vimg) {
            // The font went away after the set-up: the picture is needed after all.
            Einrichten();
            // Einrichten tests the same condition that led here, so the label is missing now only
            // if the font check changed its answer in between.
            if (!vimg)
                return;
        }
        const bool weiss = TColors::toQColor(schrift).rgb() == QColor(Qt::white).rgb();
        const enumFarbschema fs = pzLayout().Farbschema();
        // The night schemes count as dark even when the type is not white, so grey names then
        // still turn to their lighter variant.
        const bool dunkel = weiss || fs == eFarbschemaNachtDK5 || fs == eFarbschemaNachtDK7;
        m_bild = AnzeigeBildname(imgname, iname, dunkel, weiss);
        QImage img = symbolBild(m_bild);
        if (!img.isNull() && m_bildGroesse.isValid())
            img = img.scaled(m_bildGroesse, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        vimg->setPixmap(QPixmap::fromImage(img));
        vimg->setGeometry(rect());
        vimg->show();
        lbl->hide();
    }
    update();
}

void TpzVirtButton::ZeichnePanel(QPainter& p)
{
    // The parent's pattern and colour numbers are fetched at every painting, so the button follows
    // a change there with its next repaint and needs no notice.
    if (auto* eltern = qobject_cast<TpzPaintPanel*>(parentWidget())) {
        SetMusterPrim(eltern->Muster());
        ListItemAktivFarbNr = eltern->ListItemAktivFarbNr;
        ListItemAktivFarbNrKeinSchalter = eltern->ListItemAktivFarbNrKeinSchalter;
    }
    TpzPaintPanel::ZeichnePanel(p);
}

bool TpzVirtButton::eventFilter(QObject* o, QEvent* e)
{
    if ((o == lbl || o == vimg) && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && m_onClick && isEnabled()) {
            m_onClick(this);
            // Ends the event here. A label passes a mouse release on to its parent, where
            // mouseReleaseEvent would call the handler a second time.
            return true;
        }
    }
    return TpzPaintPanel::eventFilter(o, e);
}

void TpzVirtButton::mouseReleaseEvent(QMouseEvent* e)
{
    TpzPaintPanel::mouseReleaseEvent(e);
    // Covers releases that reach the button itself; letting go outside its area does not count as
    // a click. The handler runs last, after the base class is done with the event.
    if (e->button() == Qt::LeftButton && m_onClick && isEnabled() && rect().contains(e->position().toPoint()))
        m_onClick(this);
}

void TpzVirtButton::resizeEvent(QResizeEvent* e)
{
    TpzPaintPanel::resizeEvent(e);
    // No layout manages the labels, so they are stretched over the button by hand.
    for (QLabel* l : { lbl, vimg })
        if (l)
            l->setGeometry(rect());
}

void TpzVirtButton::changeEvent(QEvent* e)
{
    TpzPaintPanel::changeEvent(e);
    // Glyph colour and picture variant both depend on the type colour. Before the first set-up
    // there is nothing to renew.
    if (e->type() == QEvent::PaletteChange && lbl)
        AktualisiereAnzeige();
}
