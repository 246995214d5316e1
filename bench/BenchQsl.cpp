// The QSL card libraries with 10,000 cards and a folder of 10,000 picture files: the card list
// from the table and from the listing cache beside a prepared SQLite walk of the same columns;
// the picture view opened until its first screen shows beside a plain decode of the same
// thumbnails; and the longest stall of the GUI thread while the picture view scrolls to the end.
#include "BenchAnker.h"
#include "BenchAnwendung.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"

#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/TQSLBildGitter.h"
#include "photos/qsl/TQSLBildModell.h"
#include "photos/qsl/TQSLKarten.h"
#include "photos/qsl/TQSLThumbLader.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int Karten = 10000;

QApplication& qslApp()
{
    return benchAnwendung();
}

QByteArray qslJpeg(int w, int h, QColor c)
{
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(c);
    QByteArray bytes;
    QBuffer p(&bytes);
    p.open(QIODevice::WriteOnly);
    b.save(&p, "JPG");
    return bytes;
}

struct QslWelt
{
    QTemporaryDir dir;
    QString daten, ordner, dbDatei;
    std::unique_ptr<TQSLKarten> fenster;

    QslWelt()
    {
        qslApp();
        daten = dir.path() + QStringLiteral("/");
        ordner = daten + QStringLiteral("bilder/");
        QDir().mkpath(ordner);
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
        ToSetups.getDirs()->setDirBildertauschQSL(ordner);
        // The sibling's picture tables too, or they would be made in the working folder.
        const QString dk = daten + QStringLiteral("dk/");
        QDir().mkpath(dk);
        ToSetups.getDirs()->setDirDatenDK(dk);
        benchDatenbankenStarten();
        const QString vorlage = daten + QStringLiteral("karte.jpg");
        {
            QFile f(vorlage);
            f.open(QIODevice::WriteOnly);
            f.write(qslJpeg(200, 130, Qt::darkCyan));
        }
        TdbFoto s(eQSLFotoWj);
        s.StartCache(false);
        for (int i = 1; i <= Karten; ++i) {
            s.fuerAddTitel = QStringLiteral("DL%1ABC").arg(i);
            s.fuerAddBemerkungAutor = QStringLiteral("Karte %1").arg(i);
            s.fuerAddADIF = 230;
            s.Add(vorlage, 0, false, false);
        }
        s.EndCache(true);
        const QByteArray datei = qslJpeg(320, 210, Qt::darkYellow);
        for (int i = 0; i < Karten; ++i) {
            QFile f(ordner + QStringLiteral("f%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(datei);
        }
        TdbFoto::LadeVerzeichnisQSL(QString());
        fenster = std::make_unique<TQSLKarten>();
        fenster->resize(1100, 800);
        fenster->show();
        fenster->DoOnFormShow();
        dbDatei = TQSLThumbLader::QuelleVon(s, QStringLiteral("x")).dbDatei;
    }
};

QslWelt& qslWelt()
{
    return laufFixture<QslWelt>();
}

void qslListe(TQSLKarten& f, int ansicht, bool cache)
{
    f.eAnsichtQSL->setCurrentIndex(ansicht);
    if (!cache) {
        QFile::remove(ToSetups.getDirs()->DirTemp() + QStringLiteral("eQSLFotowj.dat"));
        f.tsallewj.reset();
    }
    f.ListeItemdataQSLchanged = f.ListViewItemdataQSLchanged = true;
    f.initQSL();
}

void BM_QslListeTabelle(benchmark::State& state)
{
    TQSLKarten& f = *qslWelt().fenster;
    f.eOrdner->setCurrentIndex(0);
    for (auto _ : state) {
        qslListe(f, 1, false);
        benchmark::DoNotOptimize(f.ListeQSLNr.size());
    }
    state.counters["Karten"] = double(f.ListeQSLNr.size());
}
BENCHMARK(BM_QslListeTabelle)->Unit(benchmark::kMillisecond);

void BM_QslListeCache(benchmark::State& state)
{
    TQSLKarten& f = *qslWelt().fenster;
    f.eOrdner->setCurrentIndex(0);
    qslListe(f, 1, false); // fills the cache
    for (auto _ : state) {
        qslListe(f, 1, true);
        benchmark::DoNotOptimize(f.ListeQSLNr.size());
    }
    state.counters["Karten"] = double(f.ListeQSLNr.size());
}
BENCHMARK(BM_QslListeCache)->Unit(benchmark::kMillisecond);

void BM_QslListeSqliteWalk(benchmark::State& state)
{
    const QslWelt& w = qslWelt();
    sqlite3* db = nullptr;
    sqlite3_open_v2(w.dbDatei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT hrowID,Titel,Nr,hatImage,Rec,RecSize FROM WJQSL ORDER BY Titel", -1, &st, nullptr);
    for (auto _ : state) {
        QStringList nummern;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const void* rec = sqlite3_column_blob(st, 4);
            benchmark::DoNotOptimize(rec);
            nummern << QString::number(sqlite3_column_int64(st, 0));
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(nummern.size());
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_QslListeSqliteWalk)->Unit(benchmark::kMillisecond);

// The rows of the picture view that intersect its viewport. The cards are laid out row by row
// from the top, so the walk ends at the first card below the viewport.
QList<int> qslSichtbar(TQSLBildGitter* v)
{
    QList<int> r;
    const QRect vp = v->viewport()->rect();
    for (int i = 0; i < v->model()->rowCount(); ++i) {
        const QRect k = v->visualRect(v->model()->index(i, 0));
        if (k.top() > vp.bottom())
            break;
        if (k.intersects(vp))
            r << i;
    }
    return r;
}

// Watches the paints of the picture view as the window shows them: the first screen is complete
// at the first paint that begins with every visible card's thumbnail at hand.
class ErsterSchirmZeuge : public QObject
{
public:
    ErsterSchirmZeuge(TQSLBildGitter* v, TQSLBildModell* m, const QList<int>& rows)
        : m_v(v)
        , m_m(m)
        , m_rows(rows)
    {
        m_v->viewport()->installEventFilter(this);
    }
    ~ErsterSchirmZeuge() override { m_v->viewport()->removeEventFilter(this); }
    bool komplett = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !komplett)
            komplett = std::all_of(m_rows.begin(), m_rows.end(), [this](int r) { return m_m->bildDa(r); });
        return false;
    }

private:
    TQSLBildGitter* m_v;
    TQSLBildModell* m_m;
    QList<int> m_rows;
};

// Opens the picture view and runs the event loop as the window does until the screen with all
// visible thumbnails is painted. Returns the rows visible then.
QList<int> qslErsterSchirm(TQSLKarten& f, QList<int> rows = {})
{
    f.lader()->leereCache();
    // The window stays open at its size, so a real screen of cards is visible.
    f.resize(1100, 800);
    f.show();
    if (rows.isEmpty()) {
        // The rows a screen shows, from an opening before the timed ones.
        qslListe(f, 0, true);
        QCoreApplication::processEvents();
        rows = qslSichtbar(f.ListViewQSL);
        f.lader()->leereCache();
    }
    ErsterSchirmZeuge zeuge(f.ListViewQSL, f.bildModell(), rows);
    // Wakes the loop now and then: a picture that cannot be decoded never arrives.
    QTimer wecker;
    wecker.start(50);
    QElapsedTimer uhr;
    uhr.start();
    qslListe(f, 0, true);
    while (!zeuge.komplett && uhr.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return rows;
}

void BM_QslBilderErsterSchirm(benchmark::State& state)
{
    TQSLKarten& f = *qslWelt().fenster;
    f.eOrdner->setCurrentIndex(0);
    qslListe(f, 1, false);
    const QList<int> rows = qslErsterSchirm(f);
    for (auto _ : state)
        qslErsterSchirm(f, rows);
    state.counters["sichtbar"] = double(rows.size());
}
BENCHMARK(BM_QslBilderErsterSchirm)->Unit(benchmark::kMillisecond);

void BM_QslThumbDecode(benchmark::State& state)
{
    TQSLKarten& f = *qslWelt().fenster;
    f.eOrdner->setCurrentIndex(0);
    QList<int32_t> nummern;
    for (int i : qslErsterSchirm(f))
        nummern << f.bildModell()->nummer(i);
    sqlite3* db = nullptr;
    sqlite3_open_v2(qslWelt().dbDatei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Thumb FROM WJQSL WHERE QSLNr=?1", -1, &st, nullptr);
    for (auto _ : state) {
        for (int32_t nr : nummern) {
            sqlite3_bind_int(st, 1, nr);
            if (sqlite3_step(st) == SQLITE_ROW) {
                QImage b;
                b.loadFromData(
                    static_cast<const uchar*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
                benchmark::DoNotOptimize(b.width());
            }
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_QslThumbDecode)->Unit(benchmark::kMillisecond);

// Scrolls the picture view of the table library and of the folder to the end; the counter is
// the longest time the GUI thread spent on one step (event handling and painting).
void BM_QslScrollen(benchmark::State& state)
{
    TQSLKarten& f = *qslWelt().fenster;
    const int bib = int(state.range(0));
    f.eOrdner->setCurrentIndex(
        bib == 0 ? 0 : f.eOrdner->findText(QStringLiteral("QSL-Fotos"), Qt::MatchContains));
    double laengste = 0;
    for (auto _ : state) {
        f.lader()->leereCache();
        qslListe(f, 0, true);
        TQSLBildGitter* v = f.ListViewQSL;
        QScrollBar* sb = v->verticalScrollBar();
        sb->setValue(0);
        QElapsedTimer uhr;
        while (true) {
            uhr.start();
            QCoreApplication::processEvents();
            v->viewport()->grab();
            laengste = std::max(laengste, double(uhr.nsecsElapsed()) / 1e6);
            if (sb->value() >= sb->maximum())
                break;
            sb->setValue(sb->value() + v->viewport()->height());
        }
        f.lader()->warte();
        QCoreApplication::processEvents();
    }
    state.counters["laengste_ms"] = laengste;
    std::printf("QSL picture view %s: longest GUI-thread stall while scrolling %.1f ms (goal < 50 ms)\n",
        bib == 0 ? "table library" : "folder library", laengste);
}
BENCHMARK(BM_QslScrollen)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

MORVATH_ANKER("BM_QslListeTabelle", "BM_QslListeSqliteWalk", 2.0,
    "card list of 10,000 cards from the table vs a prepared sqlite3 walk of its columns");
MORVATH_ANKER("BM_QslListeCache", "BM_QslListeSqliteWalk", 1.0,
    "card list of 10,000 cards from the listing cache vs a prepared sqlite3 walk");
MORVATH_ANKER("BM_QslBilderErsterSchirm", "BM_QslThumbDecode", 1.5,
    "picture view opened until its first screen shows vs a plain QImage decode of those thumbnails");
