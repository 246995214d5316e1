// Recording stand-ins for the message service and the trace monitor, for tests of every layer:
// they keep what would have been shown and answer questions from a script, never blocking.
#pragma once

#include "base/BaseHooks.h"

#include <QStringList>
#include <deque>

class RecordingMessageService : public IMessageService
{
public:
    struct Shown
    {
        QString kind; // "Fehler", "Hinweis", "JaNeinFrage", "Weiter"
        QString caption;
        QString ueberschrift;
        QString text;
    };

    // Answers of the next questions and check boxes in order; when none is left a question takes
    // its preselected answer and a check box stays clear.
    std::deque<bool> answers;
    std::vector<Shown> shown;

    void pzFehler(const QString& fehler) override
    {
        shown.push_back({ QStringLiteral("Fehler"), {}, {}, fehler });
    }
    bool pzHinweis(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool) override
    {
        shown.push_back({ QStringLiteral("Hinweis"), caption, ueberschrift, hinweis });
        return next(false);
    }
    bool pzJaNeinFrage(
        const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe) override
    {
        shown.push_back({ QStringLiteral("JaNeinFrage"), caption, ueberschrift, frage });
        return next(vorgabe);
    }
    bool pzWeiter(const QString& caption, const QString& ueberschrift, const QString& hinweis, bool) override
    {
        shown.push_back({ QStringLiteral("Weiter"), caption, ueberschrift, hinweis });
        return next(false);
    }

    QStringList kinds() const
    {
        QStringList k;
        for (const auto& s : shown)
            k << s.kind;
        return k;
    }

private:
    bool next(bool fallback)
    {
        if (answers.empty())
            return fallback;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

class RecordingTraceMonitor : public ITraceMonitor
{
public:
    QStringList lines;
    bool anzeige = true;

    void prot(const QString& text) override
    {
        if (anzeige)
            lines << text;
    }
    bool anzeigen() const override { return anzeige; }
    void setAnzeigen(bool on) override { anzeige = on; }
};
