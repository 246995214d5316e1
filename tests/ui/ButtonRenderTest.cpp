// The own push button in each of its looks, rendered into one picture for a look by eye.
#include "ui/ToBildressourcen.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

using namespace TColors;

TEST(ButtonRender, StateSheetRendersToPng)
{
    QDialog dlg;
    dlg.resize(760, 560);
    TpzPanel flaeche(&dlg);
    flaeche.setGeometry(0, 0, 760, 560);
    flaeche.SetColor(RGB(0xE8, 0xEC, 0xF4));
    QMenu menue;
    menue.addAction(QStringLiteral("Liste"));
    ToBildressourcen& s = ToBildressourcen::instance();
    std::vector<std::unique_ptr<TpzBitBtn>> btns;
    std::vector<std::unique_ptr<QLabel>> labels;
    auto knopf = [&](int x, int y, int w, int h, const QString& caption, const char* name) {
        auto b = std::make_unique<TpzBitBtn>(&flaeche);
        b->setGeometry(x, y, w, h);
        if (!caption.isNull())
            b->SetCaption(caption);
        auto l = std::make_unique<QLabel>(QString::fromLatin1(name), &flaeche);
        l->setGeometry(x, y + h, w, 14);
        QFont f = l->font();
        f.setPointSize(7);
        l->setFont(f);
        labels.push_back(std::move(l));
        btns.push_back(std::move(b));
        return btns.back().get();
    };
    auto hover = [](TpzBitBtn* b) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b, &enter);
    };
    const QImage ok24 = s.Bild(QStringLiteral("imgbtnok24"));
    // Row 1: states.
    int y = 8;
    TpzBitBtn* b = knopf(8, y, 100, 35, {}, "normal");
    b->SetpzKind(bkOK);
    b->SetDefault(false);
    b = knopf(116, y, 100, 35, {}, "hover");
    b->SetpzKind(bkCancel);
    hover(b);
    b = knopf(224, y, 100, 35, {}, "pressed");
    b->SetpzKind(bkCancel);
    hover(b);
    b->setDown(true);
    b = knopf(332, y, 100, 35, {}, "disabled");
    b->SetpzKind(bkCancel);
    b->setEnabled(false);
    b = knopf(440, y, 100, 35, {}, "deaktiviert");
    b->SetpzKind(bkCancel);
    b->SetpzDeaktiviert(true);
    b = knopf(548, y, 100, 35, {}, "default");
    b->SetpzKind(bkOK);
    TpzBitBtn* fokus = knopf(656, y, 100, 35, {}, "focused");
    fokus->SetpzKind(bkHelp);

    // Row 2: menu and split buttons.
    y = 70;
    b = knopf(8, y, 110, 35, QStringLiteral("&Drucken"), "menu");
    b->SetpzKind(bkDruck);
    b->SetpzMenue(&menue);
    b = knopf(126, y, 110, 35, QStringLiteral("&Drucken"), "menu hover");
    b->SetpzKind(bkDruck);
    b->SetpzMenue(&menue);
    hover(b);
    b = knopf(244, y, 110, 35, QStringLiteral("&Drucken"), "split");
    b->SetpzKind(bkDruck);
    b->SetpzMenue(&menue);
    QObject::connect(b, &QPushButton::clicked, [] {});
    b = knopf(362, y, 110, 35, QStringLiteral("&Drucken"), "split hover");
    b->SetpzKind(bkDruck);
    b->SetpzMenue(&menue);
    QObject::connect(b, &QPushButton::clicked, [] {});
    hover(b);
    b = knopf(480, y, 110, 35, QStringLiteral("&Drucken"), "split pressed");
    b->SetpzKind(bkDruck);
    b->SetpzMenue(&menue);
    QObject::connect(b, &QPushButton::clicked, [] {});
    hover(b);
    b->setDown(true);
    b = knopf(598, y, 110, 35, QStringLiteral("&Drucken"), "OhnePfeil hover");
    b->SetpzKind(bkDruck);
    b->SetpzMenue(&menue);
    b->OhnePfeil = true;
    hover(b);

    // Row 3: the four layouts, hovered so that the frame shows the client.
    y = 132;
    const TButtonLayout layouts[] = { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    const char* const namen[] = { "left", "right", "top", "bottom" };
    for (int i = 0; i < 4; ++i) {
        b = knopf(8 + i * 96, y, 88, 60, {}, namen[i]);
        b->SetpzKind(bkNeu);
        b->SetLayout(layouts[i]);
        hover(b);
    }
    b = knopf(392, y, 110, 35, {}, "margin 4");
    b->SetpzKind(bkNeu);
    b->SetMargin(4);
    hover(b);
    b = knopf(510, y, 110, 35, {}, "spacing -1");
    b->SetpzKind(bkNeu);
    b->SetSpacing(-1);
    hover(b);
    b = knopf(628, y, 120, 35, {}, "margin+spacing -1");
    b->SetpzKind(bkNeu);
    b->SetSpacing(-1);
    b->SetMargin(6);
    hover(b);

    // Row 4: captions and looks.
    y = 220;
    b = knopf(8, y, 110, 46, {}, "two lines");
    b->SetpzKind(bkZusatz);
    hover(b);
    b = knopf(126, y, 110, 46, QStringLiteral("&erweiterte Suche nach Namen"), "word break");
    b->SetImageNormal(ok24);
    hover(b);
    b = knopf(244, y, 110, 35, QStringLiteral("&Zusatz-|funktionen"), "Flatround");
    b->SetpzFlatround(true);
    b = knopf(362, y, 110, 35, QStringLiteral("&Zusatz-|funktionen"), "Flatround disabled");
    b->SetpzFlatround(true);
    b->setEnabled(false);
    b = knopf(480, y, 110, 35, QStringLiteral("&Speichern"), "nichtTransparent");
    b->SetpznichtTransparent(true);
    b->SetpznichtTransparentColor(RGB(0xFF, 0xFF, 0xE0));
    b->SetpznichtTransparentRahmenColor(RGB(0x40, 0x80, 0xC0));
    b = knopf(598, y, 110, 35, QStringLiteral("&Speichern"), "nichtFlat");
    b->SetpznichtFlat(true);

    // Row 5: picture sizes.
    y = 296;
    b = knopf(8, y, 35, 35, {}, "K 15");
    b->SetpzKind(bkKReset);
    b = knopf(52, y, 90, 35, {}, "24");
    b->SetpzKind(bkOK);
    b->SetDefault(false);
    b = knopf(150, y, 110, 46, {}, "G 32");
    b->SetpzKind(bkGNeu);
    b = knopf(268, y, 110, 35, QStringLiteral("&Hilfe"), "png 15");
    b->SetImageNormal(s.Bild(QStringLiteral("imgbtnhilfe15")));
    b = knopf(386, y, 110, 35, QStringLiteral("&Hilfe"), "png 24");
    b->SetImageNormal(s.Bild(QStringLiteral("imgbtnhilfe24")));
    b = knopf(504, y, 120, 46, QStringLiteral("&Hilfe"), "png 32");
    b->SetImageNormal(s.Bild(QStringLiteral("imgbtnhilfe32")));
    b = knopf(632, y, 110, 35, QStringLiteral("&Hilfe"), "png 24 disabled");
    b->SetImageNormal(s.Bild(QStringLiteral("imgbtnhilfe24")));
    b->setEnabled(false);

    // Row 6: special captions, a pressed default button, captions cut by their room.
    y = 372;
    b = knopf(8, y, 75, 25, QStringLiteral("Datum Esc"), "Datum Esc");
    b = knopf(92, y, 75, 25, QStringLiteral("&& und &&"), "ampersand");
    hover(b);
    b = knopf(176, y, 90, 35, QStringLiteral("Text only"), "text only hover");
    hover(b);
    TpzBitBtn* defaultGedrueckt = knopf(276, y, 110, 35, {}, "default pressed");
    defaultGedrueckt->SetpzKind(bkOK);
    hover(defaultGedrueckt);

    b = knopf(396, y, 90, 35, QStringLiteral("Weitere Funktionen"), "menu cut");
    b->SetpzKind(bkDruck);
    b->SetCaption(QStringLiteral("Weitere Funktionen"));
    b->SetpzMenue(&menue);
    hover(b);
    b = knopf(496, y, 70, 35, QStringLiteral("Einstellungen"), "left cut m8");
    b->SetpzKind(bkNeu);
    b->SetCaption(QStringLiteral("Einstellungen"));
    b->SetMargin(8);
    hover(b);

    // Row 7: one focused button per kind of look, each in its own window.
    y = 440;
    struct FokusFall
    {
        const char* name;
        bool menu;
        bool split;
        bool hover;
        bool down;
    };
    const FokusFall faelle[] = { { "focus split", true, true, false, false },
        { "focus split hover", true, true, true, false }, { "focus menu hover", true, false, true, false },
        { "focus pressed", false, false, true, true }, { "focus hover", false, false, true, false } };
    std::vector<std::unique_ptr<QDialog>> fenster;
    std::vector<QImage> bilder;
    for (const FokusFall& f : faelle) {
        auto d = std::make_unique<QDialog>();
        d->resize(120, 50);
        TpzPanel* pan = new TpzPanel(d.get());
        pan->setGeometry(0, 0, 120, 50);
        pan->SetColor(RGB(0xE8, 0xEC, 0xF4));
        auto* fb = new TpzBitBtn(pan);
        fb->setGeometry(4, 4, 110, 35);
        fb->SetpzKind(bkDruck);
        if (f.menu)
            fb->SetpzMenue(&menue);
        if (f.split)
            QObject::connect(fb, &QPushButton::clicked, [] {});
        d->show();
        QApplication::setActiveWindow(d.get());
        fb->setFocus();
        if (f.hover)
            hover(fb);
        if (f.down)
            fb->setDown(true);
        bilder.push_back(d->grab().toImage());
        fenster.push_back(std::move(d));
    }

    dlg.show();
    QApplication::setActiveWindow(&dlg);
    fokus->setFocus();
    // Pressed only now: a button loses its pressed state with the focus.
    defaultGedrueckt->setDown(true);
    QImage img = dlg.grab().toImage();
    EXPECT_TRUE(fokus->hasFocus());
    {
        QPainter p(&img);
        for (size_t i = 0; i < bilder.size(); ++i) {
            p.drawImage(8 + int(i) * 130, 440, bilder[i]);
            p.drawText(8 + int(i) * 130, 440 + 62, QString::fromLatin1(faelle[i].name));
        }
    }
    if (qEnvironmentVariableIsSet("MORVATH_BTN_LUPE")) {
        const QStringList t = qEnvironmentVariable("MORVATH_BTN_LUPE").split(QLatin1Char(','));
        const QRect r(t[0].toInt(), t[1].toInt(), t[2].toInt(), t[3].toInt());
        img.copy(r)
            .scaled(r.size() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(QDir::temp().filePath(QStringLiteral("morvath_lupe.png")));
    }
    // Twice the size, for a look at single pixels.
    img = img.scaled(img.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString pfad = QDir::temp().filePath(QStringLiteral("morvath_buttonzustaende.png"));
    EXPECT_TRUE(img.save(pfad));
}
