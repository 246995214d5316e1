/*
 * Carries out separate layout jobs: placing the main window from stored settings or pulling it
 * back onto the desktop, choosing a title picture by caption, running a font dialog, turning wheel
 * events into scroll steps and painting list rows. The class holds no data of its own. Settings
 * and scaling arrive through ToUiAnbindung or the form passed in, and results go back to the
 * widget, the painter or the reference parameters. SetzeTitelbild relies on TitelbildName; the
 * other methods stand alone and need no order of calls.
 */
#include "ui/ToLayoutFenster.h"

#include "base/ToSetupLayout.h"
#include "platform/FontSubstitution.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

ToLayoutFenster& layoutFenster()
{
    static ToLayoutFenster instance;
    return instance;
}

void ToLayoutFenster::InitFensterGroesseHauptwin(TpzForm* hw, bool, bool)
{
    if (!hw)
        return;
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.InitFensterGroesseHauptwin in"));
    hw->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const ToSetupLayout& l = ToUiAnbindung::Layout();
    // Settings that never held a size (first start) keep the size the window was built with, so
    // that a window restored from maximised, or one where nothing maximises it, is not a sliver.
    const int width = l.HauptWinWidth() > 0 ? std::max(l.HauptWinWidth(), 100) : hw->width();
    // A stored height of 40 is raised to 100, while a stored 0 takes the window's present height.
    // Width follows the same rule.
    const int height = l.HauptWinHeight() > 0 ? std::max(l.HauptWinHeight(), 100) : hw->height();
    const int left = l.HauptWinLeftNormal(), top = l.HauptWinTopNormal();
    const int right = left + width, bottom = top + height;
    const QRect d = ToUiAnbindung::AllDesktop();
    // A stored state of 0 leads to the maximised branch, and so does a normal rectangle that
    // overshoots the desktop by more than 50 pixels. With a desktop from 0 to 1920, left 1000 and
    // width 970 end at 1970 and still pass; width 971 does not.
    if (l.HauptwinState() != 0 && right <= d.left() + d.width() + 50 && bottom <= d.height() + 50) {
        // The state is cleared first so that the geometry applies to a normal window.
        hw->setWindowState(Qt::WindowNoState);
        hw->setGeometry(left, top, width, height);
        const QString zahlen = QStringLiteral("%1/%2/(%3)/%4/%5")
                                   .arg(left)
                                   .arg(top)
                                   .arg(l.HauptWinTopNormal())
                                   .arg(width)
                                   .arg(height);
        ToUiAnbindung::Protokoll(QStringLiteral("DKF:") + zahlen);
        ToUiAnbindung::ssProt(QStringLiteral("dkhaupt DKF:") + zahlen);
    } else {
        // Maximised on the monitor where it was last maximised; the normal size stays for a restore.
        hw->setGeometry(l.HauptWinLeftMax(), l.HauptWinTopMax(), width, height);
        // Comes after setGeometry, because the position decides the monitor and the geometry set
        // beforehand is the one a restore returns to.
        hw->setWindowState(Qt::WindowMaximized);
    }
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.InitFensterGroesseHauptwin out"));
}

// Compares the present geometry with the corrected one and handles three cases: new size, new
// position only, or no change. A maximised window is left alone because its geometry is not the
// normal one.
void ToLayoutFenster::ResetFensterGroesseHauptwin(TpzForm* hw)
{
    if (!hw || hw->windowState() & Qt::WindowMaximized)
        return;
    ToUiAnbindung::SQLMonitor(QStringLiteral("TDKHauptControlLayout.ResetFensterGroesse in"));
    const QRect alt = hw->geometry();
    const QRect neu = ToUiAnbindung::KorrekturFensterKoordinaten(alt);
    if (neu.size() != alt.size()) {
        // The state is put back at the end, so a full-screen window, for example, is normal only
        // while its new geometry is set.
        const Qt::WindowStates zustand = hw->windowState();
        hw->setWindowState(Qt::WindowNoState);
        hw->setGeometry(neu);
        if (hw->OnResize)
            hw->OnResize();
        hw->setWindowState(zustand);
    } else if (neu.topLeft() != alt.topLeft()) {
        hw->setGeometry(neu);
    } else if (hw->OnResize) {
        // The handler runs even when nothing needs correcting, so the caller gets a resize pass
        // although Qt sends no resize event. OnResize may be empty, hence the test.
        hw->OnResize();
    }
    ToUiAnbindung::SQLMonitor(QStringLiteral("TDKHauptControlLayout.ResetFensterGroesse out"));
}

