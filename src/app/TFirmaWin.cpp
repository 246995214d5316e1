#include "app/TFirmaWin.h"

#include "base/ToWinskal.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/UiHooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TFirmaWin::TFirmaWin(QWidget* aowner, TFirmaWinCtrl* ctrl)
    : TpzForm(aowner, Qt::Dialog)
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("FirmaWin"));
    setWindowTitle(QStringLiteral("Info"));
    resize(492, 322);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet1"));
    auto* s = new QVBoxLayout(seite);
    const auto zeile = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, seite);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        s->addWidget(l);
        return l;
    };
    zeile("lAdresse", QStringLiteral("Zorbin Software\nPostanschrift: siehe Web-Seite"));
    zeile("lService",
        QStringLiteral("Wir bieten zu unseren Programmen Hotline- und Bestellservice unter den folgenden "
                       "Nummern an:"));
    zeile("lTelefon", QStringLiteral("Hotline: siehe Web-Seite\nFax: siehe Web-Seite"));
    lemail = zeile("lemail", QString());
    zeile("lInfo",
        QStringLiteral("Ausführliche Informationen zum Programm sowie neueste Produktupdates können Sie "
                       "finden unter:"));
    lweb = zeile("lweb", QString());
    zeile("lAnsprechpartner", QStringLiteral("Ansprechpartner: Kundenservice"));
    s->addStretch(1);
    PageControl1->addTab(seite, QStringLiteral("Softwareservice"));
    layout->addWidget(PageControl1, 1);

    auto* knoepfe = new QHBoxLayout;
    btnInfo = new TpzBitBtn(this);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    btnInfo->setText(QStringLiteral("weitere Informationen / Bestellungen"));
    connect(btnInfo, &QAbstractButton::clicked, this, [] { UiHooks::zeigeHilfe(HilfeBestellungen); });
    btnOK = new TpzBitBtn(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->SetpzKind(bkOK);
    btnOK->setDefault(true);
    connect(btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(btnInfo);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnOK);
    layout->addLayout(knoepfe);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormDk4(this, true, true, true, nullptr);
}

void TFirmaWin::DatenInForm(const TFirmaWinRec& R)
{
    lweb->setText(R.lweb_caption);
    lemail->setText(R.lemail_caption);
}
