#include "app/TInfowinForm.h"

#include "app/TInfoWinCtrl.h"
#include "app/TStartWinForm.h"
#include "base/ToWinskal.h"
#include "platform/FontSubstitution.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"

#include <QLabel>

TInfowinForm::TInfowinForm(QWidget* aowner, TInfoWinCtrl* ctrl)
    : TpzForm(aowner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("InfowinForm"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(500, 401);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(TStartWinForm::StartBild(size()));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->hide();

    const QString arial = FontSubstitution::familyFor(QStringLiteral("Arial"));
    const auto text = [&](const char* name, int y, int pt) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(24, y, 452, pt + 10);
        l->setFont(QFont(arial, pt));
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        return l;
    };
    lCopyright = text("lCopyright", 150, 8);
    lCopyright->setText(QStringLiteral("© Zorbin Software. Alle Rechte vorbehalten."));
    lVersion = text("lVersion", 180, 11);
    lrelease = text("lrelease", 204, 9);
    l64bit = text("l64bit", 224, 9);
    lprogrammverzeichnis = text("lprogrammverzeichnis", 266, 8);
    ldatenverzeichnis = text("ldatenverzeichnis", 286, 8);

    const auto knopf = [&](const char* name, const QString& caption, int x) {
        auto* b = new TpzBitBtn(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setGeometry(x, 350, 140, 28);
        return b;
    };
    btnCopyright = knopf("btnCopyright", QStringLiteral("Copyright"), 24);
    btnSoftware = knopf("btnSoftware", QStringLiteral("Software-Service"), 176);
    btnOK = knopf("btnOK", QString(), 376);
    btnOK->setFixedWidth(100);
    btnOK->SetpzKind(bkOK);
    btnOK->setDefault(true);
    connect(btnCopyright, &QAbstractButton::clicked, this, [this] {
        if (Ctrl)
            Ctrl->ZeigeCopyright();
    });
    connect(btnSoftware, &QAbstractButton::clicked, this, [this] {
        if (Ctrl)
            Ctrl->ZeigeSoftware();
    });
    connect(btnOK, &QAbstractButton::clicked, this, &QDialog::accept);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormDk4(this, true, true, false, nullptr);
}

void TInfowinForm::DatenInForm(const TInfoWinRec& R)
{
    lVersion->setText(R.lVersion_caption);
    lrelease->setText(R.lrelease_caption);
    ldatenverzeichnis->setText(R.ldatenverzeichnis_caption);
    lprogrammverzeichnis->setText(R.lprogrammverzeichnis_caption);
    l64bit->setText(R.l64bit_caption);
}
