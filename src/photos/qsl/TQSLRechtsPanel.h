// What the settings controller of the QSL card libraries asks of a side settings panel. The
// program creates no side panel, so the controller normally has none; tests hand it a stand-in.
#pragma once

#include <QString>
#include <functional>

class QWidget;

class TQSLRechtsPanel
{
public:
    virtual ~TQSLRechtsPanel() = default;
    virtual void SetFarbNr(int farbNr) = 0;
    virtual void SetExpertenmodusIndex(int index) = 0;
    virtual bool Expertenmodus() const = 0;
    virtual void AddStdHeader(const QString& caption, const QString& ueberschrift) = 0;
    virtual void AddStdUeberschrift(const QString& ueberschrift) = 0;
    virtual void AddStdAbsatz(const QString& ueberschrift, const QString& text) = 0;
    virtual void AddStdAnmerkung(const QString& text) = 0;
    virtual void AddStdBedeutend(const QString& text, int platz) = 0;
    virtual void AddStdInternLink(const QString& caption, std::function<void()> klick) = 0;
    virtual void AddStdSchalter(const QString& caption, std::function<void()> klick) = 0;
    virtual void AddAbsatzUmbruch() = 0;
    // Copies the panel's values back to the bound variables.
    virtual void DatenAusForm() = 0;
    virtual void ShowHinweis(const QString& s) = 0;
    virtual void ShowZusatz(QWidget* c) = 0;
    virtual bool IstSichtbar() const = 0;
    // The bound value of the one switch of this panel.
    bool* gebundenEQSLFotobox = nullptr;
    bool gesperrt = false;
    bool inDateninForm = false;
};
