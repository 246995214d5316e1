#include "base/TSchreibschutz.h"

#include "base/BaseHooks.h"
#include "base/SetupFeld.h"
#include "base/TProgrammFkt.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTemporaryFile>
#include <unistd.h>

namespace {

bool s_aktiv = false;
bool s_ende = false;
// Already refused in this user action: an import or an edit runs many statements, and each
// would otherwise bring its own box.
bool s_gemeldet = false;
QString s_ordner;
// The folder a write failed for during the run, and whether the run turned read-only for it.
QString s_nichtSchreibbar;
bool s_waehrend = false;

// A press outside any modal box starts a new user action; the click that closes the refusal
// itself must not.
class TAktionsFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        const auto t = e->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::KeyPress) && !QApplication::activeModalWidget())
            TSchreibschutz::NeueAktion();
        return false;
    }
};

void installiereFilter()
{
    static QObject* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TAktionsFilter(qApp);
    qApp->installEventFilter(filter);
    QObject::connect(filter, &QObject::destroyed, [] { filter = nullptr; });
}

} // namespace

std::function<bool(const QString&)>& TSchreibschutz::Pruefung()
{
    static std::function<bool(const QString&)> f = &TSchreibschutz::OrdnerBeschreibbar;
    return f;
}

bool TSchreibschutz::OrdnerBeschreibbar(const QString& ordner)
{
    const QDir d(ordner);
    if (ordner.isEmpty() || !d.exists())
        return false;
    // access() also knows a read-only mount; the probe file catches what it cannot see (ACLs,
    // a full or locked-down file system).
    if (::access(QFile::encodeName(d.absolutePath()).constData(), W_OK | X_OK) != 0)
        return false;
    {
        QTemporaryFile probe(d.absoluteFilePath(QStringLiteral(".schreibtest-XXXXXX")));
        if (!probe.open())
            return false;
    }
    const QStringList dbs = d.entryList({ QStringLiteral("*.db") }, QDir::Files);
    for (const QString& n : dbs)
        if (::access(QFile::encodeName(d.absoluteFilePath(n)).constData(), W_OK) != 0)
            return false;
    return true;
}

bool TSchreibschutz::Pruefe(const QString& datenOrdner)
{
    const auto& p = Pruefung();
    const bool schreibbar = p ? p(datenOrdner) : OrdnerBeschreibbar(datenOrdner);
    Setze(!schreibbar, datenOrdner);
    return s_aktiv;
}

void TSchreibschutz::Setze(bool aktiv, const QString& datenOrdner)
{
    s_aktiv = aktiv;
    s_ordner = SetupFeld::MitSchraegstrich(datenOrdner, 0);
    s_ende = false;
    s_waehrend = false;
    s_nichtSchreibbar.clear();
    // The notice at start speaks for every write the start itself would try.
    s_gemeldet = aktiv;
    if (aktiv)
        installiereFilter();
}

bool TSchreibschutz::Aktiv()
{
    return s_aktiv;
}

const QString& TSchreibschutz::Ordner()
{
    return s_ordner;
}

QString TSchreibschutz::StartText()
{
    return QStringLiteral("Der Datenordner kann nicht beschrieben werden:") + u'\n' + s_ordner + u'\n' + u'\n'
        + QStringLiteral("Morvath läuft deshalb schreibgeschützt: Karten, Listen und Logbücher können "
                         "angesehen, aber nicht eingelesen oder geändert werden, und geänderte Einstellungen "
                         "gelten nur bis zum Programmende.");
}

QString TSchreibschutz::VerweigertText()
{
    if (s_waehrend)
        return QStringLiteral(
                   "Der Datenordner kann nicht mehr beschrieben werden, er oder sein Datenträger ist "
                   "schreibgeschützt:")
            + u'\n' + s_ordner + u'\n' + u'\n'
            + QStringLiteral(
                "Die letzte Änderung wurde nicht gespeichert; was vorher gespeichert war, bleibt "
                "erhalten. Morvath läuft bis zum Programmende schreibgeschützt: Einlesen und Ändern "
                "von Daten sind nicht mehr möglich.");
    return QStringLiteral(
               "Morvath läuft schreibgeschützt, weil der Datenordner nicht beschrieben werden kann:")
        + u'\n' + s_ordner + u'\n' + u'\n'
        + QStringLiteral("Einlesen und Ändern von Daten sind deshalb nicht möglich.");
}

bool TSchreibschutz::Verweigert()
{
    if (!s_aktiv)
        return false;
    ProgrammFkt.SQLMonitor(QStringLiteral("Schreibschutz: verweigert"));
    if (s_ende || s_gemeldet)
        return true;
    s_gemeldet = true;
    BaseHooks::messages().pzHinweis(
        QStringLiteral("Morvath"), QStringLiteral("Schreibgeschützt"), VerweigertText(), false);
    return true;
}

bool TSchreibschutz::ErsetztSchreibfehler(const QString& fehlertext)
{
    // SQLite's words for every write on a connection opened for reading only, or the database
    // layer's German ones for it.
    if (!s_aktiv
        || !(fehlertext.contains(QLatin1String("readonly database"), Qt::CaseInsensitive)
            || fehlertext.contains(QStringLiteral("schreibgeschützt"))))
        return false;
    ProgrammFkt.SQLMonitor(QStringLiteral("Schreibschutz: ") + fehlertext);
    return Verweigert();
}

void TSchreibschutz::setProgrammEnde(bool ende)
{
    s_ende = ende;
}

bool TSchreibschutz::ProgrammEnde()
{
    return s_ende;
}

void TSchreibschutz::MerkeNichtSchreibbar(const QString& ordner)
{
    if (s_nichtSchreibbar.isEmpty())
        s_nichtSchreibbar = ordner;
}

const QString& TSchreibschutz::NichtSchreibbar()
{
    return s_nichtSchreibbar;
}

void TSchreibschutz::WirdSchreibgeschuetzt()
{
    if (s_aktiv || s_nichtSchreibbar.isEmpty())
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("Schreibschutz seit jetzt: ") + s_nichtSchreibbar);
    s_aktiv = true;
    s_waehrend = true;
    s_ordner = SetupFeld::MitSchraegstrich(s_nichtSchreibbar, 0);
    // The write that failed is the first refusal: it is said.
    s_gemeldet = false;
    installiereFilter();
}

bool TSchreibschutz::WaehrendDesLaufs()
{
    return s_waehrend;
}

QString TSchreibschutz::EndeText()
{
    return QStringLiteral(
               "Beim Beenden konnten die Einstellungen und Tabellen dieser Sitzung nicht gespeichert "
               "werden, weil der Datenordner schreibgeschützt ist (er oder sein Datenträger kann seit "
               "dieser Sitzung nicht mehr beschrieben werden):")
        + u'\n' + s_ordner + u'\n' + u'\n' + QStringLiteral("Was vorher gespeichert war, bleibt erhalten.");
}

void TSchreibschutz::NeueAktion()
{
    s_gemeldet = false;
}
