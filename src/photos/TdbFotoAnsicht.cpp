// Showing pictures of a store in widgets: a picture fitted into a panel, and short picture lists
// with framed previews.
#include "photos/TdbFoto.h"

#include "platform/DelphiMath.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

bool TdbFoto::LadeImageAufPanel(
    QLabel* image, QWidget* panelimage, uint8_t index, bool imagethumb, bool Listenichtsuchen)
{
    if (!image || !panelimage)
        return false;
    QImage bild;
    if (!LadeInBMP(bild, imagethumb, index, Listenichtsuchen))
        return false;
    if (bild.width() == 0 || bild.height() == 0)
        return false;
    image->setScaledContents(true);
    image->setPixmap(QPixmap::fromImage(bild));
    const QSize g = PanelEinpassen(bild.size(), panelimage->size());
    // Division truncating toward zero, as for every centring here.
    image->setGeometry((panelimage->width() - g.width()) / 2, (panelimage->height() - g.height()) / 2,
        g.width(), g.height());
    image->show();
    return true;
}

QImage TdbFoto::Vorschau(const QPixmap& bild, QSize control, QSize vorschau, bool mittig, const QColor& grund)
{
    QImage v(vorschau, QImage::Format_RGB32);
    v.fill(grund);
    if (control.isEmpty() || vorschau.isEmpty())
        return v;
    const int w = vorschau.width(), h = vorschau.height();
    const double f = std::max(double(control.height()) / h, double(control.width()) / w);
    const int dw = int(DelphiMath::Trunc(control.width() / f));
    const int dh = int(DelphiMath::Trunc(control.height() / f));
    const int links = (w - dw) / 2;
    const int oben = mittig ? (h - dh) / 2 : 0;
    QPainter p(&v);
    if (!bild.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(links, oben, dw, dh), bild);
    }
    // The frame takes the outermost pixels of the picture's rectangle.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    if (dw > 0 && dh > 0)
        p.drawRect(QRect(links, oben, dw - 1, dh - 1));
    return v;
}

void TdbFoto::ErstelleListView(QListWidget* listview, QSize gross, QSize klein, bool miterste,
    const QString& suche, bool mitcaption, bool anzeigevonwo, QStringList* ListeNr)
{
    if (!listview)
        return;
    listview->clear();
    const bool icons = listview->viewMode() == QListView::IconMode;
    const QSize wh = icons ? gross : klein;
    listview->setEnabled(false);
    listview->setIconSize(wh);
    listview->setResizeMode(QListView::Adjust);
    if (icons)
        listview->setGridSize(QSize(wh.width() + 30, wh.height() + 30));
    const QColor grund = listview->palette().color(QPalette::Normal, QPalette::Base);

    // A working list is walked entry by entry. An entry whose file or record is gone ends the
    // store's own walk, which would silently cut the list short there: here it keeps its item,
    // an empty frame without texts, so every later entry is still listed and item i stays entry i.
    const bool liste = typ == eFotoListe;
    bool da = true;
    const auto erste = [&] {
        if (!liste)
            return da = Erste(0, QString(), false);
        if (ListeCount() == 0)
            return false;
        da = FindeMitNr(0, -1);
        return true;
    };
    const auto naechste = [&] {
        if (!liste)
            return da = Naechste(false, false, false);
        if (aktListeIndex + 1 >= ListeCount())
            return false;
        da = FindeMitNr(aktListeIndex + 1, -1);
        return true;
    };
    if (liste && !miterste)
        da = FindeMitNr(aktListeIndex, -1);
    const bool start = miterste ? erste() : !liste || (aktListeIndex >= 0 && aktListeIndex < ListeCount());

    for (bool ok = start; ok; ok = naechste()) {
        if (!getIstEins())
            continue;
        // The helper stores of a working list still stand on the previous entry when this one
        // is gone: nothing is read from them then.
        const QString titel = da ? getTitel(false) : QString();
        const QString bemerkung = da ? getBemerkungAutor(false) : QString();
        if (!suche.isEmpty() && !titel.toUpper().contains(suche) && !bemerkung.toUpper().contains(suche))
            continue;
        // A picture that cannot be loaded keeps a control as large as the preview: its item
        // shows the frame around an empty area.
        QWidget panel;
        panel.resize(wh);
        auto* image = new QLabel(&panel);
        image->setGeometry(0, 0, wh.width(), wh.height());
        if (da)
            LadeImageAufPanel(image, &panel, 3, false, false);

        auto* item = new QListWidgetItem(listview);
        if (mitcaption) {
            QString caption = titel;
            if (anzeigevonwo && da) {
                const QString vonwo = getVonWo();
                if (!vonwo.isEmpty())
                    caption += QStringLiteral(" [") + vonwo + u']';
            }
            item->setText(caption);
        }
        const int32_t nr = getBildNr();
        item->setData(RolleBildNr, nr);
        item->setData(RolleBemerkungAutor, bemerkung);
        if (ListeNr)
            ListeNr->append(QString::number(nr));
        item->setIcon(QIcon(QPixmap::fromImage(Vorschau(image->pixmap(), image->size(), wh, icons, grund))));
    }
    listview->setVisible(true);
    listview->setEnabled(true);
}
