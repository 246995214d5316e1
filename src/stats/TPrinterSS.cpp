#include "stats/TPrinterSS.h"

#include "base/BaseHooks.h"
#include "platform/DateiPruefung.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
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

// The platform's print dialog opens the print file itself when the user confirms, to see that it
// can be written, and before accept() runs: its print button and the Return key reach that check
// through the button box. A named pipe there would hold the window for good. So the button box
// comes here first: the file the dialog names is checked, one that is no regular file (or whose
// name the system refuses: a loop of links, a name too long) is refused in German and the dialog
// stays open for another name; a right one goes on to the dialog's own check (its question
// before overwriting a file stays). accept() checks as well, for a caller that confirms directly.
class PruefenderDruckDialog : public QPrintDialog
{
public:
    PruefenderDruckDialog(QPrinter* drucker, QWidget* eltern)
        : QPrintDialog(drucker, eltern)
    {
        for (QDialogButtonBox* knoepfe : findChildren<QDialogButtonBox*>()) {
            if (!QObject::disconnect(knoepfe, &QDialogButtonBox::accepted, this, nullptr))
                continue;
            QObject::connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
                if (!darfOeffnen())
                    return;
                // The dialog's own check of the fields, which accepts when they hold.
                if (!QMetaObject::invokeMethod(this, "_q_checkFields", Qt::DirectConnection))
                    QPrintDialog::accept();
            });
        }
    }

    void accept() override
    {
        if (darfOeffnen())
            QPrintDialog::accept();
    }

private:
    // Whether the print file may be opened; says why not.
    bool darfOeffnen()
    {
        const QString grund = DateiPruefung::Hindernis(druckdatei());
        if (grund.isEmpty())
            return true;
        BaseHooks::messages().pzHinweis(
            QStringLiteral("Drucken"), QStringLiteral("Nicht gedruckt"), grund, false);
        return false;
    }

    // The file the dialog will print into: its own field while the user prints into a file,
    // else none.
    QString druckdatei() const
    {
        if (const auto* feld = findChild<QLineEdit*>(QStringLiteral("filename")))
            return feld->isEnabled() ? feld->text() : QString();
        return printer()->outputFileName();
    }
};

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
    // A print into a file: a named pipe there would hold the window at the job's start until a
    // reader came, a device would swallow the pages.
    const QString datei = Drucker().outputFileName();
    if (const QString grund = DateiPruefung::Hindernis(datei); !grund.isEmpty()) {
        BaseHooks::messages().pzHinweis(
            QStringLiteral("Drucken"), QStringLiteral("Nicht gedruckt"), grund, false);
        return false;
    }
    z.maler = std::make_unique<QPainter>();
    if (!z.maler->begin(&Drucker())) {
        z.maler.reset();
        if (!datei.isEmpty())
            BaseHooks::messages().pzHinweis(QStringLiteral("Drucken"), QStringLiteral("Nicht gedruckt"),
                QStringLiteral("Die Druckdatei \"%1\" kann nicht geschrieben werden.").arg(datei), false);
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
    PruefenderDruckDialog d(&Drucker(), QApplication::activeWindow());
    return d.exec() == QDialog::Accepted;
}
