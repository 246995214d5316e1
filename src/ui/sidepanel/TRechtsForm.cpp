#include "ui/sidepanel/TRechtsForm.h"

#include "base/ToWinskal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TRechtsForm::TRechtsForm(QWidget* owner)
    : TpzForm(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("RechtsForm"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    resize(385, 193);
    setStyleSheet(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    m_inhalt = new QVBoxLayout;
    m_inhalt->setContentsMargins(0, 0, 0, 0);
    haupt->addLayout(m_inhalt, 1);
    panelbuttons = new QWidget(this);
    panelbuttons->setObjectName(QStringLiteral("panelbuttons"));
    panelbuttons->setFixedHeight(41);
    auto* zeile = new QHBoxLayout(panelbuttons);
    zeile->addStretch(1);
    btnendedk4 = new QPushButton(QStringLiteral("OK"), panelbuttons);
    btnendedk4->setObjectName(QStringLiteral("btnendedk4"));
    btnendedk4->setFixedWidth(108);
    btnabbruchdk4 = new QPushButton(QStringLiteral("Abbrechen"), panelbuttons);
    btnabbruchdk4->setObjectName(QStringLiteral("btnabbruchdk4"));
    btnabbruchdk4->setFixedWidth(101);
    zeile->addWidget(btnendedk4);
    zeile->addWidget(btnabbruchdk4);
    haupt->addWidget(panelbuttons);
    connect(btnendedk4, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnabbruchdk4, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TRechtsForm::FormCreate()
{
    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
}
