#include "db/TGruppenTransaktion.h"

#include "db/DbMeldung.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"

TGruppenTransaktion::TGruppenTransaktion(
    enumTreiberTyp TreiberTyp, enumTreiberTabelleGruppe TreiberTab, const QString& DateiPfad)
{
    if (TreiberTyp != eTreiberSQLite)
        return;
    verbindung = ToSQLiteDriverListe().InitConnection(TreiberTab, DateiPfad);
    if (!verbindung)
        return;
    QString fehler;
    offen = verbindung->begin(&fehler);
    if (!offen)
        DbMeldung::fehler(verbindung->database() + u' ' + fehler);
}

TGruppenTransaktion::~TGruppenTransaktion()
{
    if (!offen)
        return;
    QString fehler;
    if (!verbindung->rollback(&fehler))
        DbMeldung::fehler(verbindung->database() + u' ' + fehler);
}

bool TGruppenTransaktion::Commit()
{
    if (!offen)
        return false;
    QString fehler;
    if (verbindung->commit(&fehler)) {
        offen = false;
        return true;
    }
    DbMeldung::fehler(verbindung->database() + u' ' + fehler);
    offen = false;
    verbindung->rollback(&fehler);
    return false;
}