// The caption must already be in capitals: the keys are converted to capitals and compared
// case-sensitively, so "Filter" finds nothing while "FILTER" does.
QString ToLayoutFenster::TitelbildName(const QString& c)
{
    // Decoding as UTF-8 before toUpper lets umlauts change case too, so "Übersicht" becomes
    // "ÜBERSICHT".
    const auto gross = [](const char* s) { return QString::fromUtf8(s).toUpper(); };
    const auto gleich = [&](std::initializer_list<const char*> l) {
        for (const char* s : l)
            if (c == gross(s))
                return true;
        return false;
    };
    // Keys match anywhere in the caption, even inside a word: "DOKUMENTE" gets the list picture
    // through "DOK".
    const auto enthaelt = [&](std::initializer_list<const char*> l) {
        for (const char* s : l)
            if (c.contains(gross(s)))
                return true;
        return false;
    };
    // Later rules win over earlier ones, so every rule is tested.
    QString bild;
    if (gleich({ "Satelliten", "Satellitenkarte" }))
        bild = QStringLiteral("imghauptsatwgross");
    if (gleich({ "Eigene Listen", "Einzelauswertung", "Übersicht", "Aufgaben", "Standardliste", "Matrix",
            "Diagramm" }))
        bild = QStringLiteral("imghauptstatwgross");
    if (gleich({ "Call-Liste", "Call-Hintergrunddaten", "Prefix-Liste", "Eigene Prefixeditor" })
        || enthaelt({ "DOK", "LDK", "Gebiet1", "Gebiet2", "IOTA" })
        || gleich({ "US-Staaten", "US-Counties", "Stationen", "Dateneditoren", "PREFIXEDITOR",
            "EIGENER PRÄFIXEDITOR" }))
        bild = QStringLiteral("imghauptlistewgross");
    if (enthaelt({ "Logbuch" }) || gleich({ "QSL-Eingang" }))
        bild = QStringLiteral("imghauptlistewgross");
    if (gleich({ "Liste der Logbücher" }))
        bild = QStringLiteral("imghauptlistewgross");
    if (gleich({ "Diplome", "Filter", "Auswertungen" }))
        bild = QStringLiteral("imghauptdiplomwgross");
    if (gleich({ "Contest-Logs" }))
        bild = QStringLiteral("imghauptdiplomwgross");
    // Here the order shows: "LOGBUCH AUSWAHL" first gets the list picture through "Logbuch", then
    // this rule replaces it. Moving rules changes such results.
    if (enthaelt({ "alle Einträge", "Vorauswahl", "Auswahl", "eingereichte", "bestätigte", "gesperrte" }))
        bild = QStringLiteral("imghauptdiplomwgross");
    if (gleich({ "DX-Cluster", "DX-Alarm", "DX-Meldungen" }))
        bild = QStringLiteral("imghauptdxclusterwgross");
    if (gleich({ "Datenabgleich" }))
        bild = QStringLiteral("imghauptabgleichwgross");
    if (gleich({ "Internet-Update", "Web-QSO-Austausch", "Online-Update" }))
        bild = QStringLiteral("imghauptupdatewgross");
    if (enthaelt({ "LogCheck", "ausgewählte QSOs" }))
        bild = QStringLiteral("imghauptlogcheckwgross");
    if (gleich({ "Label drucken oder senden", "Neues Label erstellen", "Vorlagen", "Etiketten-Formate",
            "Karten-Formate", "Symbolbibliotheken", "Einstellungen", "GEDRUCKTE DATENSÄTZE",
            "Label erstellen", "Label ändern", "Label", "Label-Liste" }))
        bild = QStringLiteral("imghauptdruckenwgross");
    if (gleich({ "QSOs zum Druck auswählen" }))
        bild = QStringLiteral("imghauptdruckenwgross");
    return bild;
}

void ToLayoutFenster::SetzeTitelbild(QLabel* titelbild, QLabel*, const QString& captionGross)
{
    const QString name = TitelbildName(captionGross);
    ToBildressourcen* bilder = FormBildressourcen();
    if (!titelbild || name.isEmpty() || !bilder)
        return;
    titelbild->setPixmap(bilder->BildPixmap(name));
    // A pixmap does not carry its resource name, so the label keeps it as a property.
    titelbild->setProperty("bildname", name);
}

