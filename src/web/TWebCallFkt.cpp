#include "web/TWebCallFkt.h"

#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "web/TQrzcomLogin.h"
#include "web/TWebSS.h"
#include "web/TWebbrowSeite.h"
#include "web/Tcallbookss.h"
#include "web/TdbwebBNetzA.h"
#include "web/TdbwebDKCallCloud.h"
#include "web/TdbwebDKCallHG.h"
#include "web/TdbwebQRZcom.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <exception>

TWebCallFkt WebCallFkt;

namespace {

// The program's coordinator lets its network clients go while the application still exists.
void gibGlobalFrei()
{
    WebCallFkt.Freigeben();
}

} // namespace

TWebCallFkt::TWebCallFkt() = default;
TWebCallFkt::~TWebCallFkt() = default;

void TWebCallFkt::prot(const QString& s) const
{
    WebSS.ssProt(s, WebSS.webProtokoll());
}

void TWebCallFkt::protAus(const QString& kopf, enumWebCallextern quelle, const QString& callVorher,
    int indexVorher, bool mitIndex) const
{
    QString z = kopf + quellWort(quelle) + u' ' + callVorher + QStringLiteral(" out");
    if (Abfrage_Call_ != callVorher)
        z += QStringLiteral(" (neuCall:") + Abfrage_Call_ + u')';
    if (mitIndex && Abfrage_index != indexVorher)
        z += QStringLiteral(" (neuI:") + QString::number(Abfrage_index) + u')';
    prot(z);
}

QString TWebCallFkt::quellWort(enumWebCallextern e)
{
    switch (e) {
    case eWebCallDBQRZ:
        return QStringLiteral("QRZ");
    case eWebCallDBQRZDK:
        return QStringLiteral("DKQRZ");
    case eWebCallDBDKCallHG:
        return QStringLiteral("DKCallHG");
    default:
        return QString::number(int(e));
    }
}

void TWebCallFkt::erzeugeQuellen()
{
    static bool angemeldet = false;
    if (this == &WebCallFkt && !angemeldet && QCoreApplication::instance()) {
        angemeldet = true;
        qAddPostRoutine(gibGlobalFrei);
    }
    if (!m_qrzcom) {
        m_qrzcom = std::make_unique<TdbwebQRZcom>();
        m_qrzcom->Koordinator = this;
    }
    if (!m_qrzdk)
        m_qrzdk = std::make_unique<TdbwebDKCallCloud>(eWebCallDBQRZDK);
    if (!m_callhg)
        m_callhg = std::make_unique<TdbwebDKCallHG>();
}

void TWebCallFkt::Freigeben()
{
    // A source whose chain is running is silenced first: nothing may call into a freed object.
    StopAbfrage();
    m_qrzcom.reset();
    m_qrzdk.reset();
    m_callhg.reset();
    m_bnetza.reset();
}

void TWebCallFkt::setRegulatorQuelle(std::unique_ptr<TdbWebbase> quelle)
{
    m_bnetza = std::move(quelle);
}

void TWebCallFkt::Abfrage(enumWebCallextern was, const QString& call, const QString& datum, const QString&,
    bool, const TWebCallAbfrageFertigProc& FertigProc)
{
    prot(QStringLiteral("WebCallF_A ") + quellWort(was) + u' ' + call + QStringLiteral(" in"));
    if (call.size() < 4) {
        prot(QStringLiteral("WebCallF_A out (L<4)"));
        return;
    }
    erzeugeQuellen();
    StopAbfrage();
    ResetAbfrage();
    ++m_lauf;
    m_gemeldet = false;
    Abfrage_was = was;
    Abfrage_Call_ = ToStrings.EntferneStrichNull(call);
    Abfrage_Datum_ = datum;
    Abfrage_index = 0;
    Abfrage_FertigProc = FertigProc;
    if (!TdbWebbase::CallErlaubt(Abfrage_Call_)) {
        // Nothing goes out for a call that cannot be put into an address: a miss.
        prot(QStringLiteral("WebCallF_A ") + quellWort(was) + QStringLiteral(" out (Zeichen)"));
        Abfrage_was = eWebCallDBNone;
        Abfrage_index = 1;
        NaechsteAbfrage();
        return;
    }
    NaechsteAbfrage();
    prot(QStringLiteral("WebCallF_A ") + quellWort(was) + u' ' + call + QStringLiteral(" out"));
}

QList<TdbWebbase*> TWebCallFkt::quellen() const
{
    QList<TdbWebbase*> l;
    for (TdbWebbase* q : { static_cast<TdbWebbase*>(m_bnetza.get()), static_cast<TdbWebbase*>(m_qrzcom.get()),
             static_cast<TdbWebbase*>(m_qrzdk.get()), static_cast<TdbWebbase*>(m_callhg.get()) })
        if (q)
            l << q;
    return l;
}

