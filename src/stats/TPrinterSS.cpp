#include "stats/TPrinterSS.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {

struct DruckerZustand
{
    std::unique_ptr<QPrinter> drucker;
    std::unique_ptr<QPainter> maler; // lives from the job's start to its end
};

DruckerZustand& zustand()
{
    static DruckerZustand z;
    return z;
}

} // namespace

QPrinter& TPrinterSS::Drucker()
{
    auto& z = zustand();
    if (!z.drucker)
        z.drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *z.drucker;
}

std::function<bool(QPrinter&)>& TPrinterSS::DruckDialog()
{
    static std::function<bool(QPrinter&)> f;
    return f;
}

int TPrinterSS::getLogpixelsX() const
{
    return Drucker().logicalDpiX();
}

int TPrinterSS::getLogpixelsY() const
{
    return Drucker().logicalDpiY();
}

int TPrinterSS::getPageWidth() const
{
    return Drucker().pageLayout().paintRectPixels(Drucker().resolution()).width();
}

int TPrinterSS::getPageHeight() const
{
    return Drucker().pageLayout().paintRectPixels(Drucker().resolution()).height();
}

bool TPrinterSS::BegindocPrim(const QString& titel)
{
    auto& z = zustand();
    if (!titel.isEmpty())
        Drucker().setDocName(titel);
    z.maler = std::make_unique<QPainter>();
    if (!z.maler->begin(&Drucker())) {
        z.maler.reset();
        return false;
    }
    return true;
}

void TPrinterSS::Enddoc()
{
    auto& z = zustand();
    if (z.maler) {
        z.maler->end();
        z.maler.reset();
    }
}

bool TPrinterSS::imDruck() const
{
    return zustand().maler != nullptr;
}

void TPrinterSS::StretchDraw(const QRect& T, const QImage& tb)
{
    if (QPainter* p = zustand().maler.get())
        p->drawImage(T, tb);
}

bool TPrinterSS::DoPrintDialog()
{
    if (const auto& dialog = DruckDialog())
        return dialog(Drucker());
    QPrintDialog d(&Drucker(), QApplication::activeWindow());
    return d.exec() == QDialog::Accepted;
}
