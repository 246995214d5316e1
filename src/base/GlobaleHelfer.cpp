#include "base/GlobaleHelfer.h"

#include "base/BaseHooks.h"
#include "base/TProgrammFkt.h"
#include "base/ToStrings.h"

#include <QLabel>
#include <QProgressBar>
#include <cmath>

QString FormZahlNullgefuellt(double value, int digits, int decimals)
{
    QString maske(std::max(digits, 0), QLatin1Char('@'));
    if (decimals != 0)
        maske += QLatin1Char(',') + QString(std::max(decimals, 0), QLatin1Char('@'));
    return ToStrings._Formansi(maske, value);
}

bool VergleicheFormZahl(double a, double b, int digits, int decimals, QChar op)
{
    const QString sa = FormZahlNullgefuellt(a, digits, decimals);
    const QString sb = FormZahlNullgefuellt(b, digits, decimals);
    const int c = QString::compare(sa, sb, Qt::CaseSensitive);
    switch (op.unicode()) {
    case '!':
        return c != 0;
    case '<':
        return c < 0;
    case '=':
        return c == 0;
    case '>':
        return c > 0;
    default:
        return false;
    }
}

QWidget* HauptSkalForm()
{
    return ProgrammFkt.GetHauptSkalForm();
}

QProgressBar* HauptFortschritt()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->fortschritt() : nullptr;
}

QLabel* HauptFortschrittLabel()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->fortschrittLabel() : nullptr;
}

void HauptFortschrittZeigen(const QString& text, int gesamt)
{
    if (QLabel* l = HauptFortschrittLabel()) {
        l->setText(text);
        l->setVisible(true);
    }
    if (QProgressBar* b = HauptFortschritt()) {
        b->setRange(0, gesamt);
        b->setValue(0);
        b->setVisible(true);
    }
}

void HauptFortschrittVerbergen()
{
    if (QLabel* l = HauptFortschrittLabel()) {
        l->clear();
        l->setVisible(false);
    }
    if (QProgressBar* b = HauptFortschritt())
        b->setVisible(false);
}
