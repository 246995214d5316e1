// The one place where the program asks outside sources about a call sign: the web lookup chain
// (call cloud, web callbook, call server) with one completion callback, the callbook CD lookup,
// and the dispatch of loaded browser pages to the sources that fill them.
#pragma once

#include "web/TWebDBBrowRec.h"
#include "web/WebTypen.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TdbWebbase;
class TdbwebDKCallCloud;
class TdbwebDKCallHG;
class TdbwebQRZcom;

// Completion of a whole lookup; LastResultAll holds the result.
using TWebCallAbfrageFertigProc = std::function<void()>;

class TWebCallFkt
{
public:
    TWebCallFkt();
    ~TWebCallFkt();
    TWebCallFkt(const TWebCallFkt&) = delete;
    TWebCallFkt& operator=(const TWebCallFkt&) = delete;

    // Starts a lookup and returns at once. A call of fewer than 4 characters is refused without
    // callback; otherwise FertigProc is called exactly once, unless the lookup is stopped or a
    // newer one replaces it. A call with characters other than letters, digits and "/" is a miss
    // without any request. qsoid and mitCallbook do not change the lookup.
    void Abfrage(enumWebCallextern was, const QString& call, const QString& datum, const QString& qsoid,
        bool mitCallbook, const TWebCallAbfrageFertigProc& FertigProc);
    // Silences the running lookup and every source's chain: no further source, no callback.
    void StopAbfrage();
    void ClearLastResult();
    // Callbook CD lookup; true only for a hit, which becomes LastResultVUD.
    bool sucheundParseVUD(const QString& acall, bool MitMeld);
    void UebertrageInLastResultAll(const TCallDataArr& LastResult);
    // The same, but only for a result of the call being looked up now.
    void UebertrageWennAktuell(const TCallDataArr& LastResult);
    // A page finished loading in a browser panel of the call panel.
    void CheckBrowclick(TWebDBBrowRec t);

    // Replaces the regulator's browser source (made on the first regulator page otherwise).
    void setRegulatorQuelle(std::unique_ptr<TdbWebbase> quelle);
    // Frees the sources (and their network clients); they are made again on the next use.
    void Freigeben();

    enumWebCallextern Abfrage_was = eWebCallDBNone;
    int Abfrage_index = 0;
    bool Abfrage_stopped = false;
    TWebCallAbfrageFertigProc Abfrage_FertigProc;
    QString Abfrage_Call_;
    QString Abfrage_Datum_;
    TCallDataArr LastResultVUD {};
    TCallDataArr LastResultAll {};

    TdbWebbase* dbwebbnetza() const { return m_bnetza.get(); }
    TdbwebQRZcom* dbwebqrzcom() const { return m_qrzcom.get(); }
    TdbwebDKCallCloud* dbwebqrzdk() const { return m_qrzdk.get(); }
    TdbwebDKCallHG* dbwebdkcallhg() const { return m_callhg.get(); }

private:
    void erzeugeQuellen();
    // The sources made so far.
    QList<TdbWebbase*> quellen() const;
    void ResetAbfrage();
    void NaechsteAbfrage();
    void AbfragePrim(enumWebCallextern was);
    void AbfrageCall_FertigProc(quint64 lauf, enumWebCallextern ewebcalldb);
    void AbfrageFertig();
    bool istAktuell(const TCallDataArr& r) const;
    void prot(const QString& s) const;
    void protAus(const QString& kopf, enumWebCallextern quelle, const QString& callVorher, int indexVorher,
        bool mitIndex) const;
    static QString quellWort(enumWebCallextern e);

    std::unique_ptr<TdbWebbase> m_bnetza;
    std::unique_ptr<TdbwebQRZcom> m_qrzcom;
    std::unique_ptr<TdbwebDKCallCloud> m_qrzdk;
    std::unique_ptr<TdbwebDKCallHG> m_callhg;
    // Counts lookups: a source's completion for an earlier lookup is recognised and dropped.
    quint64 m_lauf = 0;
    bool m_gemeldet = false;
};

extern TWebCallFkt WebCallFkt;
