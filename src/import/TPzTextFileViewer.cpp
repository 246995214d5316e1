#include "import/TPzTextFileViewer.h"

#include "import/TextZeile.h"
#include "platform/FontSubstitution.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

TPzTextFileViewer::TPzTextFileViewer(QWidget* AOwner)
    : QTableWidget(AOwner)
{
    setProperty("vcl", QStringLiteral("TPzTextFileViewer"));
    setRowCount(MaxZeilen);
    setColumnCount(1);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    setColumnWidth(0, 10000);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Columns are aligned by padding characters, which lines them up only in a fixed pitch.
    QFont schrift = FontSubstitution::font(QStringLiteral("Courier New"), 9);
    schrift.setResolveMask(QFont::AllPropertiesResolved);
    setFont(schrift);
}

void TPzTextFileViewer::setFilename(const QString& name)
{
    if (name == FFileName || name.isEmpty())
        return;
    FFileName = name;
    LadeZeilen();
    setIsOpen(true);
}

void TPzTextFileViewer::setIsOpen(bool b)
{
    if (b) {
        LadeZeilen();
    } else {
        m_zeilen.clear();
        for (int r = 0; r < rowCount(); ++r)
            SetzeZelle(r, 0, QString());
    }
    FIsOpen = b;
}

void TPzTextFileViewer::LadeZeilen()
{
    // An unreadable file shows nothing; the wizard reports nothing for a preview.
    TextZeile::LeseZeilen(FFileName, MaxZeilen, m_zeilen);
    setColumnCount(1);
    setColumnHidden(0, false);
    setColumnWidth(0, 10000);
    for (int r = 0; r < rowCount(); ++r) {
        if (r >= m_zeilen.size())
            SetzeZelle(r, 0, QString());
        else
            SetzeZelle(r, 0, m_zeilen.at(r).isEmpty() ? QStringLiteral(" ") : m_zeilen.at(r));
    }
}

void TPzTextFileViewer::SetzeZelle(int r, int c, const QString& text)
{
    if (text.isEmpty()) {
        delete takeItem(r, c);
        return;
    }
    if (QTableWidgetItem* it = item(r, c)) {
        it->setText(text);
        return;
    }
    setItem(r, c, new QTableWidgetItem(text));
}

QString TPzTextFileViewer::ZeilenText(int r) const
{
    const QTableWidgetItem* it = item(r, 0);
    return it ? it->text() : QString();
}

QPoint TPzTextFileViewer::MouseCoord(const QPoint& p) const
{
    return QPoint(columnAt(p.x()), rowAt(p.y()));
}

QStringList TPzTextFileViewer::Ausgerichtet(
    const QStringList& zeilen, QChar trennz, bool zusammen, QChar textzeichen)
{
    // Columns are padded straight to their width: no filler character stands in the text, so
    // every character of the file (an "ÿ" too) shows as it is, and a "|" separator needs no
    // telling apart from the marks.
    std::vector<QStringList> felder;
    felder.reserve(size_t(zeilen.size()));
    std::vector<qsizetype> breite;
    for (const QString& z : zeilen) {
        felder.push_back(
            TextZeile::Felder(TextZeile::Normalisiere(z, trennz, zusammen, textzeichen), trennz));
        const QStringList& f = felder.back();
        // The last column is not closed by a separator and takes no part in the alignment.
        for (qsizetype k = 0; k + 1 < f.size(); ++k) {
            if (size_t(k) >= breite.size())
                breite.push_back(0);
            breite[size_t(k)] = std::max(breite[size_t(k)], f.at(k).size());
        }
    }
    QStringList aus;
    aus.reserve(zeilen.size());
    for (const QStringList& f : felder) {
        QString z;
        for (qsizetype k = 0; k + 1 < f.size(); ++k)
            z += f.at(k).leftJustified(breite[size_t(k)], u' ') + u'|';
        z += f.back();
        aus << z;
    }
    return aus;
}

void TPzTextFileViewer::NeuAufbau()
{
    if (pzTrennzMode == 1) {
        setColumnCount(1);
        setColumnHidden(0, false);
        setColumnWidth(0, 10000);
        const QStringList reihen = Ausgerichtet(m_zeilen, pzTrennz, pzTrennzZusammen, pzTextZeichen);
        for (int r = 0; r < rowCount(); ++r)
            SetzeZelle(r, 0, r < reihen.size() ? reihen.at(r) : QString());
    }
    viewport()->update();
}

void TPzTextFileViewer::SetColMode()
{
    qsizetype n = 0;
    for (int r = 0; r < rowCount(); ++r)
        n = std::max(n, ZeilenText(r).size());
    // Dropping the character columns first empties every cell behind a row's end.
    setColumnCount(1);
    setColumnCount(int(n) + 1);
    setUpdatesEnabled(false);
    for (int r = 0; r < rowCount(); ++r) {
        const QString z = ZeilenText(r);
        for (qsizetype c = 0; c < z.size(); ++c)
            SetzeZelle(r, int(c) + 1, QString(z.at(c)));
    }
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(u'W') + 1;
    for (int c = 1; c <= n; ++c)
        setColumnWidth(c, w);
    for (int k = 1; k <= MaxTrenner; ++k) {
        const int p = pzTrenner[size_t(k)];
        if (p <= 0 || p > n)
            continue;
        setColumnWidth(p, w + fm.horizontalAdvance(u'|'));
        for (int r = 0; r < rowCount(); ++r) {
            const QString z = ZeilenText(r);
            SetzeZelle(r, p, u'|' + (p <= z.size() ? QString(z.at(p - 1)) : QString()));
        }
    }
    setUpdatesEnabled(true);
}

void TPzTextFileViewer::ScrolleZuSpalte1()
{
    // Column 0 is 10000 pixels wide: a short file's character columns could never push it out
    // of view by scrolling, so column mode hides it while it keeps the whole line.
    setColumnHidden(0, columnCount() > 1);
    horizontalScrollBar()->setValue(0);
}

void TPzTextFileViewer::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    emit MausGedrueckt(columnAt(p.x()), rowAt(p.y()), e->button());
    QTableWidget::mousePressEvent(e);
}
