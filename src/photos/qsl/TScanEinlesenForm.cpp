/*
 * Builds one set of widgets for three modes and hides or disables what a mode doesn't use.
 * DatenInForm must run before the dialog is shown and DatenAusForm after it was accepted; picks
 * and pastes in between collect file names in FileList1 (front) and FileList2 (back), while the
 * controller's answer fields stay as they were. For a change, the field values shown at the start
 * are kept in the controller's Gezeigt, against which later edits are compared. OK closes the
 * dialog after its own checks of title and file types.
 */
#include "photos/qsl/TScanEinlesenForm.h"

#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/QSLRegeln.h"
#include "photos/qsl/TScanEinlesenCtrl.h"
#include "platform/DateiPruefung.h"
#include "ui/TDialogOrdner.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

template <class T> T* sBenannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Turns typed text into capitals. textEdited fires for user input but not for setText, so the
// handler doesn't call itself and a title filled in by DatenInForm keeps its case. setText moves
// the cursor to the end, hence the restore: an "a" typed after DL1 in DL1BC leaves the cursor at 4
// instead of 6.
void sGross(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        }
    });
}

} // namespace

TScanEinlesenForm::TScanEinlesenForm(QWidget* aowner, TScanEinlesenCtrl* ctrl)
    : TpzForm(aowner)
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("ScanEinlesenForm"));
    setWindowTitle(QStringLiteral("Scan einlesen"));
    setProperty("helpContext", 210040004);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("<b>QSL-Karten</b> einlesen oder ändern"), this));
    auto erklaerung = [this, haupt](const char* name, const QStringList& zeilen) {
        auto* p = sBenannt(new QWidget(this), name);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        for (const QString& z : zeilen) {
            auto* t = new QLabel(z, p);
            t->setWordWrap(true);
            l->addWidget(t);
        }
        haupt->addWidget(p);
        return p;
    };
    panelKarte = erklaerung("panelKarte",
        { QStringLiteral(
              "Mit dieser Funktion können Sie eingescannte QSL-Karten oder Fotos,  die als JPG-Datei oder "
              "JPEG-Datei vorliegen,  in die Morvath- Datenbank einlesen. Geben Sie dem Foto einen "
              "eindeutigen Titel (z.B.Rufzeichen).  "),
            QStringLiteral("Das Foto wird dem aktuellen DXCC in der DXCC-Liste zugeordnet.") });
    panelCB = erklaerung("panelCB",
        { QStringLiteral(
              "Mit dieser Funktion können Sie eingescannte QSL-Karten oder Fotos, die als JPG-Datei oder "
              "JPEG-Datei vorliegen,  in die Draskel- Datenbank einlesen. "),
            QStringLiteral("Das Foto wird dem aktuellen Call in der Call-Liste zugeordnet."),
            QStringLiteral(
                "Wenn die Rückseite auch als JPG-Datei vorliegt, so kann sie ebenfalls hier zugeordnet "
                "werden.") });
    auto* form = new QFormLayout;
    eTitel = sBenannt(new QLineEdit(this), "eTitel");
    sGross(eTitel);
    lTitel = sBenannt(new QLabel(QStringLiteral("Call oder Titel"), this), "lTitel");
    form->addRow(lTitel, eTitel);
    lHinweisCall = sBenannt(
        new QLabel(
            QStringLiteral("Beginnt der Titel mit einem Rufzeichen, so wird autom.das DXCC zugeordnet."),
            this),
        "lHinweisCall");
    form->addRow(lHinweisCall);
    eDXCC = sBenannt(new QComboBox(this), "eDXCC");
    eDXCC->setMaxVisibleItems(20);
    lDXCC = sBenannt(new QLabel(QStringLiteral("DXCC"), this), "lDXCC");
    form->addRow(lDXCC, eDXCC);
    eLoc = sBenannt(new QLineEdit(this), "eLoc");
    // The limit also cuts text set by code: a longer stored locator appears with 8 characters.
    // Gezeigt is read from the field, so the shortened text still counts as unchanged.
    eLoc->setMaxLength(8);
    sGross(eLoc);
    form->addRow(QStringLiteral("Loc"), eLoc);
    eBemerk = sBenannt(new QPlainTextEdit(this), "eBemerk");
    form->addRow(QStringLiteral("Bemerkung"), eBemerk);
    haupt->addLayout(form);

    auto* seiten = new QHBoxLayout;
    // Builds one side's column and stores its widgets in the members passed by reference. The
    // picture label gets no layout, so the geometry set by BildEinpassen stays, and the panel's
    // fixed size gives the fitting a known area before the dialog is shown.
    auto baueSeite = [&](const QString& titel, const char* pn, QWidget*& p, QLabel*& img, QPushButton*& cb,
                         const char* cbn, QPushButton*& datei, const char* dn) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(titel, this));
        p = sBenannt(new QWidget(this), pn);
        p->setFixedSize(240, 170);
        img = new QLabel(p);
        img->setScaledContents(true);
        box->addWidget(p);
        cb = sBenannt(new QPushButton(QStringLiteral("aus Zwischen-\nablage holen"), this), cbn);
        datei = sBenannt(new QPushButton(QStringLiteral("Datei\nholen"), this), dn);
        box->addWidget(cb);
        box->addWidget(datei);
        seiten->addLayout(box);
    };
    baueSeite(QStringLiteral("Vorderseite"), "panelImage", panelImage, image1, btnfoto1cb, "btnfoto1cb",
        btnFoto1, "btnFoto1");
    baueSeite(QStringLiteral("Rückseite"), "panelImage2", panelImage2, image2, btnfoto2cb, "btnfoto2cb",
        btnFoto2, "btnFoto2");
    haupt->addLayout(seiten);
    rFoto = sBenannt(new QRadioButton(QStringLiteral("das Foto komplett einlesen"), this), "rFoto");
    rVerzeichnis = sBenannt(
        new QRadioButton(QStringLiteral("nur Verzeichnis und Dateinamen einlesen"), this), "rVerzeichnis");
    // This preset stands in eScanEinlesenCB mode, where the choice is hidden, so IstVerzeichnis
    // comes back false there.
    rFoto->setChecked(true);
    haupt->addWidget(rFoto);
    haupt->addWidget(rVerzeichnis);
    auto* unten = new QHBoxLayout;
    lreparatur = sBenannt(new QPushButton(QStringLiteral("Fotodatei reparieren"), this), "lreparatur");
    lreparatur->setFlat(true);
    unten->addWidget(lreparatur);
    unten->addStretch(1);
    btnOK = sBenannt(new QPushButton(QStringLiteral("OK"), this), "btnEndeDk3");
    btnAbbruch = sBenannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btnAbbruch");
    unten->addWidget(btnOK);
    unten->addWidget(btnAbbruch);
    haupt->addLayout(unten);

    connect(btnOK, &QPushButton::clicked, this, &TScanEinlesenForm::btnEndeDk3Click);
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(lreparatur, &QPushButton::clicked, this, [this] { Ctrl->FotosWandeln(); });
    connect(eTitel, &QLineEdit::editingFinished, this, &TScanEinlesenForm::eTitelExit);
    // seite is 1 for the front and 2 for the back. The filter is built at the click, so it follows
    // the current storage choice.
    auto waehle = [this](int seite) {
        const QString filter = QSLRegeln::ScanFilter(rVerzeichnis->isChecked());
        // The dialog opens where the last scan came from.
        const QString art = QStringLiteral("QSL-Scan");
        const QString d = DateiDialogErsatz()
            ? DateiDialogErsatz()(filter)
            : QFileDialog::getOpenFileName(this, QString(), TDialogOrdner::Start(art, QString()), filter);
        if (!d.isEmpty()) {
            // Remembered before the checks in dateiGewaehlt, so a refused file sets the starting
            // folder too.
            TDialogOrdner::MerkeDatei(art, d);
            dateiGewaehlt(seite, d);
        }
    };
    connect(btnFoto1, &QPushButton::clicked, this, [waehle] { waehle(1); });
    connect(btnFoto2, &QPushButton::clicked, this, [waehle] { waehle(2); });
    auto ablage = [this](int seite) {
        const QImage b = QApplication::clipboard()->image();
        einfuegen(seite, b);
        // A clipboard without a picture is left alone, so copied text survives a click here.
        if (!b.isNull())
            QApplication::clipboard()->clear();
    };
    connect(btnfoto1cb, &QPushButton::clicked, this, [ablage] { ablage(1); });
    connect(btnfoto2cb, &QPushButton::clicked, this, [ablage] { ablage(2); });
}

