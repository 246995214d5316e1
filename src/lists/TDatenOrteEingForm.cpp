#include "lists/TDatenOrteEingForm.h"

#include "base/ToWinskal.h"
#include "ui/TpzBitBtn.h"
#include "ui/ZahlFeld.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

const QStringList TDatenOrteEingForm::Arten { QStringLiteral("Ort"), QStringLiteral("Flu\u00df"),
    QStringLiteral("Berg"), QStringLiteral("See"), QStringLiteral("Insel"), QStringLiteral("Gebiet"),
    QStringLiteral("Wasser"), QStringLiteral("Politisch") };

TDatenOrteEingForm::TDatenOrteEingForm(QWidget* aowner, TDatenOrteEingCtrl* ctrl, bool w)
    : TpzForm(aowner, Qt::Dialog)
    , Ctrl(ctrl)
    , welt(w)
{
    setObjectName(welt ? QStringLiteral("TDatenOrteWeltEingForm") : QStringLiteral("TDatenOrteDLEingForm"));
    setWindowTitle(welt ? QStringLiteral("Eingabe Ort Welt") : QStringLiteral("Eingabe Ort DL"));

    eName = feld("eName", dtString, QString());
    eName->setMaxLength(30);
    eposx = feld("eposx", dtInteger, QStringLiteral("##########"));
    eposy = feld("eposy", dtInteger, QStringLiteral("##########"));
    eZoom = feld("eZoom", dtInteger, welt ? QStringLiteral("###") : QStringLiteral("##"));
    // The decimal comma, as every number the user reads: the mask's last separator is the sign.
    eLong = feld("eLong", dtSingle, QStringLiteral("####,###"));
    eLat = feld("eLat", dtSingle, QStringLiteral("####,###"));
    eEinwohner = feld("eEinwohner", dtSingle,
        welt ? QStringLiteral("##########,#####") : QStringLiteral("##########,######"));

    auto* raster = new QGridLayout;
    int zeile = 0;
    auto label = [&](const QString& text, QWidget* a, QWidget* b) {
        auto* l = new QLabel(text, this);
        l->setBuddy(a);
        raster->addWidget(l, zeile, 0);
        raster->addWidget(a, zeile, 1);
        if (b)
            raster->addWidget(b, zeile, 2);
        ++zeile;
    };
    label(QStringLiteral("Name"), eName, nullptr);
    label(QStringLiteral("Posx/y"), eposx, eposy);
    label(QStringLiteral("Zoom"), eZoom, nullptr);
    label(QStringLiteral("Long/Lat"), eLong, eLat);
    label(welt ? QStringLiteral("Einw. (Mio)") : QStringLiteral("Einw. (Mio.)"), eEinwohner, nullptr);
    if (welt) {
        combowas = new QComboBox(this);
        combowas->setObjectName(QStringLiteral("combowas"));
        combowas->addItems(Arten);
        raster->addWidget(combowas, zeile++, 1, 1, 2);
    }

    BitBtn1 = new TpzBitBtn(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = new TpzBitBtn(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("Abbrechen"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(raster);
    aussen->addLayout(knoepfe);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    Form_origscaled = z.Form_origscaled;
    eZoom->SetEnabled(false);
}

TpzEdit* TDatenOrteEingForm::feld(const char* name, pzeditdatatype typ, const QString& maske)
{
    auto* e = new TpzEdit(this);
    e->setObjectName(QLatin1String(name));
    e->DataType = typ;
    if (!maske.isEmpty())
        e->SetPictureMask(maske);
    return e;
}

void TDatenOrteEingForm::DatenInForm(const TDatenOrteEingRec& R)
{
    eName->SetValue(R.eName_text);
    eposx->SetValue(R.ePosX_i);
    eposy->SetValue(R.ePosY_i);
    eZoom->SetValue(R.eZoom_i);
    eLong->SetValue(R.eLong_si);
    eLat->SetValue(R.eLat_si);
    eEinwohner->SetValue(R.eEinwohner_si);
    if (combowas)
        combowas->setCurrentIndex(R.combowas_itemindex);
}

void TDatenOrteEingForm::DatenAusForm(TDatenOrteEingRec& R)
{
    eName->GetValue(R.eName_text);
    eposx->GetValueX(R.ePosX_i);
    eposy->GetValueX(R.ePosY_i);
    eZoom->GetValueX(R.eZoom_i);
    eLong->GetValueX(R.eLong_si);
    eLat->GetValueX(R.eLat_si);
    eEinwohner->GetValueX(R.eEinwohner_si);
    if (combowas)
        R.combowas_itemindex = combowas->currentIndex();
}

void TDatenOrteEingForm::OkClick()
{
    // A place without a name is not stored: the dialog stays open.
    if (eName->text().trimmed().isEmpty())
        return;
    // A number the field cannot read would be stored as 0: the field is named and stays open.
    const std::pair<TpzEdit*, const char*> zahlen[] = { { eposx, "Posx" }, { eposy, "Posy" },
        { eLong, "Long" }, { eLat, "Lat" }, { eEinwohner, "Einw. (Mio)" } };
    for (const auto& [feld, name] : zahlen)
        if (!ZahlFeld::Pruefe(*feld, QString::fromUtf8(name)))
            return;
    accept();
}

void TDatenOrteEingForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    TpzForm::keyPressEvent(e);
}
