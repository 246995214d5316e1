// Thin wrapper of the one process-wide printer: its resolution, its printable page, the print
// job and the print dialog. No state of its own; every instance acts on the same printer.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

class QPrinter;

class TPrinterSS
{
public:
    // The printer of the process, made on first use (after the application object exists).
    static QPrinter& Drucker();
    // Tests: replaces the platform print dialog while set. The function gets the printer to set
    // up and answers whether the user confirmed.
    static std::function<bool(QPrinter&)>& DruckDialog();

    // Dots per inch of the printer.
    int getLogpixelsX() const;
    int getLogpixelsY() const;
    // The printable area in printer pixels.
    int getPageWidth() const;
    int getPageHeight() const;
    // Starts the job (a non-empty title names it); false when the printer cannot start. A print
    // file that is no regular file (a pipe, a device, a folder) is refused before it is opened,
    // and a print file that cannot be written is said, both through the message service.
    bool BegindocPrim(const QString& titel);
    // Ends the job and sends it to the printer.
    void Enddoc();
    // Draws the picture stretched into T (printer pixels, relative to the printable area).
    void StretchDraw(const QRect& T, const QImage& tb);
    // The print dialog; the user's choice goes straight into the printer.
    bool DoPrintDialog();
    bool imDruck() const;
};