void TScanEinlesenForm::DatenInForm()
{
    if (Ctrl->Mode == eScanEinlesenCB) {
        // The call list's layout: the title is the call, no DXCC and no storage choice.
        eTitel->setText(Ctrl->Titel);
        // Disabling does more than hiding: for a disabled box felder leaves DXCC empty and
        // eTitelExit skips its lookup.
        eDXCC->setEnabled(false);
        eDXCC->hide();
        lDXCC->hide();
        lHinweisCall->hide();
        rFoto->hide();
        rVerzeichnis->hide();
        lTitel->setText(QStringLiteral("Call"));
        panelCB->show();
        panelKarte->hide();
        return;
    }
    const bool aendern = Ctrl->Mode == eScanEinlesenQSLVerwAendern;
    panelCB->hide();
    panelKarte->show();
    lHinweisCall->show();
    // The label stands only while a stored card is changed.
    lDXCC->setVisible(aendern);
    eDXCC->setEnabled(true);
    eDXCC->clear();
    eDXCC->addItems(Ctrl->DXCC_ts);
    int idx = 0;
    if (aendern && Ctrl->dbFoto) {
        TdbFoto& s = *Ctrl->dbFoto;
        const QString adif = QString::number(s.getADIF());
        // With ADIF 230 the loop stops at the entry whose bracketed text is "230"; without a match
        // idx stays 0 and the first entry is shown.
        for (int i = 0; i < Ctrl->DXCC_ts.size(); ++i)
            if (QSLRegeln::TextInKlammern(Ctrl->DXCC_ts.at(i)) == adif) {
                idx = i;
                break;
            }
        eTitel->setText(s.getTitel(true));
        eBemerk->setPlainText(s.getBemerkungAutor(false));
        eLoc->setText(s.getLoc());
        // The change keeps the way the card is stored; the greyed choice shows that way.
        rVerzeichnis->setChecked(s.getIstVerzeichnis());
        rFoto->setChecked(!rVerzeichnis->isChecked());
    } else {
        eTitel->setText(Ctrl->Titel);
        rVerzeichnis->setChecked(!ToSetups.getWeitere()->FotoKomplettEinlesen());
        rFoto->setChecked(!rVerzeichnis->isChecked());
    }
    // An empty list selects nothing; felder then gives an empty DXCC and DatenAusForm keeps the
    // caller's.
    eDXCC->setCurrentIndex(eDXCC->count() > 0 ? idx : -1);
    // The library modes take pictures from files only.
    btnfoto1cb->hide();
    btnfoto2cb->hide();
    if (aendern) {
        rFoto->setEnabled(false);
        rVerzeichnis->setEnabled(false);
        // With the file buttons off, both file lists stay empty in a change, which Execute allows
        // for.
        btnFoto1->setEnabled(false);
        btnFoto2->setEnabled(false);
        if (Ctrl->dbFoto) {
            Ctrl->dbFoto->LadeImageAufPanel(image1, panelImage, 0, true, false);
            // FindeRueckseite moves the store to the back record, so the front picture and the
            // text fields have to be read before it.
            if (Ctrl->dbFoto->HatRueckseite() && Ctrl->dbFoto->FindeRueckseite())
                Ctrl->dbFoto->LadeImageAufPanel(image2, panelImage2, 0, true, false);
        }
        // Must come after the fields are filled, or values set later would count as the user's
        // edits. Using felder here and in DatenAusForm puts both values through the same cuts: an
        // untouched remark of 300 characters compares as 255 against 255.
        Ctrl->Gezeigt = felder();
    }
}