void TWebCallFkt::StopAbfrage()
{
    prot(QStringLiteral("WebCallF_S alle in"));
    Abfrage_stopped = true;
    for (TdbWebbase* q : quellen())
        q->StopAbfrageCall();
    prot(QStringLiteral("WebCallF_S alle out"));
}

void TWebCallFkt::ResetAbfrage()
{
    prot(QStringLiteral("WebCallF_R alle in"));
    Abfrage_stopped = false;
    Abfrage_index = 0;
    ClearLastResult();
    for (TdbWebbase* q : quellen())
        q->ResetAbfrageCall();
    prot(QStringLiteral("WebCallF_R alle out"));
}

void TWebCallFkt::ClearLastResult()
{
    prot(QStringLiteral("WebCallF_C alle in"));
    LastResultAll = {};
    prot(QStringLiteral("WebCallF_C alle out"));
}

void TWebCallFkt::NaechsteAbfrage()
{
    prot(QStringLiteral("WebCallF_NA ") + quellWort(Abfrage_was) + u' ' + Abfrage_Call_
        + QStringLiteral(" in"));
    const auto aus = qScopeGuard([this, q = Abfrage_was, c = Abfrage_Call_, i = Abfrage_index]() {
        protAus(QStringLiteral("WebCallF_NA "), q, c, i, true);
    });
    if (Abfrage_stopped)
        return;
    if (Abfrage_index == 0) {
        const bool wolke = ToSetups.getExtern()->Callbook().optimierung()
            && !Abfrage_Call_.contains(QStringLiteral("WRTC"));
        AbfragePrim(wolke ? eWebCallDBQRZDK : eWebCallDBQRZ);
    } else {
        AbfrageFertig();
    }
}

void TWebCallFkt::AbfragePrim(enumWebCallextern was)
{
    prot(QStringLiteral("WebCallF_AP ") + quellWort(was) + u' ' + Abfrage_Call_ + QStringLiteral(" in"));
    const auto aus = qScopeGuard(
        [this, was, c = Abfrage_Call_]() { protAus(QStringLiteral("WebCallF_AP "), was, c, 0, false); });
    if (Abfrage_stopped)
        return;
    const quint64 lauf = m_lauf;
    const TdbwebCall_AbfrageFertigProc fertig
        = [this, lauf](enumWebCallextern e) { AbfrageCall_FertigProc(lauf, e); };
    try {
        switch (was) {
        case eWebCallDBQRZDK:
            m_qrzdk->AbfrageCall(Abfrage_Call_, Abfrage_Datum_, fertig);
            break;
        case eWebCallDBDKCallHG:
            m_callhg->AbfrageCall(Abfrage_Call_, Abfrage_Datum_, fertig);
            break;
        default:
            m_qrzcom->AbfrageCall(Abfrage_Call_, fertig);
            break;
        }
    } catch (const std::exception&) {
        // A source that cannot start ends this lookup as a miss, with its one callback.
        if (lauf == m_lauf && !Abfrage_stopped) {
            Abfrage_index = 1;
            NaechsteAbfrage();
        }
    }
}

bool TWebCallFkt::istAktuell(const TCallDataArr& r) const
{
    return !r[0].isEmpty() && ToStrings.AnsiUpperCase(r[0]) == ToStrings.AnsiUpperCase(Abfrage_Call_);
}

void TWebCallFkt::AbfrageCall_FertigProc(quint64 lauf, enumWebCallextern ewebcalldb)
{
    prot(QStringLiteral("WebCallF_FP ") + quellWort(ewebcalldb) + u' ' + Abfrage_Call_
        + QStringLiteral(" in"));
    const auto aus = qScopeGuard([this, ewebcalldb, c = Abfrage_Call_]() {
        protAus(QStringLiteral("WebCallF_FP "), ewebcalldb, c, 0, false);
    });
    // An answer of an earlier lookup, or of a stopped one, is not this lookup's.
    if (lauf != m_lauf || Abfrage_stopped || m_gemeldet)
        return;
    switch (ewebcalldb) {
    case eWebCallDBQRZDK:
        if (TdbWebbase::IstTreffer(m_qrzdk->LastResult) && istAktuell(m_qrzdk->LastResult)) {
            // A cloud hit is delivered as the web callbook's result.
            m_qrzcom->LastResult = m_qrzdk->LastResult;
            Abfrage_was = eWebCallDBQRZ;
            ++Abfrage_index;
            NaechsteAbfrage();
        } else {
            Abfrage_was = eWebCallDBQRZ;
            AbfragePrim(eWebCallDBQRZ);
        }
        break;
    case eWebCallDBQRZ:
        // Decided on the web callbook's own answer.
        if (TdbWebbase::IstTreffer(m_qrzcom->LastResult) && istAktuell(m_qrzcom->LastResult)) {
            Abfrage_was = eWebCallDBQRZ;
            ++Abfrage_index;
            NaechsteAbfrage();
        } else {
            Abfrage_was = eWebCallDBDKCallHG;
            AbfragePrim(eWebCallDBDKCallHG);
        }
        break;
    default:
        ++Abfrage_index;
        NaechsteAbfrage();
        break;
    }
}

