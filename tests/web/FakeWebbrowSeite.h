// A browser page for the lookups' browser steps: forms of named elements in memory, the page's
// HTML and address, and a record of what was written, clicked, submitted and opened. Answers are
// queued like the engine's and delivered by abarbeiten().
#pragma once

#include "web/TWebbrowSeite.h"

#include <QFile>
#include <QList>
#include <QStringList>

// Holds a page as plain lists that a test fills and inspects directly. Calls from the code under
// test change or record things at once, but their results go into a queue, so callbacks run only
// when the test calls abarbeiten(). Form numbers are indexes into the list of forms, starting at
// 0, and elements are found by name within one form.
struct FakeElement
{
    QString name;
    QString type = QStringLiteral("text");
    QString value;
};

struct FakeForm
{
    QList<FakeElement> elemente;
};

class FakeWebbrowSeite : public TWebbrowSeite
{
public:
    QList<FakeForm> forms;
    QUrl url;
    QString html;
    // "click f name", "submit f", in order.
    QStringList aktionen;
    QStringList navigiert;
    QStringList skripte;
    QStringList gespeichert;

    // Delivers queued answers (and those they queue) in order.
    void abarbeiten()
    {
        // Each entry is taken out before it runs, so a callback can append further answers without
        // disturbing the loop. A chain that keeps queueing would never end.
        while (!m_offen.isEmpty())
            m_offen.takeFirst()();
    }
    int offen() const { return int(m_offen.size()); }

    void anzFormsI(TZahlProc fertig) override { antworte(fertig, int(forms.size())); }
    void FindeElementI(quint8 FormNr, const QString& ElementName, TJaNeinProc fertig) override
    {
        antworte(fertig, element(FormNr, ElementName) != nullptr);
    }
    // The new text is in place before the answer is delivered. The two unnamed flags have no
    // effect here.
    void SetElementTextI(quint8 FormNr, const QString& ElementName, const QString& aText, bool, bool,
        TStatusProc fertig) override
    {
        quint8 st = status(FormNr);
        if (st == SeiteErledigt) {
            FakeElement* e = element(FormNr, ElementName);
            if (e)
                e->value = aText;
            else
                st = SeiteElementFehlt;
        }
        antworte(fertig, st);
    }
    void ClickElementI(
        quint8 FormNr, const QString& ElementName, bool mitTest, bool forceclick, TStatusProc fertig) override
    {
        quint8 st = status(FormNr);
        if (st == SeiteErledigt) {
            // With mitTest, ElementName is compared with the value, not the name, and a submit
            // element matches whatever its value. The first match in form order wins. For a text
            // "q" followed by a submit "go" in form 0, searching "Suchen" records "submit 0", or
            // "click 0 go" with forceclick.
            if (mitTest) {
                st = SeiteElementFehlt;
                for (const FakeElement& e : forms[FormNr].elemente) {
                    if (e.value == ElementName || e.type == u"submit") {
                        aktionen << (e.type == u"submit" && !forceclick
                                ? QStringLiteral("submit %1").arg(FormNr)
                                : QStringLiteral("click %1 %2").arg(FormNr).arg(e.name));
                        st = SeiteErledigt;
                        break;
                    }
                }
            } else if (element(FormNr, ElementName)) {
                aktionen << QStringLiteral("click %1 %2").arg(FormNr).arg(ElementName);
            } else {
                // Without mitTest an unknown name isn't an error: the form is submitted and the
                // status stays SeiteErledigt.
                aktionen << QStringLiteral("submit %1").arg(FormNr);
            }
        }
        antworte(fertig, st);
    }
    void deaktiviereScript(const QString& src, TJaNeinProc fertig) override
    {
        skripte << src;
        antworte(fertig, true);
    }
    void SaveAsHTML(const QString& FileName, std::function<void(const QString&)> pweiter) override
    {
        gespeichert << FileName;
        QFile f(FileName);
        // Writing an empty page returns 0 and counts as success; only a failed open or write
        // reports an empty file name.
        const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(html.toUtf8()) >= 0;
        f.close();
        antworte(pweiter, ok ? FileName : QString());
    }
    // Only recorded: url and html stay as they are until the test sets the next page.
    void NavigateTo(const QString& pfad) override { navigiert << pfad; }
    QUrl SeitenUrl() const override { return url; }

    QString wert(int form, const QString& name)
    {
        FakeElement* e = element(form, name);
        return e ? e->value : QString();
    }

private:
    // Callback and value are copied into the queue, so the answer is fixed at call time. An empty
    // callback queues nothing, though the call's effect has already happened.
    template <typename F, typename A> void antworte(const F& fertig, A a)
    {
        if (fertig)
            m_offen << [fertig, a] { fertig(a); };
    }
    quint8 status(int form) const
    {
        // A page without forms is reported differently from a number that is too high: with two
        // forms, 2 gives SeiteFormFehlt.
        if (forms.isEmpty())
            return SeiteOhneForm;
        return form < forms.size() ? SeiteErledigt : SeiteFormFehlt;
    }
    // Points into the stored list, so writes through it change the page; it's valid only until
    // that list is altered. With duplicate names the first one is returned.
    FakeElement* element(int form, const QString& name)
    {
        if (form >= forms.size())
            return nullptr;
        for (FakeElement& e : forms[form].elemente)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    QList<std::function<void()>> m_offen;
};