// The reference parameters supply the starting values and receive the choice. They are written
// only after confirmation, so a cancelled dialog leaves them untouched.
bool ToLayoutFenster::SchriftDialog(QString& name, int& size, QFont::Weight& weight, bool& italic,
    TColor& colour, TpzForm* skalForm, bool mitFarbe, const std::function<bool(QFontDialog&)>& ausfuehren)
{
    QFontDialog dlg(skalForm);
    const QString vorgabeName = name.isEmpty() ? QStringLiteral("Arial") : name;
    const int vorgabeGroesse = size == 0 ? 9 : size;
    QFont f = FontSubstitution::font(vorgabeName, 0);
    // The dialog works in screen sizes, the caller in design sizes. Screen2WertX below reverses
    // this step and must keep the same flags; without a form the size passes through unchanged
    // both ways.
    f.setPointSize(
        skalForm ? skalForm->Wert2ScreenX(vorgabeGroesse, true, eFontFaktorUndef) : vorgabeGroesse);
    f.setWeight(weight);
    f.setItalic(italic);
    dlg.setCurrentFont(f);
    // The colour button can only join the button box of Qt's own dialog; a native dialog would not
    // show it.
    dlg.setOption(QFontDialog::DontUseNativeDialog, true);
    // Qt's font dialog has no colour part: with the flag a colour button joins its buttons, and the
    // chosen colour travels with the dialog.
    dlg.setProperty("farbe", int(colour));
    if (mitFarbe) {
        // The dialog is the parent and deletes the button.
        auto* knopf = new QPushButton(QStringLiteral("Farbe..."), &dlg);
        knopf->setObjectName(QStringLiteral("btnFarbe"));
        QObject::connect(knopf, &QPushButton::clicked, &dlg, [&dlg] {
            const QColor c = QColorDialog::getColor(TColors::toQColor(TColor(dlg.property("farbe").toInt())),
                &dlg, QStringLiteral("Schriftfarbe"));
            // A cancelled colour dialog returns an invalid colour, so the previous one stays.
            if (c.isValid())
                dlg.setProperty("farbe", int(TColors::fromQColor(c)));
        });
        if (auto* knoepfe = dlg.findChild<QDialogButtonBox*>())
            knoepfe->addButton(knopf, QDialogButtonBox::ActionRole);
    }
    const bool ok = ausfuehren ? ausfuehren(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    // If "Arial" is shown through a substitute family and the user keeps that family, name stays
    // "Arial"; another family is stored under its own name.
    const QFont neu = dlg.currentFont();
    // A substituted family is stored under the name the settings knew it by.
    name = FontSubstitution::familyFor(vorgabeName) == neu.family() ? vorgabeName : neu.family();
    size = skalForm ? skalForm->Screen2WertX(neu.pointSize(), true, eFontFaktorUndef) : neu.pointSize();
    weight = neu.weight();
    italic = neu.italic();
    // Without the colour button the property still holds the starting value, so colour comes back
    // unchanged.
    colour = TColor(dlg.property("farbe").toInt());
    return true;
}

void ToLayoutFenster::ScrollBoxMouseWheel(QScrollArea* sender, int wheelDelta, bool& handled)
{
    if (!sender)
        return;
    QScrollBar* sb = sender->verticalScrollBar();
    // Only the sign counts: a delta of 120 moves a value of 100 with a step of 20 to 80, and -360
    // moves it to 120. A delta of 0 scrolls nothing but is still reported as handled.
    const int richtung = wheelDelta > 0 ? 1 : (wheelDelta < 0 ? -1 : 0);
    // One increment per event, whatever the size of the turn.
    sb->setValue(sb->value() - richtung * sb->singleStep());
    handled = true;
}

namespace {

int S(int n)
{
    return ToUiAnbindung::Wert2ScreenX(n, false);
}

// drawText expects the baseline, so the ascent is added to make y the top edge of the text.
void textAt(QPainter& p, int x, int y, const QString& t)
{
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), t);
}

} // namespace

// Headings get the layout colour, capitals and a smaller font; entries use the brush the painter
// already carries, so the caller must set it first. For "(12) Europa" the text after the first ")"
// is drawn, including its leading blank. Without a ")" indexOf gives -1 and the whole text
// appears.
void ToLayoutFenster::GruppenFeldOnDrawItem(
    QPainter& p, const QRect& rect, const QString& text, bool comboBox)
{
    p.save();
    const int einzug = comboBox ? S(5) : S(10);
    if (!text.contains(QLatin1Char('('))) {
        p.fillRect(rect, TColors::toQColor(ToUiAnbindung::Layout().ColorQSO(0)));
        p.setPen(Qt::black);
        QFont f = p.font();
        // pointSize is -1 for a font set in pixels, and such a font keeps its size.
        if (f.pointSize() > 0)
            f.setPointSize(f.pointSize() - ToUiAnbindung::Wert2ScreenX(2, true));
        p.setFont(f);
        textAt(p, rect.left() + einzug, rect.top() + S(3), text.toUpper());
    } else {
        p.fillRect(rect, p.brush());
        textAt(p, rect.left() + einzug, rect.top(), text.mid(text.indexOf(QLatin1Char(')')) + 1));
    }
    p.restore();
}

// Splits the text as GruppenFeldOnDrawItem does, but headings keep their case, font size and top
// edge.
void ToLayoutFenster::GruppenFeldOnDrawItem2(QPainter& p, const QRect& rect, const QString& text)
{
    p.save();
    if (!text.contains(QLatin1Char('('))) {
        p.fillRect(rect, TColors::toQColor(ToUiAnbindung::Layout().ColorQSO(0)));
        p.setPen(Qt::black);
        textAt(p, rect.left() + S(10), rect.top(), text);
    } else {
        p.fillRect(rect, p.brush());
        textAt(p, rect.left() + S(10), rect.top(), text.mid(text.indexOf(QLatin1Char(')')) + 1));
    }
    p.restore();
}