void TWebCallFkt::AbfrageFertig()
{
    prot(QStringLiteral("WebCallF_AF ") + quellWort(Abfrage_was) + u' ' + Abfrage_Call_
        + QStringLiteral(" in"));
    if (m_gemeldet)
        return;
    const TdbWebbase* quelle = nullptr;
    if (Abfrage_was == eWebCallDBDKCallHG)
        quelle = m_callhg.get();
    else if (Abfrage_was == eWebCallDBQRZ)
        quelle = m_qrzcom.get();
    if (quelle && istAktuell(quelle->LastResult))
        UebertrageInLastResultAll(quelle->LastResult);
    prot(QStringLiteral("WebCallF_AF ") + quellWort(Abfrage_was) + u' ' + Abfrage_Call_
        + QStringLiteral(" out"));
    if (Abfrage_stopped)
        return;
    m_gemeldet = true;
    // The callback may start the next lookup: nothing of this one is touched after it.
    const TWebCallAbfrageFertigProc fertig = Abfrage_FertigProc;
    if (fertig)
        fertig();
}

void TWebCallFkt::UebertrageInLastResultAll(const TCallDataArr& LastResult)
{
    LastResultAll = LastResult;
}

void TWebCallFkt::UebertrageWennAktuell(const TCallDataArr& LastResult)
{
    if (!Abfrage_stopped && istAktuell(LastResult))
        UebertrageInLastResultAll(LastResult);
}

bool TWebCallFkt::sucheundParseVUD(const QString& acall, bool MitMeld)
{
    prot(QStringLiteral("WebCallF_VUD S ") + acall + QStringLiteral(" in"));
    TCallDataArr antwort {};
    const int r = CallbookSS.GetCallbookPrim(
        ToStrings.AnsiLowerCase(ToStrings.trim(acall)), antwort, MitMeld, QByteArray());
    const bool gefunden = r == Tcallbookss::kGefunden;
    if (gefunden) {
        LastResultVUD = antwort;
        for (int i : { 7, 15, 17, 28, 29, 30, 31, 32, 33 })
            LastResultVUD[size_t(i)].clear();
        LastResultVUD[26] = QStringLiteral("1");
        LastResultVUD[8] = QStringLiteral("VUD:");
        if (ToSetups.getExtern()->Callbook().alteversion())
            UebertrageInLastResultAll(LastResultVUD);
    }
    prot(QStringLiteral("WebCallF_VUD S ") + acall + QStringLiteral(" out"));
    return gefunden;
}

void TWebCallFkt::CheckBrowclick(TWebDBBrowRec t)
{
    if (!t.webbrow)
        return;
    if (t.webbrow->istqrzcom)
        t.webbrow->deaktiviereScript(QStringLiteral("alle"));
    if (t.qrzcom_user.isEmpty() || t.qrzcom_pw.isEmpty()) {
        const TQrzcomLogin login = TQrzcomLogin::aktuell();
        if (t.qrzcom_user.isEmpty())
            t.qrzcom_user = login.user;
        if (t.qrzcom_pw.isEmpty())
            t.qrzcom_pw = login.pw;
    }
    t.call = ToStrings.EntferneStrichNull(t.call);
    const enumWebbrowclick schritt = t.webbrow->webbrowclick;
    if (schritt == WBC_BNETZA_LOGIN || schritt == WBC_BNETZA_LOGGED) {
        if (!m_bnetza)
            m_bnetza = std::make_unique<TdbwebBNetzA>();
        m_bnetza->WebBrowFkt(t);
    }
    switch (t.webbrow->webbrowclick) {
    case WBC_QRZ_LOGIN:
    case WBC_QRZ_LOGIN2:
    case WBC_QRZ_LOGGED:
        erzeugeQuellen();
        m_qrzcom->WebBrowFkt(t);
        break;
    default:
        break;
    }
}
