#include "app/TCopyrightWin.h"

#include "base/ToWinskal.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TCopyrightWin::TCopyrightWin(QWidget* aowner, TCopyrightWinCtrl* ctrl)
    : TpzForm(aowner, Qt::Dialog)
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("CopyrightWin"));
    setWindowTitle(QStringLiteral("Copyright"));
    resize(420, 242);
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    lText = new QLabel(Text());
    lText->setObjectName(QStringLiteral("lText"));
    lText->setWordWrap(true);
    lText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lText->setMargin(6);
    scroll->setWidget(lText);
    layout->addWidget(scroll, 1);
    btnOK = new TpzBitBtn(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->SetpzKind(bkOK);
    btnOK->setDefault(true);
    connect(btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
    layout->addWidget(btnOK, 0, Qt::AlignRight);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormDk4(this, true, false, true, nullptr);
}

QString TCopyrightWin::Text()
{
    return QStringLiteral(
        "Morvath © Zorbin Software. Alle Rechte vorbehalten.\n\n"
        "Die genannten Betriebssystem-, Tabellenkalkulations-, Etiketten-, Zeichen- und "
        "Datenbankprodukte sind Warenzeichen oder eingetragene Warenzeichen ihrer jeweiligen "
        "Hersteller.\n\n"
        "Alle anderen Marken- und Produktnamen sind Warenzeichen oder eingetragene Warenzeichen "
        "ihrer jeweiligen Inhaber.");
}