TScanEinlesenCtrl::Felder TScanEinlesenForm::felder() const
{
    TScanEinlesenCtrl::Felder f;
    if (eDXCC->isEnabled() && eDXCC->currentIndex() >= 0)
        f.DXCC = eDXCC->currentText();
    f.Titel = eTitel->text();
    // The multi-line field has no length limit of its own, so the cut is made on reading.
    f.Bemerkung = eBemerk->toPlainText().left(255);
    f.Loc = eLoc->text();
    return f;
}

void TScanEinlesenForm::DatenAusForm()
{
    Ctrl->FileList1 = FileList1;
    Ctrl->Filelist2 = FileList2;
    const TScanEinlesenCtrl::Felder f = felder();
    // An empty DXCC comes from a box that is disabled or has no selection; the caller's value is
    // then kept. The fields below are taken over even when empty.
    if (!f.DXCC.isEmpty())
        Ctrl->DXCC = f.DXCC;
    Ctrl->Titel = f.Titel;
    Ctrl->Bemerkung = f.Bemerkung;
    Ctrl->Loc = f.Loc;
    Ctrl->IstVerzeichnis = rVerzeichnis->isChecked();
}

std::function<QString(const QString&)>& TScanEinlesenForm::DateiDialogErsatz()
{
    static std::function<QString(const QString&)> f;
    return f;
}

