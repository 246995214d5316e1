// The painted DB list view: width calculation and caption line, header, row size and
// count, hit test and marking rectangle, colour sets and cell shortening, and on a real SQLite
// table the painted rows, the text cache on moves, column paging, refresh, keys and Escape.
#include "BrowTestTabelle.h"

#include "base/ToSetups.h"
#include "browse/TpzBrowDBListeCtrl.h"
#include "browse/TpzPaintDBCtrlGrid.h"
#include "platform/TColor.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Checks the list view in two stages: first its calculations, header and cell drawing on a bare
// view without a table, then painting, moving, paging and mouse work over a SQLite table of 30
// rows. Ansicht supplies the window with header and grid for both. In the table tests a paint hook
// asks the view for the text of a panel, builds it when none is cached and counts that, so a test
// can tell reused texts from new ones. Painting also fills arrZellen, which hit testing, marking
// and the checks of visible rows read, so these see the state of the last paint.
TBrowDBListeFelderRec feld(const char* name, int minZ, int optZ, const char* key = "")
{
    TBrowDBListeFelderRec f;
    f.Feldname = QString::fromLatin1(name);
    f.OptAnzeigeName = QString::fromLatin1(name);
    f.globcindex = 1;
    f.minZeichen = minZ;
    f.optzeichen = optZ;
    f.key = QString::fromLatin1(key);
    return f;
}

// The header takes the top 40 pixels and the grid the hoehe pixels below it. The view is given the
// window's address, so fenster has to be declared first: members are destroyed in reverse order,
// and the view goes while its window still exists.
struct Ansicht
{
    QWidget fenster;
    TpzBrowDBListeCtrl v { nullptr, &fenster };
    Ansicht(int breite = 400, int hoehe = 200)
    {
        fenster.resize(breite, hoehe + 40);
        v.DBListeHeaderPanel->setGeometry(0, 0, breite, 40);
        v.DBControl->setGeometry(0, 40, breite, hoehe);
        v.zeilenabstandGrossAllg = true;
    }
};

