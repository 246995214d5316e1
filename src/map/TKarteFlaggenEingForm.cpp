#include "map/TKarteFlaggenEingForm.h"

#include "map/TFlagge.h"
#include "map/TKarteFlaggenEingCtrl.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor Rot(255, 0, 0);

// The picture of a type field: the flag's shape in the default colours.
QIcon typBild(int typ)
{
    QImage b(44, 30, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setPen(QColor(0, 0, 255));
    p.setBrush(Qt::white);
    TFlagge::ZeichneForm(p, typ, b.width(), b.height());
    return QIcon(QPixmap::fromImage(b));
}

TpzBitBtn* knopf(QWidget* owner, const char* name, const QString& text)
{
    auto* b = new TpzBitBtn(owner);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}

QLineEdit* zahlEdit(QWidget* owner, const char* name)
{
    auto* e = new TpzEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(3);
    e->setValidator(new QIntValidator(0, 999, e));
    // Room for three digits whatever the column leaves it.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return e;
}

} // namespace

TKarteFlaggenEingForm::TKarteFlaggenEingForm(QWidget* aowner, TKarteFlaggenEingCtrl* ctrl)
    : TpzForm(aowner, Qt::Dialog)
    , m_ctrl(ctrl)
{
    setObjectName(QStringLiteral("KarteFlaggenEingForm"));
    setWindowTitle(QStringLiteral("Flaggen"));
    resize(303, 385);
    auto* haupt = new QVBoxLayout(this);

    auto* typ = new QGroupBox(QStringLiteral("Typ"), this);
    auto* typZeile = new QHBoxLayout(typ);
    for (int i = 0; i < 4; ++i) {
        typFeld[i] = new QToolButton(typ);
        typFeld[i]->setObjectName(QStringLiteral("Typ%1").arg(i + 1));
        typFeld[i]->setFixedSize(60, 60);
        typFeld[i]->setIcon(typBild(i + 1));
        typFeld[i]->setIconSize(QSize(44, 30));
        typFeld[i]->setAutoFillBackground(true);
        connect(typFeld[i], &QToolButton::clicked, this, [this, i] { WaehleTyp(i + 1); });
        typZeile->addWidget(typFeld[i]);
    }
    haupt->addWidget(typ);

    checkanimiert = new QCheckBox(QStringLiteral("animiert"), this);
    checkschattiert = new QCheckBox(QStringLiteral("schattiert"), this);
    auto* checks = new QHBoxLayout;
    checks->addWidget(checkanimiert);
    checks->addWidget(checkschattiert);
    haupt->addLayout(checks);

    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Inschrift:"), this), 0, 0);
    eSchrift = new TpzEdit(this);
    eSchrift->setObjectName(QStringLiteral("eSchrift"));
    eSchrift->setMaxLength(20);
    raster->addWidget(eSchrift, 0, 1, 1, 3);
    BitBtn1 = knopf(this, "BitBtn1", QStringLiteral("Farbe Rahmen"));
    BitBtn2 = knopf(this, "BitBtn2", QStringLiteral("Innenfarbe "));
    BitBtn3 = knopf(this, "BitBtn3", QStringLiteral("Schrift"));
    raster->addWidget(BitBtn1, 1, 0);
    raster->addWidget(BitBtn2, 1, 1);
    raster->addWidget(BitBtn3, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Höhe:"), this), 2, 0);
    raster->addWidget(eHoehe = zahlEdit(this, "eHoehe"), 2, 1);
    raster->addWidget(new QLabel(QStringLiteral("Breite:"), this), 2, 2);
    raster->addWidget(eBreite = zahlEdit(this, "eBreite"), 2, 3);
    haupt->addLayout(raster);
    checkanpassen = new QCheckBox(QStringLiteral("bei Zoom anpassen"), this);
    haupt->addWidget(checkanpassen);
    haupt->addWidget(new QLabel(QStringLiteral("Notiztext"), this));
    eNotiz = new QPlainTextEdit(this);
    eNotiz->setObjectName(QStringLiteral("eNotiz"));
    haupt->addWidget(eNotiz);

    auto* unten = new QWidget(this);
    auto* untenLayout = new QVBoxLayout(unten);
    lWarnung = new QLabel(QStringLiteral("Achtung: Die Plazierung einer großen Anzahl Flaggen kann die "
                                         "Geschwindigkeit der Kartendarstellung vermindern."),
        unten);
    lWarnung->setObjectName(QStringLiteral("lWarnung"));
    lWarnung->setWordWrap(true);
    lWarnung->installEventFilter(this);
    untenLayout->addWidget(lWarnung);
    auto* knoepfe = new QHBoxLayout;
    btnOK = knopf(unten, "btnOK", QStringLiteral("&OK"));
    btnAbbrechen = knopf(unten, "btnAbbrechen", QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    untenLayout->addLayout(knoepfe);
    haupt->addWidget(unten);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The form's buttons look inactive while a colour or font dialog is open.
    auto mitDialog = [this](const std::function<void()>& f) {
        pzLayout().AusForm(this);
        f();
        pzLayout().InForm(this);
    };
    connect(BitBtn1, &QPushButton::clicked, this, [this, mitDialog] {
        mitDialog([this] {
            if (m_ctrl)
                m_ctrl->getColor(RandFarbe);
        });
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this, mitDialog] {
        mitDialog([this] {
            if (m_ctrl)
                m_ctrl->getColor(Farbe);
        });
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this, mitDialog] {
        mitDialog([this] {
            if (m_ctrl)
                m_ctrl->GetFont(Schriftname, SchriftFarbe, Schriftstyle, Schriftgroesse);
        });
    });
    pzLayout().FormDk4(this, true, true, true, nullptr);
}

void TKarteFlaggenEingForm::WaehleTyp(int typ)
{
    const QColor neutral = typFeld[0]->parentWidget()->palette().color(QPalette::Button);
    for (int i = 0; i < 4; ++i) {
        QPalette pal = typFeld[i]->palette();
        pal.setColor(QPalette::Button, i + 1 == typ ? Rot : neutral);
        pal.setColor(QPalette::Window, i + 1 == typ ? Rot : neutral);
        typFeld[i]->setPalette(pal);
    }
}

int TKarteFlaggenEingForm::RoterTyp() const
{
    for (int i = 0; i < 4; ++i)
        if (typFeld[i]->palette().color(QPalette::Button) == Rot)
            return i + 1;
    return 0;
}

void TKarteFlaggenEingForm::DatenInForm(const TKarteFlaggenEingCtrlRec& r)
{
    m_geladenerTyp = r.Typ_b;
    if (r.neu)
        // A new flag proposes the type remembered from the last one, else the first.
        WaehleTyp(r.Typ_b >= 1 && r.Typ_b <= 4 ? r.Typ_b : 1);
    else
        WaehleTyp(r.Typ_b);
    eHoehe->setText(QString::number(r.eHoehe_i));
    eBreite->setText(QString::number(r.eBreite_i));
    checkanimiert->setChecked(r.checkanimiert_b);
    checkschattiert->setChecked(r.checkschattiert_b);
    checkanpassen->setChecked(r.checkanpassen_b);
    eNotiz->setPlainText(r.eNotiztext_s);
    eSchrift->setText(r.eschrift_s);
    Farbe = r.Farbe_c;
    RandFarbe = r.randfarbe_c;
    SchriftFarbe = r.schriftfarbe_c;
    Schriftname = r.schriftname_s;
    Schriftgroesse = r.schriftgroesse_i;
    Schriftstyle = r.schriftstyle_fs;
}

void TKarteFlaggenEingForm::DatenAusForm(TKarteFlaggenEingCtrlRec& r) const
{
    r.checkanimiert_b = checkanimiert->isChecked();
    const int typ = RoterTyp();
    r.Typ_b = typ > 0 ? uint8_t(typ) : m_geladenerTyp;
    r.eschrift_s = eSchrift->text();
    r.Farbe_c = Farbe;
    r.randfarbe_c = RandFarbe;
    r.schriftfarbe_c = SchriftFarbe;
    r.schriftname_s = Schriftname;
    r.schriftgroesse_i = Schriftgroesse;
    r.schriftstyle_fs = Schriftstyle;
    r.checkanpassen_b = checkanpassen->isChecked();
    r.checkschattiert_b = checkschattiert->isChecked();
    r.eHoehe_i = eHoehe->text().trimmed().toInt();
    r.eBreite_i = eBreite->text().trimmed().toInt();
    r.eNotiztext_s = eNotiz->toPlainText();
}

bool TKarteFlaggenEingForm::eventFilter(QObject* o, QEvent* e)
{
    // The window's layout gives a wrapped label the height of its widest form, which cut the
    // warning's last line: it takes the height its lines need at the width it got.
    if (o == lWarnung && e->type() == QEvent::Resize) {
        const int noetig = lWarnung->heightForWidth(lWarnung->width());
        if (noetig > 0 && lWarnung->minimumHeight() != noetig)
            lWarnung->setMinimumHeight(noetig);
    }
    return TpzForm::eventFilter(o, e);
}