void TScanEinlesenForm::EinFotoEinpassen(const QString& dateiname, QLabel* aimage, QWidget* aPanel)
{
    QImage b;
    // An unreadable file leaves the label's former picture in place.
    if (TdbFoto::DateiInBitmap(dateiname, b))
        BildEinpassen(b, aimage, aPanel);
}

void TScanEinlesenForm::BildEinpassen(const QImage& bild, QLabel* aimage, QWidget* aPanel)
{
    aimage->setPixmap(QPixmap::fromImage(bild));
    aimage->setGeometry(QSLRegeln::EinFotoEinpassen(bild.size(), aPanel->size()));
    aimage->show();
}

void TScanEinlesenForm::hinweis(const QString& ueberschrift, const QString& text)
{
    BaseHooks::messages().pzHinweis(QStringLiteral("Scan einlesen"), ueberschrift, text, false);
}

bool TScanEinlesenForm::dateiGewaehlt(int seite, const QString& datei)
{
    // What the file dialog offers is what is taken, also for a name typed in by hand.
    const bool nurVerzeichnis = rVerzeichnis->isChecked();
    // Each failed check returns before the list and the preview are touched, so both stay on the
    // former file. The image decoded by the last check is reused for the preview.
    if (const QString grund = DateiPruefung::Hindernis(datei); !grund.isEmpty()) {
        hinweis(QStringLiteral("Keine Datei"), grund);
        return false;
    }
    if (!QSLRegeln::ScanEndungErlaubt(datei, nurVerzeichnis)) {
        hinweis(
            QStringLiteral("Dateityp nicht möglich"), QSLRegeln::ScanEndungHinweis(datei, nurVerzeichnis));
        return false;
    }
    QImage b;
    if (!TdbFoto::DateiInBitmap(datei, b)) {
        hinweis(QStringLiteral("Kein lesbares Bild"),
            QStringLiteral("Die Datei \u201E") + QFileInfo(datei).fileName()
                + QStringLiteral("\u201C enthält kein Bild, das gelesen werden kann."));
        return false;
    }
    (seite == 1 ? FileList1 : FileList2) = QStringList { datei };
    BildEinpassen(b, seite == 1 ? image1 : image2, seite == 1 ? panelImage : panelImage2);
    return true;
}

void TScanEinlesenForm::einfuegen(int seite, const QImage& bild)
{
    const QString d = Ctrl->NeueEinfuegeDatei(bild);
    if (d.isEmpty())
        return;
    // The preview is read back from the written JPEG, so it shows the file's content, not the
    // clipboard's. The name is then appended, while a pick replaces the list: a paste after
    // picking a.jpg leaves two names, the pasted one last.
    EinFotoEinpassen(d, seite == 1 ? image1 : image2, seite == 1 ? panelImage : panelImage2);
    (seite == 1 ? FileList1 : FileList2).append(d);
}

void TScanEinlesenForm::eTitelExit()
{
    if (!eDXCC->isEnabled())
        return;
    // Passing through a stored card's title is no new title: its DXCC stays the card's.
    if (Ctrl->Gezeigt && eTitel->text() == Ctrl->Gezeigt->Titel)
        return;
    // A title without a known call sign gives -1 and leaves the selection as it was.
    const int i = Ctrl->FindeDXCCvonTitel(eTitel->text());
    if (i >= 0)
        eDXCC->setCurrentIndex(i);
}

void TScanEinlesenForm::btnEndeDk3Click()
{
    // An empty title keeps the dialog open without a notice.
    if (eTitel->text().isEmpty())
        return;
    // The storage choice may have changed after a pick: a PNG file is no whole picture.
    const bool nurVerzeichnis = rVerzeichnis->isChecked();
    // A card.png picked while just folder and name are to be stored passes dateiGewaehlt;
    // switching to the whole picture afterwards is caught here, and the dialog stays open. Pasted
    // files are exempt because the controller wrote them as JPEG itself.
    for (const QStringList* l : { &FileList1, &FileList2 })
        for (const QString& d : *l)
            if (!Ctrl->IstEingefuegt(d) && !QSLRegeln::ScanEndungErlaubt(d, nurVerzeichnis)) {
                hinweis(QStringLiteral("Dateityp nicht möglich"),
                    QSLRegeln::ScanEndungHinweis(d, nurVerzeichnis));
                return;
            }
    accept();
}