TEST(DBListeBreiten, WidthsGapsAndCaptionLine)
{
    struct Case
    {
        const char* name;
        int panel;
        int fest;
        std::vector<TBrowDBListeFelderRec> felder;
        std::vector<int> breiten;
        int gap;
        const char* zeile;
    };
    // The alignment mark stands in the caption line where the key would: the line expected below
    // shows -r and -m, and the keys 4 and 2 do not appear in it.
    auto rechts = feld("Nr", 5, 10, "4");
    rechts.rechtsbuendig_ = true;
    auto mitte = feld("Band", 5, 10, "2");
    mitte.mittig = true;
    auto kurz = feld("Frequenz", 3, 5);
    kurz.MinAnzeigeName = QStringLiteral("Frq");
    // With 7 pixels a character, a wish of 10 characters gives 70, and the caption line holds
    // width plus gap: 70 + 70 = 140. In the second case 15 characters (105) shrink to 13 and 12,
    // as 91 + 14 + 84 + 14 = 203 just fits into 204. At 200 the left field must go down to 84 as
    // well, which makes 196.
    const Case cases[] = {
        { "all fit: widest gap", 1000, 0, { feld("A", 5, 10), feld("B", 5, 10, "3-1"), feld("C", 5, 10) },
            { 70, 70, 70 }, 70, " ,100,0;A,100,140;B,100,140,3-1;C,100,140;" },
        { "shrinks right to left by tenths", 204, 0, { feld("A", 5, 15), feld("B", 5, 15) }, { 91, 84 }, 14,
            " ,100,0;A,100,105;B,100,98;" },
        { "shrinks both in the last pass", 200, 0, { feld("A", 5, 15), feld("B", 5, 15) }, { 84, 84 }, 14,
            " ,100,0;A,100,98;B,100,98;" },
        { "no fit even at minimum", 50, 0, { feld("A", 5, 15), feld("B", 5, 15) }, { 42, 42 }, 7,
            " ,100,0;A,100,49;B,100,49;" },
        { "right-aligned and centred", 1000, 20, { rechts, mitte }, { 70, 70 }, 70,
            " ,100,20;Nr,100,140,-r;Band,100,140,-m;" },
        { "narrowed below its caption", 30, 0, { kurz }, { 22 }, 8, " ,100,0;Frq,100,30;" },
        { "no field, start space wider than the panel", 100, 200, {}, {}, 7, " ,100,200;" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ansicht a;
        for (size_t i = 0; i < c.felder.size(); ++i)
            a.v.DBListeFelder[i] = c.felder[i];
        int gap = -1;
        a.v.BerechneDBListeFeldBreiten(c.panel, 7, c.fest, gap);
        EXPECT_EQ(gap, c.gap);
        for (size_t i = 0; i < c.breiten.size(); ++i)
            EXPECT_EQ(a.v.DBListeFelder[i].aktwidth, c.breiten[i]) << i;
        EXPECT_EQ(a.v.brLayoutListe1Ueberschrift, QString::fromLatin1(c.zeile));
        // A repeat with nothing changed is free: the caption line stays as it is now.
        a.v.brLayoutListe1Ueberschrift = QStringLiteral("unberührt");
        int gap2 = -1;
        a.v.BerechneDBListeFeldBreiten(c.panel, 7, c.fest, gap2);
        // Even the run that skips the calculation has to hand out the gap, so the view must
        // remember the earlier result.
        EXPECT_EQ(gap2, c.gap);
        EXPECT_EQ(a.v.brLayoutListe1Ueberschrift, QStringLiteral("unberührt"));
    }
}

TEST(DBListeHeader, BothCaptionLineFormsAndTheCaptionClick)
{
    Ansicht a;
    // The entries read: caption, percent of the panel, greatest width, and optionally the key.
    // Call may take 100 percent of 400 but is held to 100, and 10 pixels of margin leave a label
    // of 90.
    a.v.brLayoutListe1Ueberschrift = QStringLiteral(" ,100,20;Call,100,100,3-1;Nr,100,60,-r;Name,50,400;");
    a.v.AnpassungUeberschriften();
    // A reference to the view's own labels, so the checks further down see what later calls of
    // AnpassungUeberschriften change.
    const auto& u = a.v.Ueberschriften;
    EXPECT_EQ(u[0].tl->text(), QStringLiteral(" "));
    EXPECT_EQ(u[0].breite, 10); // fixed start less the right margin
    EXPECT_EQ(u[1].tl->text(), QStringLiteral("Call"));
    EXPECT_EQ(u[1].breite, 90);
    EXPECT_EQ(u[1].schluessel, QStringLiteral("3-1"));
    EXPECT_EQ(u[1].tl->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(u[2].schluessel, QStringLiteral("-r"));
    EXPECT_EQ(u[3].breite, std::min(200, 400) - 10); // half the panel, narrower than the width given
    EXPECT_TRUE(u[3].schluessel.isEmpty());
    // The label after the last entry is left blank and 1 pixel wide.
    EXPECT_EQ(u[4].tl->text(), QStringLiteral(" "));
    EXPECT_EQ(u[4].breite, 1);
    // Positions add up the full widths, 20 and 100; the right margin makes a label narrower but
    // does not move the next one.
    EXPECT_EQ(u[2].tl->x(), 20 + 100);

    std::vector<int> sortiert;
    a.v.OnSortiereNachKey = [&](int k) { sortiert.push_back(k); };
    a.v.UeberschriftKlick(1);
    a.v.UeberschriftKlick(2); // "-r" has no number before its "-": key 0
    a.v.UeberschriftKlick(3); // no key: no sort
    EXPECT_EQ(sortiert, (std::vector<int> { 3, 0 }));

    // The other form: caption, left margin, width; keys stay. More than 51 entries: the rest ignored.
    QString zeile;
    for (int i = 0; i < 60; ++i)
        zeile += QStringLiteral("S%1,5,30;").arg(i);
    a.v.brLayoutListe1Ueberschrift = zeile;
    a.v.AnpassungUeberschriften();
    EXPECT_EQ(u[1].schluessel, QStringLiteral("3-1"));
    EXPECT_EQ(u[50].tl->text(), QStringLiteral("S50"));
    // In this form the left margin comes off the width, 30 - 5 = 25, and is added to the position:
    // S1 starts after the 30 of S0 plus its own 5.
    EXPECT_EQ(u[50].breite, 25);
    EXPECT_EQ(u[50].randLinks, 5);
    EXPECT_EQ(u[1].tl->x(), 30 + 5);

    // Captions are dragged onto each other only once the view allows it, and only captions.
    std::vector<std::pair<QLabel*, QLabel*>> fallen;
    a.v.UeberschriftDragDrop
        = [&](QLabel* ziel, QLabel* quelle, QPoint) { fallen.emplace_back(ziel, quelle); };
    QMimeData eine;
    // The payload is the index of the dragged caption, which is how the drop finds u[1] as its
    // source. The foreign data carries the same "1" as plain text and must still be refused, so
    // the MIME type decides and not the content.
    eine.setData(TpzPaintDBCtrlGrid::UeberschriftMime(), "1");
    QMimeData fremd;
    fremd.setText(QStringLiteral("1"));
    auto betritt = [&](QMimeData* m) {
        // sendEvent runs the handler before it returns, so the accepted flag can be read right
        // after it.
        QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction, m, Qt::LeftButton, {});
        QApplication::sendEvent(u[3].tl, &e);
        return e.isAccepted();
    };
    auto faellt = [&](QMimeData* m) {
        QDropEvent e(QPointF(5, 5), Qt::MoveAction, m, Qt::LeftButton, {});
        QApplication::sendEvent(u[3].tl, &e);
    };
    EXPECT_FALSE(betritt(&eine));
    faellt(&eine);
    EXPECT_TRUE(fallen.empty());
    a.v.SpaltenverschiebenErlaubt();
    EXPECT_TRUE(u[3].tl->acceptDrops());
    EXPECT_TRUE(betritt(&eine));
    EXPECT_FALSE(betritt(&fremd));
    faellt(&fremd);
    EXPECT_TRUE(fallen.empty());
    ASSERT_TRUE(betritt(&eine)); // a drop lands where the drag last entered
    faellt(&eine);
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(fallen[0].first, u[3].tl);
    EXPECT_EQ(fallen[0].second, u[1].tl);

    // Only the first list layout takes captions.
    a.v.Layout = ebrLayoutListe2;
    a.v.brLayoutListe1Ueberschrift = QStringLiteral(" ,100,20;X,100,50;");
    a.v.AnpassungUeberschriften();
    // The label still shows S1 from the line before, not X: in the second layout the call leaves
    // the captions as they were.
    EXPECT_EQ(u[1].tl->text(), QStringLiteral("S1"));
}

TEST(DBListeZeilen, RowHeightAndPanelHeight)
{
    using E = TpzBrowDBListeCtrl::ZeilenEingabe;
    struct Case
    {
        const char* name;
        E e;
        int h;
    };
    auto mk
        = [](enumbrLayoutInhalt l, int s, bool eng, bool klein, int def, double fak, double scale, bool max) {
              E e;
              e.layout = l;
              e.spacing = s;
              e.engeZeilen = eng;
              e.h = 40;
              e.headklein = klein;
              e.defaultRowHeight = def;
              e.rowHeightFaktor = fak;
              e.rowHeightScale = scale;
              e.maximiert = max;
              e.fontFaktorHeight = 1.5;
              return e;
          };
    // A small header replaces the 40 with the default row of 18, times the factor if one is set:
    // 18 * 1.5 = 27. Scaling gives 40 * 1.25 = 50, while 0.1 is ignored. In the maximised case
    // just one of the two doublings counts, so 18 becomes 36 and not 72, and the widest spacing
    // has no effect.
    const Case cases[] = {
        { "normal spacing", mk(ebrLayoutListe1, 1, false, false, 0, 0, 0, false), 40 },
        { "tight, first list", mk(ebrLayoutListe1, 0, false, false, 0, 0, 0, false), 26 },
        { "tight, narrow rows set", mk(ebrLayoutListe1, 0, true, false, 0, 0, 0, false), 34 },
        { "tight, second list", mk(ebrLayoutListe2, 0, false, false, 0, 0, 0, false), 34 },
        { "wide", mk(ebrLayoutListe1, 2, false, false, 0, 0, 0, false), 48 },
        { "widest", mk(ebrLayoutListe1, 3, false, false, 0, 0, 0, false), 64 },
        { "small header: default row", mk(ebrLayoutListe1, 1, false, true, 18, 0, 0, false), 18 },
        { "small header: factor", mk(ebrLayoutListe1, 1, false, true, 18, 1.5, 0, false), 27 },
        { "scaled", mk(ebrLayoutListe1, 1, false, false, 0, 0, 1.25, false), 50 },
        { "scale too small ignored", mk(ebrLayoutListe1, 1, false, false, 0, 0, 0.1, false), 40 },
        { "maximised", mk(ebrLayoutListe1, 3, false, true, 18, 2, 2, true), 36 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TpzBrowDBListeCtrl::Zeilenhoehe(c.e), c.h) << c.name;

    // The panel grows with the breakpoints its width falls below: 800 lies above them and keeps
    // 20, 500 is below 600 and gives 34, and 300 is below 400 too and gives 92.
    const std::array<int, 3> bp { 600, 400, 200 };
    EXPECT_EQ(TpzBrowDBListeCtrl::PanelHoehe(20, 800, bp), 20);
    EXPECT_EQ(TpzBrowDBListeCtrl::PanelHoehe(20, 500, bp), 34);
    EXPECT_EQ(TpzBrowDBListeCtrl::PanelHoehe(20, 300, bp), 2 * 20 + 14 + 38); // 54, then 54 + 38
    EXPECT_EQ(TpzBrowDBListeCtrl::PanelHoehe(10, 100, bp), 37 * 2 + 26 + 70);

    // Row count from the grid's height; the maximised state and header size follow.
    Ansicht a(400, 200);
    a.v.ItemHeight = 20;
    a.v.Reinit_();
    EXPECT_TRUE(a.v.CellcountsInitialisiert);
    EXPECT_EQ(a.v.DBControl->PanelHeight, 20);
    EXPECT_EQ(a.v.DBControl->RowCount, 10);
    a.v.browmax = true;
    a.v.Reinit_();
    // Maximised rows grow from 20 to 24 pixels, and just whole rows count: 200 / 24 leaves 8.
    EXPECT_EQ(a.v.DBControl->PanelHeight, 24);
    EXPECT_EQ(a.v.DBControl->RowCount, 8);
    bool resized = false;
    a.v.SetDBListeHeaderPanelGroesse(false, resized);
    EXPECT_TRUE(resized);
    EXPECT_EQ(a.v.HeaderHoehe, 30);
}

TEST(DBListeTreffer, HitTestAndMarkingRectangle)
{
    Ansicht a(400, 200);
    a.v.DBControl->PanelHeight = 20;
    EXPECT_EQ(a.v.getRefFromXY(10, 10), -1); // nothing painted
    // Panel index, row id, mark and cached text, entered by hand in place of a paint.
    a.v.arrZellen = { { 0, 11, false, {} }, { 1, 12, false, {} }, { 2, 13, false, {} } };
    struct Case
    {
        int x, y;
        qint64 ref;
    };
    // Panel rows start at y 1, not 0: with a height of 20, y 20 still belongs to the first panel
    // and y 21 to the second.
    const Case cases[] = { { 10, 1, 11 }, { 10, 20, 11 }, { 10, 21, 12 }, { 399, 40, 12 }, { 5, 55, 13 },
        { 5, 190, 13 } /* below the last row */ };
    for (const Case& c : cases)
        EXPECT_EQ(a.v.getRefFromXY(c.x, c.y), c.ref) << c.x << "," << c.y;

    // Panel 1 spans y 21..40: the current rectangle marks, the maximal one only lists.
    a.v.ErstelleArrMarkierungImBereich(0, 0, 400, 40, 0, 25, 400, 30);
    ASSERT_EQ(a.v.arrMarkierung.size(), 2u);
    EXPECT_EQ(a.v.arrMarkierung[0].hrowID, 11);
    EXPECT_FALSE(a.v.arrMarkierung[0].mark);
    EXPECT_TRUE(a.v.arrMarkierung[1].mark);
    // y 40 is the last line of panel 1 and y 41 the first of panel 2, so both are marked. Panel 2
    // joins the list although the maximal rectangle ends at 40.
    a.v.ErstelleArrMarkierungImBereich(0, 0, 400, 40, 0, 40, 400, 41); // borders included
    ASSERT_EQ(a.v.arrMarkierung.size(), 3u);
    EXPECT_TRUE(a.v.arrMarkierung[1].mark);
    EXPECT_TRUE(a.v.arrMarkierung[2].mark);

    // A panel of size 0 hits nothing and divides nothing.
    a.v.DBControl->PanelHeight = 0;
    EXPECT_EQ(a.v.getRefFromXY(10, 10), -1);
    a.v.ErstelleArrMarkierungImBereich(0, 0, 400, 40, 0, 0, 400, 40);
    EXPECT_TRUE(a.v.arrMarkierung.empty());
}

TEST(DBListeMalen, ColourSetsAndShortening)
{
    using F = TpzBrowDBListeCtrl::Farbset;
    struct FCase
    {
        bool mark;
        qint64 ref;
        int index, maus;
        F set;
    };
    // A mark comes first but needs a row id other than -1; next comes the panel under the mouse,
    // where index equals maus. The remaining panels alternate by index, odd ones taking Allg1 and
    // even ones Allg2.
    const FCase fc[]
        = { { true, 5, 3, 3, F::Mark }, { true, -1, 3, 3, F::Current }, { false, 5, 3, 3, F::Current },
              { false, 5, 3, 1, F::Allg1 }, { false, 5, 0, 1, F::Allg2 }, { false, 5, 4, -1, F::Allg2 } };
    for (const FCase& c : fc)
        EXPECT_EQ(TpzBrowDBListeCtrl::WaehleFarbset(c.mark, c.ref, c.index, c.maus), c.set) << c.index;

    // Measures one unit per character, so room in the tables below is a count of characters and
    // the results do not depend on a font.
    auto zeichen = [](const QString& s) { return int(s.size()); };
    struct DCase
    {
        const char* s;
        int room;
        bool umbruch;
        const char* erwartet;
    };
    // With 9 characters of room the century goes. Where wrapping is allowed the year keeps its
    // digits and a space is put before it, so that "14.12." with its 6 characters can stand on a
    // line of its own.
    const DCase dc[] = { { "14.12.2026", 10, false, "14.12.2026" }, { "14.12.2026", 9, false, "14.12.26" },
        { "14.12.2026", 6, true, "14.12. 2026" }, { "14.12.26", 6, true, "14.12. 26" },
        { "Hallo Welt", 3, false, "Hallo Welt" } };
    for (const DCase& c : dc)
        EXPECT_EQ(TpzBrowDBListeCtrl::KuerzeDatum(QString::fromUtf8(c.s), zeichen, c.room, c.umbruch),
            QString::fromUtf8(c.erwartet))
            << c.s << " " << c.room;

    struct ZCase
    {
        const char* s;
        int room;
        char sep;
        const char* erwartet;
    };
    // Shortening starts only at a zero as last decimal: "12,50" becomes "12,5" with room for 4,
    // and loses its decimals altogether with room for 3. The result may stay wider than the room:
    // "1.230" with a dot as separator stops at "1.23", four characters where three would fit.
    const ZCase zc[] = {
        { "12,50", 4, ',', "12,5" },
        { "12,50", 3, ',', "12" },
        { "12,55", 3, ',', "12,55" }, // last decimal not zero: not shortened
        { "1.230", 3, ',', "1.230" }, // a thousands dot is no decimal
        { "1.230", 3, '.', "1.23" },
        { "3,000", 1, ',', "3" },
        { "DL1ABC", 2, ',', "DL1ABC" },
        { "12,50", 10, ',', "12,50" },
    };
    for (const ZCase& c : zc)
        EXPECT_EQ(
            TpzBrowDBListeCtrl::KuerzeZahl(QString::fromUtf8(c.s), zeichen, c.room, QChar::fromLatin1(c.sep)),
            QString::fromUtf8(c.erwartet))
            << c.s << " " << c.room;

    struct SCase
    {
        const char* schluessel;
        int k;
        bool sortiert;
    };
    // The numbers between the hyphens are compared whole, so key 3 is found in "1-3" but not in
    // "13". An empty key does not count as key 0.
    const SCase sc[] = { { "3", 3, true }, { "3-1", 3, true }, { "1-3", 3, true }, { "13", 3, false },
        { "-r", 3, false }, { "", 0, false }, { "2-4", 4, true } };
    for (const SCase& c : sc)
        EXPECT_EQ(TpzBrowDBListeCtrl::IstSortSpalte(QString::fromLatin1(c.schluessel), c.k), c.sortiert)
            << c.schluessel << " " << c.k;

    // The space after the hyphen gives the text a place to wrap; a hyphen that already has spaces
    // around it stays as it is.
    EXPECT_EQ(TpzBrowDBListeCtrl::HyphenUmbruch(QStringLiteral("Bad-Homburg - Ost")),
        QStringLiteral("Bad- Homburg - Ost"));
    EXPECT_EQ(TpzPaintDBCtrlGrid::LeerTextFarbe(Qt::black), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(TpzPaintDBCtrlGrid::LeerTextFarbe(Qt::white), QColor(0x99, 0x99, 0x99));
}

// --- on a real table ---------------------------------------------------------------------------

class DBListeTabelle : public ::testing::Test
{
protected:
    // The row height is set before Reinit_, which derives the row count from it, and the list is
    // opened after that. The paint hook is set last, so the counter starts with the one repaint at
    // the end.
    void SetUp() override
    {
        conn = memVerbindung();
        treiber = oeffneTestTabelle(conn, QStringLiteral("BROWLISTE"));
        fuelleBrowTabelle(*conn, QStringLiteral("BROWLISTE"), 30);
        a.v.SetTabelle(conn, QStringLiteral("BROWLISTE"), QStringLiteral("hrowID"));
        a.v.ItemHeight = 20;
        a.fenster.show();
        // repaint() does nothing on a hidden widget, so without this wait the cells the tests read
        // might never be filled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&a.fenster));
        a.v.Reinit_();
        QString f;
        ASSERT_TRUE(a.v.Oeffnen(&f)) << f.toStdString();
        // The view's steps for one panel: the preparation supplies row id, selection and any
        // cached text, PaintPanelVorTextout readies the panel for its text, and the cells follow.
        // A false from either step ends the panel early.
        a.v.OnPaintPanel = [this](TpzBrowDBListeCtrl* v, int index, QPainter& p) {
            qint64 ref = -1;
            bool sel = false;
            QString text;
            int t1 = 0, t2 = 0, tm = 0;
            if (!v->VorbereitungPaintPanel(index, ref, sel, text, t1, t2, tm))
                return;
            // An empty text is the sign that the view has none cached for this panel; the tests of
            // the cache rest on this counter.
            if (text.isEmpty()) {
                ++gebaut;
                text = v->FeldText(QStringLiteral("Call")) + u';' + QString::number(ref);
            }
            if (!v->PaintPanelVorTextout(p, text, ref, sel, -1, index))
                return;
            // linksstart is 0 or, once columns are paged, negative, so the cells slide out to the
            // left.
            int left = v->linksstart;
            v->DoText(p, text, left, 100, 600, false, false, -1, false, false);
            // The cells together are declared wider than the grid of 400, which is what makes
            // column paging possible at all; the farthest shift is 400 - 1000 = -600.
            v->Alltextwidth = 1000;
        };
        a.v.DBControl->repaint();
    }
    // Row ids by panel as of the last paint. After a change to the table the grid has to be
    // repainted before this shows it.
    std::vector<qint64> gezeigt() const
    {
        std::vector<qint64> r;
        for (const auto& z : a.v.arrZellen)
            r.push_back(z.hrowID);
        return r;
    }
    Meldungen meldungen;
    std::shared_ptr<TSqlConnection> conn;
    std::unique_ptr<TSqLiteDriver> treiber;
    // Declared after the connection and the driver, so the view is destroyed before them.
    Ansicht a { 400, 200 };
    // Texts built by the paint hook since a test last set this to 0.
    int gebaut = 0;
};

TEST_F(DBListeTabelle, PaintsTheVisibleRowsAndReusesTextsOnMoves)
{
    EXPECT_EQ(a.v.DBControl->RowCount, 10);
    EXPECT_EQ(gezeigt(), (std::vector<qint64> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_TRUE(a.v.arrZellen[0].text.endsWith(QStringLiteral(";1")));
    EXPECT_TRUE(a.v.arrZellen[0].mark);
    EXPECT_EQ(gebaut, 10);

    // Moving within the screen keeps every row in its panel: no text is built again.
    gebaut = 0;
    a.v.LineDown();
    EXPECT_EQ(a.v.GetCurrentDatRef(), 2);
    EXPECT_EQ(gebaut, 0);
    // The mark in the cells follows the current record, so after one step down it sits on the
    // second panel.
    EXPECT_TRUE(a.v.arrZellen[1].mark);
    // A page down scrolls: the rows change panels and are built anew.
    a.v.PageDown(); // 9 panels
    // Nine on from record 2 is 11, one below the screen. The list scrolls by a single row, yet
    // that puts another record into each of the ten panels, so no cached text fits any more.
    EXPECT_EQ(a.v.GetCurrentDatRef(), 11);
    EXPECT_EQ(gezeigt().back(), 11);
    EXPECT_EQ(gebaut, 10);
    // An ordinary repaint builds every text; the user's hooks run once per panel.
    gebaut = 0;
    int felder = 0, farben = 0;
    a.v.OnGetueberschrift = [&] { ++felder; };
    a.v.OnGetColors = [&] { ++farben; };
    a.v.DBControl->repaint();
    EXPECT_EQ(gebaut, 10);
    EXPECT_EQ(felder, 10);
    EXPECT_EQ(farben, 10);
}

TEST_F(DBListeTabelle, ColumnPagingKeysAndRefresh)
{
    EXPECT_TRUE(a.v.RechtsMoeglich());
    EXPECT_FALSE(a.v.LinksMoeglich());
    gebaut = 0;
    QTest::keyClick(a.v.DBControl, Qt::Key_Right);
    // One step is half the grid's width of 400. The header below must move by the same amount, or
    // the captions would no longer stand above their columns.
    EXPECT_EQ(a.v.linksstart, -200);
    EXPECT_EQ(a.v.DBListeHeaderPanelInner->x(), -200);
    EXPECT_EQ(a.v.GetCurrentDatRef(), 1); // paged the columns, did not move
    EXPECT_EQ(gebaut, 0); // the rows stayed: cached texts
    a.v.ListeNachRechts();
    a.v.ListeNachRechts();
    EXPECT_EQ(a.v.linksstart, -600); // never past the last column
    EXPECT_FALSE(a.v.ListeNachRechts());
    QTest::keyClick(a.v.DBControl, Qt::Key_Right);
    EXPECT_EQ(a.v.GetCurrentDatRef(), 2); // at the edge Right moves a record
    // With Ctrl the key pages the columns back by one step, -600 + 200, and the record stays.
    QTest::keyClick(a.v.DBControl, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(a.v.linksstart, -400);
    while (a.v.ListeNachLinks()) { }
    EXPECT_EQ(a.v.linksstart, 0);
    QTest::keyClick(a.v.DBControl, Qt::Key_Left);
    EXPECT_EQ(a.v.GetCurrentDatRef(), 1);

    // Other list layouts never page.
    a.v.Layout = ebrLayoutListe2;
    EXPECT_FALSE(a.v.ListeNachRechts());
    a.v.Layout = ebrLayoutListe1;

    QTest::keyClick(a.v.DBControl, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(a.v.GetCurrentDatRef(), 30);
    QTest::keyClick(a.v.DBControl, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(a.v.GetCurrentDatRef(), 1);
    // Nine on from record 1, as with a plain page down. The next combination, with the Up key, is
    // not handled: the call returns false and the position stays.
    QTest::keyClick(a.v.DBControl, Qt::Key_PageDown, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(a.v.GetCurrentDatRef(), 10);
    EXPECT_FALSE(a.v.iProcessPostCommand(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Up));
    EXPECT_EQ(a.v.GetCurrentDatRef(), 10);

    // A refresh keeps the record even when rows before it went away.
    QString f;
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM BROWLISTE WHERE hrowID < 5"), &f)) << f.toStdString();
    // Record 10 is now the sixth row. A refresh that kept the place in the list instead of the row
    // id would land on record 14.
    a.v.refresh_Position();
    EXPECT_EQ(a.v.GetCurrentDatRef(), 10);
    EXPECT_EQ(a.v.FilterCount, 26);
    a.v.DBControl->repaint();
    EXPECT_EQ(gezeigt().front(), 5);
}

TEST_F(DBListeTabelle, EscapeReachesTheOwnerAndRowZeroIsNoRecord)
{
    std::vector<int> gesehen;
    TpzBrowDBListeCtrl* absender = nullptr;
    a.v.OnOwnerKeyDown = [&](TpzBrowDBListeCtrl* s, int& key, Qt::KeyboardModifiers) {
        absender = s;
        gesehen.push_back(key);
        // The key comes in by reference, and setting it to 0 tells the view that the owner has
        // dealt with it.
        key = 0;
    };
    QTest::keyClick(a.v.DBControl, Qt::Key_Escape);
    EXPECT_EQ(gesehen, (std::vector<int> { Qt::Key_Escape }));
    EXPECT_EQ(absender, &a.v);
    QTest::keyClick(a.v.DBControl, Qt::Key_F5);
    // F5 is not passed on to the owner, so the list still holds just the Escape.
    EXPECT_EQ(gesehen.size(), 1u);

    QString f;
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO BROWLISTE (hrowID, Call, Nr) VALUES (0, 'X', 1)"), &f))
        << f.toStdString();
    a.v.refresh_Position();
    a.v.FirstPage();
    EXPECT_EQ(a.v.GetCurrentDatRef(), 0);
    // GetCurrentRec gives 0 when a record is current and 1 when there is none. Row id 0 counts as
    // none although such a row exists; one line further down a real record is current again.
    EXPECT_EQ(a.v.GetCurrentRec(), 1);
    a.v.LineDown();
    EXPECT_EQ(a.v.GetCurrentRec(), 0);

    // An empty query paints no panel.
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM BROWLISTE"), &f)) << f.toStdString();
    a.v.refresh_Position();
    a.v.DBControl->repaint();
    EXPECT_EQ(a.v.DBControl->PanelCount(), 0);
    EXPECT_EQ(a.v.GetCurrentRec(), 1);
    // An empty table is an ordinary state and raises no error message, unlike the dropped table in
    // the last test.
    EXPECT_TRUE(meldungen.fehler.isEmpty());
}

TEST_F(DBListeTabelle, PagingButtonsMouseAndCaptions)
{
    a.v.SetLinksRechtsVisible();
    EXPECT_EQ(a.v.btnnachrechts->toolTip(), QStringLiteral("rechts mehr anzeigen"));
    EXPECT_EQ(a.v.btnnachlinks->toolTip(), QStringLiteral("Inhalt links anzeigen"));
    EXPECT_TRUE(a.v.btnnachrechts->isVisibleTo(&a.fenster));
    EXPECT_TRUE(a.v.btnnachrechts->isEnabled());
    // At the left edge there is nothing to page back to. The button becomes usable after the first
    // step to the right.
    EXPECT_FALSE(a.v.btnnachlinks->isEnabled());
    QTest::mouseClick(a.v.btnnachrechts, Qt::LeftButton);
    EXPECT_EQ(a.v.linksstart, -200);
    EXPECT_TRUE(a.v.btnnachlinks->isEnabled());
    QTest::mouseClick(a.v.btnnachlinks, Qt::LeftButton);
    EXPECT_EQ(a.v.linksstart, 0);
    a.v.Layout = ebrLayoutListe2;
    a.v.SetLinksRechtsVisible();
    EXPECT_FALSE(a.v.btnnachrechts->isVisibleTo(&a.fenster));
    EXPECT_FALSE(a.v.btnnachlinks->isVisibleTo(&a.fenster));
    a.v.Layout = ebrLayoutListe1;

    // A click makes the record under it current and hands it to the marking.
    std::vector<qint64> markiert;
    a.v.OnMarkiereZeile
        = [&](qint64 ref, Qt::MouseButton, Qt::KeyboardModifiers) { markiert.push_back(ref); };
    std::vector<qint64> gezogen;
    a.v.OnMarkiereUnterMaus = [&](qint64 ref) { gezogen.push_back(ref); };
    // y 65 lies in panel 3, which spans 61 to 80 and shows record 4.
    QTest::mouseClick(a.v.DBControl, Qt::LeftButton, {}, QPoint(50, 65));
    EXPECT_EQ(a.v.GetCurrentDatRef(), 4);
    EXPECT_EQ(markiert, (std::vector<qint64> { 4 }));
    a.v.BrowGridMouseMove(Qt::LeftButton, 50, 105);
    EXPECT_EQ(gezogen, (std::vector<qint64> { 6 }));
    // lastrow holds a row id, LastIndexMouseover a panel index: y 105 lies in panel 5, which shows
    // record 6, while y 125 gives panel 6 itself and not its record 7.
    EXPECT_EQ(a.v.lastrow, 6);
    a.v.BrowGridMouseMove(Qt::NoButton, 50, 125);
    EXPECT_EQ(a.v.LastIndexMouseover, 6);

    // Delete first stands on the highlighted row.
    a.v.DBControl->repaint();
    // Moves the mark to record 8 by hand, away from the current record, so that the call has to
    // find it through the cells.
    for (auto& z : a.v.arrZellen)
        z.mark = z.hrowID == 8;
    EXPECT_TRUE(a.v.PositioniereAufHervorgehobene());
    EXPECT_EQ(a.v.GetCurrentDatRef(), 8);

    // A caption with a key sorts the list when clicked.
    std::vector<int> sortiert;
    a.v.OnSortiereNachKey = [&](int k) { sortiert.push_back(k); };
    a.v.brLayoutListe1Ueberschrift = QStringLiteral(" ,100,20;Call,100,100,2-1;Nr,100,60;");
    a.v.AnpassungUeberschriften();
    QTest::mouseClick(a.v.Ueberschriften[1].tl, Qt::LeftButton);
    QTest::mouseClick(a.v.Ueberschriften[2].tl, Qt::LeftButton);
    EXPECT_EQ(sortiert, (std::vector<int> { 2 }));
}

TEST(DBListeZellen, TextCellsAdvanceTheirLeftEdge)
{
    Ansicht a(400, 200);
    a.v.DBControl->PanelHeight = 20;
    QImage bild(400, 20, QImage::Format_RGB32);
    QPainter p(&bild);
    struct Case
    {
        int left, prozent, maxwidth, erwartet;
    };
    // A cell takes the least of its percentage of 400, its greatest width and the rest of the
    // panel: at 380 half the panel would be 200, but 20 remain. With under 10 pixels left the rest
    // is no longer a limit, so 395 + 50 runs past the edge to 445.
    const Case cases[] = {
        { 0, 100, 120, 120 }, // full width: no gap
        { 395, 100, 50, 445 }, // under 10 pixels left: still the whole width
        { 0, 50, 300, 200 }, // half the panel, narrower than the maximum
        { 0, 10, 300, 40 }, { 380, 50, 300, 400 }, // only what is left of the panel
    };
    for (const Case& c : cases) {
        int left = c.left;
        a.v.DoText(
            p, QStringLiteral("14.12.2026"), left, c.prozent, c.maxwidth, false, false, -1, false, false);
        EXPECT_EQ(left, c.erwartet) << c.left << " " << c.prozent << " " << c.maxwidth;
    }
    int left = 0;
    a.v.DoText2(
        p, QStringLiteral("DL1ABC"), QStringLiteral("Bad-Homburg"), left, 50, 100, true, false, QColor());
    // Both texts share one cell, so the left edge advances once, by 100.
    EXPECT_EQ(left, 100);
    EXPECT_EQ(a.v.GetTextLinks(4, 50), 16);
    EXPECT_EQ(a.v.GetTextLinks(50, 50), 50);
}

TEST(DBListeZellen, SeparatorsTakeTheLineColourOfTheRowsSet)
{
    Ansicht a(400, 200);
    a.v.DBControl->PanelHeight = 20;
    using F = TpzBrowDBListeCtrl::Farbset;
    const QColor linie1(200, 0, 0), linie2(0, 0, 200), grund1(250, 250, 250), grund2(230, 230, 230);
    struct Case
    {
        const char* name;
        bool s, w, zebra;
        bool senkrecht, unten;
    };
    // s asks for vertical and w for horizontal lines; the last two flags say which ones appear.
    // When both are asked for, the backgrounds decide: two row colours leave the vertical line
    // alone, one colour gives the line at the bottom instead.
    const Case cases[] = {
        { "vertical only", true, false, true, true, false },
        { "horizontal only", false, true, true, false, true },
        { "both on zebra rows: the colours part the rows", true, true, true, true, false },
        { "both on rows of one colour: a frame", true, true, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<TpzBrowDBListeCtrl::Farben, 4> f {};
        f[size_t(F::Allg1)] = { grund1, Qt::black, linie1, Qt::black };
        f[size_t(F::Allg2)] = { c.zebra ? grund2 : grund1, Qt::black, linie2, Qt::black };
        f[size_t(F::Current)] = { Qt::yellow, Qt::black, Qt::green, Qt::black };
        f[size_t(F::Mark)] = { Qt::cyan, Qt::black, Qt::magenta, Qt::black };
        a.v.SetDBListeColor(f, c.s, c.w, false);
        // Panel 1 takes the colours of Allg1 and panel 2 those of Allg2, so both line colours are
        // checked.
        for (int index : { 1, 2 }) {
            QImage bild(400, 20, QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter p(&bild);
            a.v.arrZellen.assign(1, { index, 5, false, {} });
            ASSERT_TRUE(a.v.PaintPanelVorTextout(p, QString(), 5, false, -1, index));
            int left = 0;
            // A cell of 100 with a gap of 10: the separator stands in the middle of the gap.
            a.v.DoText(p, QStringLiteral("DL1ABC"), left, 50, 100, false, false, 0, false, false);
            // Ends the drawing on the image before its pixels are read.
            p.end();
            const QColor linie = index == 1 ? linie1 : linie2;
            EXPECT_EQ(QColor(bild.pixel(95, 5)) == linie, c.senkrecht) << index;
            // y 19 is the last line of a panel 20 pixels high.
            EXPECT_EQ(QColor(bild.pixel(50, 19)) == linie, c.unten) << index;
        }
    }
}

TEST(DBListeZellen, PictureCellsAndThePictureCache)
{
    Ansicht a(400, 200);
    a.v.DBControl->PanelHeight = 40;
    QImage rot(10, 10, QImage::Format_RGB32);
    rot.fill(Qt::red);
    // The top row of red pixels in the first ten columns, -1 for none.
    auto rotOben = [](const QImage& b) {
        for (int y = 0; y < b.height(); ++y)
            if (QColor(b.pixel(5, y)) == QColor(Qt::red))
                return y;
        return -1;
    };
    QImage b1(400, 40, QImage::Format_RGB32);
    b1.fill(Qt::white);
    // Copied while still white; QImage shares its data only until one side is painted, so drawing
    // on b1 leaves b2 blank.
    QImage b2 = b1;
    int left = 0;
    {
        QPainter p(&b1);
        a.v.DoBild(p, &rot, left, 50, 100);
        EXPECT_EQ(left, 100);
        // The left edge moves on without a picture too, so the cells after it keep their columns.
        a.v.DoBild(p, nullptr, left, 50, 100); // no picture: the cell stays empty
        EXPECT_EQ(left, 200);
        a.v.DoBild(p, &rot, left, 100, 300); // only what is left of the panel
        EXPECT_EQ(left, 400);
    }
    left = 0;
    {
        QPainter p(&b2);
        a.v.DoBildText(p, &rot, QStringLiteral(" 14.12.2026 "), left, 10, 300, true);
        EXPECT_EQ(left, 40);
    }
    // The picture sits on the middle line alone, on the first line above a text.
    ASSERT_GE(rotOben(b1), 0);
    // Without this check a missing picture in b2, reported as -1, would pass the comparison below.
    ASSERT_GE(rotOben(b2), 0);
    EXPECT_LT(rotOben(b2), rotOben(b1));
    int text = 0; // the text's pixels under the picture
    // Counts from the lower edge of the picture, which is 10 pixels high, across the 40 pixels of
    // the cell.
    for (int y = rotOben(b2) + 10; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            text += QColor(b2.pixel(x, y)) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(text, 0);

    EXPECT_EQ(a.v.GetBitmapCache(7, QStringLiteral("DL1ABC"), 10, 10), nullptr);
    a.v.SetBitmapCache(7, QStringLiteral("DL1ABC"), rot);
    a.v.SetBitmapCache(8, QStringLiteral("DL2XY"), rot);
    ASSERT_NE(a.v.GetBitmapCache(7, QStringLiteral("DL1ABC"), 10, 10), nullptr);
    EXPECT_EQ(*a.v.GetBitmapCache(7, QStringLiteral("DL1ABC"), 10, 10), rot);
    EXPECT_EQ(a.v.aktitemtext, QStringLiteral("DL2XY"));
    // Another text is a miss but leaves the stored entries alone; a changed row height or picture
    // size, as below, empties the whole cache.
    EXPECT_EQ(a.v.GetBitmapCache(7, QStringLiteral("DL1ABD"), 10, 10), nullptr); // text changed
    a.v.SetBitmapCache(7, QStringLiteral("DL1ABD"), rot); // replaces the row's picture
    EXPECT_EQ(a.v.arrBitmap.size(), 2u);
    a.v.DBControl->PanelHeight = 30; // another row height: the cache is emptied
    EXPECT_EQ(a.v.GetBitmapCache(8, QStringLiteral("DL2XY"), 10, 10), nullptr);
    EXPECT_TRUE(a.v.arrBitmap.empty());
    a.v.SetBitmapCache(8, QStringLiteral("DL2XY"), rot);
    EXPECT_EQ(a.v.GetBitmapCache(8, QStringLiteral("DL2XY"), 12, 10), nullptr); // another size
    EXPECT_TRUE(a.v.arrBitmap.empty());
}

TEST(DBListeMuster, PatternAndTheEmptyTextsBackground)
{
    TpzPaintDBCtrlGrid g;
    EXPECT_EQ(g.Muster(), ePaintPNone);
    EXPECT_EQ(g.LeerHintergrund(), QColor(Qt::white));
    // Read from the setups at run time, so the test does not tie itself to one page colour.
    const QColor seite = TColors::toQColor(ToSetups.HintergrundColor_gc());
    struct Case
    {
        enumPaintPanelMuster m;
        QColor grund;
    };
    const Case cases[] = { { ePaintPSeiten, seite }, { ePaintPSeitenHell, seite },
        { ePaintPSeitenHellHell, Qt::white }, { ePaintPNone, Qt::white } };
    for (const Case& c : cases) {
        g.SetMuster(c.m);
        EXPECT_EQ(g.Muster(), c.m);
        EXPECT_EQ(g.LeerHintergrund(), c.grund) << int(c.m);
    }
}

TEST_F(DBListeTabelle, TheMarkingRectangleIsDrawnWhileDragging)
{
    std::vector<std::pair<qint64, bool>> gesehen;
    a.v.OnMarkiereRechteck = [&](qint64 ref, bool mark) { gesehen.emplace_back(ref, mark); };
    a.v.BrowGridMouseDown(Qt::LeftButton, {}, 150, 5);
    EXPECT_TRUE(a.v.DBControl->Markierrahmen.isEmpty());
    a.v.BrowGridMouseMove(Qt::LeftButton, 300, 45);
    // The frame runs from the point of the press to the mouse, and the press alone draws none.
    EXPECT_EQ(a.v.DBControl->Markierrahmen, QRect(QPoint(150, 5), QPoint(300, 45)));
    EXPECT_FALSE(gesehen.empty());
    // grab() renders the grid anew, frame included. The two pixels read lie on the same line, and
    // just the first is between x 150 and 300.
    const QImage bild = a.v.DBControl->grab().toImage();
    EXPECT_NE(QColor(bild.pixel(250, 30)), QColor(Qt::white)); // covered
    EXPECT_EQ(QColor(bild.pixel(350, 30)), QColor(Qt::white));
    a.v.BrowGridMouseUp();
    EXPECT_TRUE(a.v.DBControl->Markierrahmen.isEmpty());

    // Ctrl and Alt clicks mark single rows; they draw no rectangle.
    gesehen.clear();
    a.v.BrowGridMouseDown(Qt::LeftButton, Qt::ControlModifier, 150, 5);
    a.v.BrowGridMouseMove(Qt::LeftButton, 300, 45);
    EXPECT_TRUE(a.v.DBControl->Markierrahmen.isEmpty());
    EXPECT_TRUE(gesehen.empty());
    // Ends the Ctrl run, so the next press starts without its state.
    a.v.BrowGridMouseUp();
    // Nor where the list does not mark rows itself.
    a.v.MarkierRechteckErlaubt = [] { return false; };
    a.v.BrowGridMouseDown(Qt::LeftButton, {}, 150, 5);
    a.v.BrowGridMouseMove(Qt::LeftButton, 300, 45);
    EXPECT_TRUE(a.v.DBControl->Markierrahmen.isEmpty());
}

TEST_F(DBListeTabelle, AFailedReadIsShownNotTakenForNoRecord)
{
    QString f;
    ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE BROWLISTE"), &f)) << f.toStdString();
    // The query now fails, as its table is gone while the list is still open.
    a.v.refresh_Position();
    EXPECT_FALSE(meldungen.fehler.isEmpty());
    meldungen.fehler.clear();
    // These are the same values as for an empty table, so the error message is what tells a failed
    // read from a list without records.
    EXPECT_EQ(a.v.GetCurrentDatRef(), 0);
    EXPECT_EQ(a.v.GetCurrentRec(), 1);
}

} // namespace
