#include "web/TdbwebQRZcom.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "platform/DateiPruefung.h"
#include "radio/TToPrefix.h"
#include "web/TAsync.h"
#include "web/TMultipartFormData.h"
#include "web/TQrzcomLogin.h"
#include "web/TWebCallFkt.h"
#include "web/TWebSS.h"
#include "web/TWebUrl.h"
#include "web/TWebbrowSeite.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

#include <QStringDecoder>

namespace {

const QString kLoginDetail = QStringLiteral("Login is required for additional detail");
const QString kLoginWand = QStringLiteral("Please Login to Continue");

struct LabelFeld
{
    const char* label;
    int feld;
};
constexpr LabelFeld kLabels[] = {
    { "Grid Square", 25 },
    { "US State", 5 },
    { "US County", 12 },
    { "QSL Info", 17 },
    { "IOTA", 7 },
    { "CQ Zone", 31 },
    { "ITU Zone", 32 },
};

void leseAlleFelder(const QString& line, TCallDataArr& r)
{
    for (const LabelFeld& l : kLabels)
        TdbwebQRZcom::LeseFeldWert(line, QLatin1String(l.label), l.feld, r);
}

QString rest(const QString& s, const QString& marke)
{
    const qsizetype p = s.indexOf(marke);
    return p < 0 ? s : s.mid(p + marke.size());
}

// Removes the ">" that stand before the first "<".
QString ohneGroesserVorTag(const QString& s)
{
    const qsizetype lt = s.indexOf(u'<');
    if (lt < 0)
        return s;
    QString vorn = s.left(lt);
    vorn.remove(u'>');
    return vorn + s.mid(lt);
}

// Every tag (a "<" up to the next ">") replaced by ersatz, as long as a "<" stands before a ">".
QString ohneTags(QString s, const QString& ersatz)
{
    for (;;) {
        const qsizetype lt = s.indexOf(u'<');
        if (lt < 0)
            break;
        const qsizetype gt = s.indexOf(u'>', lt);
        if (gt < 0)
            break;
        s.replace(lt, gt - lt + 1, ersatz);
    }
    return s;
}

QString grundReinigung(QString w)
{
    w.remove(u'\t');
    w.remove(u'\'');
    w.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return w;
}

// From the first "csign" to the text before the first "style" (less the 3 characters of the
// attribute opening before it).
QString csignAbschnitt(const QString& text)
{
    QString w = text.mid(text.indexOf(QStringLiteral("csign")));
    const qsizetype st = w.indexOf(QStringLiteral("style"));
    return st < 0 ? QString() : w.left(qMax<qsizetype>(0, st - 3));
}

QString fuegeAn(const QString& n, const QString& teil)
{
    return n.isEmpty() ? teil : n + QStringLiteral(", ") + teil;
}

bool istWortAnfangZeichen(QChar c)
{
    return c.isLetter();
}

} // namespace

TdbwebQRZcom::TdbwebQRZcom()
{
    ewebcalldb = eWebCallDBQRZ;
    ewebexterndb = eExternWebDBQRZ;
    Kuerzel = QStringLiteral("QRZcom");
    Name = Domain();
    UseNetClient = true;
    MitInet = false;
}

QString& TdbwebQRZcom::Domain()
{
    static QString d = QStringLiteral("qrz.com");
    return d;
}

QString& TdbwebQRZcom::WebHost()
{
    static QString h = QStringLiteral("www.qrz.com");
    return h;
}

QString& TdbwebQRZcom::KartenProgramm()
{
    static QString k = QStringLiteral("Google Earth");
    return k;
}

QString TdbwebQRZcom::Schema()
{
    return ToSetups.getExtern()->Web().https_alle() ? QStringLiteral("https") : QStringLiteral("http");
}

QUrl TdbwebQRZcom::CallSeite(const QString& call)
{
    return TWebUrl::Baue(Schema() + QStringLiteral("://") + WebHost(), { QStringLiteral("db"), call });
}

QUrl TdbwebQRZcom::LoginZiel()
{
    return TWebUrl::Baue(Schema() + QStringLiteral("://") + WebHost(), { QStringLiteral("login") });
}

bool TdbwebQRZcom::AbfrageCallURL1(
    QString& url, TMultipartFormData&, QStringList&, bool& post, bool& weiter, int& timeout)
{
    const bool ok = EinzelAnfrage(CallSeite(AbfrageCall_call), url, post, weiter, timeout);
    // Step 2 looks at the page for a login wall.
    weiter = true;
    return ok;
}

bool TdbwebQRZcom::AbfrageCallURL2(
    QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post, bool& weiter, int& timeout)
{
    timeout = kCallTimeout;
    QString seite;
    if (const TAsync* a = Async_AbfrageCall(); a && a->ResponseStreamMem)
        seite = QString::fromLatin1(*a->ResponseStreamMem);
    if (!seite.contains(kLoginDetail) && !seite.contains(kLoginWand))
        return false;
    // The password travels only encrypted; without https the page of step 1 is all there is.
    const QUrl ziel = LoginZiel();
    if (ziel.scheme() != u"https" || !ziel.isValid()) {
        ssProt(QStringLiteral("WebQRZ_L (ohne https kein Login)"), WebSS.webProtokoll());
        return false;
    }
    const TQrzcomLogin login = TQrzcomLogin::aktuell();
    if (!login.vollstaendig()) {
        ssProt(QStringLiteral("WebQRZ_L (kein Login)"), WebSS.webProtokoll());
        return false;
    }
    url = ziel.toString(QUrl::FullyEncoded);
    data.AddField(QStringLiteral("password"), login.pw);
    data.AddField(QStringLiteral("username"), login.user);
    tsdata << QStringLiteral("password=") + login.pw << QStringLiteral("username=") + login.user;
    post = true;
    weiter = true;
    return true;
}

bool TdbwebQRZcom::AbfrageCallURL3(
    QString& url, TMultipartFormData&, QStringList&, bool& post, bool& weiter, int& timeout)
{
    return EinzelAnfrage(CallSeite(AbfrageCall_call), url, post, weiter, timeout);
}

void TdbwebQRZcom::AbfrageCallParse()
{
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("WebQRZ_DAF in"), prot);
    ParseQRZcom(AbfrageCall_call, responseAbfrageCall);
    ssProt(QStringLiteral("WebQRZ_DAF out"), prot);
}

QString TdbwebQRZcom::Utf8Repariert(const QString& s)
{
    bool mehrbyte = false;
    for (const QChar c : s) {
        if (c.unicode() > 0xFF)
            return s;
        mehrbyte = mehrbyte || c.unicode() >= 0x80;
    }
    if (!mehrbyte)
        return s;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString t = utf8(s.toLatin1());
    return utf8.hasError() ? s : t;
}

QString TdbwebQRZcom::OhneRollenhinweis(const QString& s, int markerAnzahl)
{
    static const QString marken[] = {
        QStringLiteral("primary only for.,,,,"),
        QStringLiteral("primary only for:, ,silent key ,silent key,, , ,"),
        QStringLiteral("primary only for:"),
    };
    QString n = s;
    for (int i = 0; i < markerAnzahl && i < 3; ++i) {
        const qsizetype p = n.toLower().indexOf(marken[i]);
        if (p >= 0)
            n = n.mid(p + marken[i].size());
    }
    return n;
}

QString TdbwebQRZcom::NameGrossKlein(const QString& eingabe)
{
    if (eingabe.isEmpty())
        return {};
    QString s = ToStrings.trim(eingabe.toLower());
    auto gross = [&s](qsizetype i) {
        if (i >= 0 && i < s.size() && istWortAnfangZeichen(s.at(i)))
            s[i] = s.at(i).toUpper();
    };
    gross(0);
    if (s.size() > 1 && s.startsWith(u','))
        gross(1);
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.at(i) == u' ')
            gross(i + 1);
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        if (s.at(i) == u',')
            gross(i + 1);
    if (!s.endsWith(u'-'))
        for (qsizetype i = 0; i < s.size(); ++i)
            if (s.at(i) == u'-')
                gross(i + 1);
    return s;
}

void TdbwebQRZcom::LeseFeldWert(const QString& line, const QString& label, int feld, TCallDataArr& r)
{
    const QString marke = label + u'<';
    const qsizetype p = line.indexOf(marke);
    if (p < 0)
        return;
    QString v = line.mid(p + marke.size());
    v = rest(v, QStringLiteral("<td"));
    v = rest(v, QStringLiteral(">"));
    const qsizetype lt = v.indexOf(u'<');
    v = lt < 0 ? QString() : v.left(lt);
    v = ToStrings.AnsiUpperCase(Utf8Repariert(v));
    r[size_t(feld)] = feld == 17 ? QSLInfoErsetze(v) : v;
}

bool TdbwebQRZcom::ParseQRZcom(const QString& call, const QByteArray& daten)
{
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("WebQRZ_P in"), prot);
    TCallDataArr r {};
    QString n;

    // The page's bytes as 8-bit characters; the pieces that are UTF-8.
    const QString text = QString::fromLatin1(daten);
    const QStringList zeilen = text.split(u'\n');

    // Classes the page hides with CSS: their text is a decoy.
    QStringList versteckt;
    const QString keinDisplay = QStringLiteral("{display:none;}");
    for (const QString& z : zeilen) {
        const qsizetype p = z.indexOf(keinDisplay);
        if (p < 0)
            continue;
        QString klasse;
        for (qsizetype i = p - 1; i >= 0 && z.at(i) != u'.'; --i)
            if (z.at(i) != u' ')
                klasse.prepend(z.at(i));
        if (!klasse.isEmpty())
            versteckt << klasse;
    }

    bool nameGesehen = false;
    bool imNamen = false;
    bool imCData = false;
    QString j;
    if (!zeilen.isEmpty() && zeilen.first().contains(QStringLiteral("var ")))
        for (const QString& z : zeilen)
            j += z + QStringLiteral("\r\n");

    if (!j.isEmpty()) {
        if (j.contains(QStringLiteral("csign"))) {
            QString w = grundReinigung(csignAbschnitt(j));
            w = ohneGroesserVorTag(w);
            w.remove(QStringLiteral("<b>"));
            w.remove(QStringLiteral("</b>"));
            w.replace(QStringLiteral("<p>"), QStringLiteral(";"));
            w.remove(QStringLiteral("</p>"));
            w = ToStrings.trim(ohneTags(w, QString()));
            const qsizetype semi = w.indexOf(u';');
            if (semi >= 0)
                w = w.mid(semi + 1);
            w = Utf8Repariert(w);
            if (!w.contains(u';')) {
                n = NameGrossKlein(w);
            } else {
                while (w.contains(u';')) {
                    const qsizetype s = w.indexOf(u';');
                    n += u',' + NameGrossKlein(w.left(s));
                    w = w.mid(s + 1);
                }
            }
            if (n.startsWith(u','))
                n.remove(0, 1);
            if (n.endsWith(u','))
                n.chop(1);
            n = OhneRollenhinweis(n);
        }
        leseAlleFelder(j, r);
    } else if (zeilen.size() == 1) {
        const QString& z = zeilen.first();
        if (z.contains(QStringLiteral("csign"))) {
            QString w = grundReinigung(csignAbschnitt(z));
            w = ohneGroesserVorTag(w);
            w = Utf8Repariert(ToStrings.trim(ohneTags(w, QString())));
            n = OhneRollenhinweis(fuegeAn(n, NameGrossKlein(w)));
        }
        leseAlleFelder(z, r);
    } else {
        const QString rufGross = ToStrings.AnsiUpperCase(call) + u',';
        const QString& karte = KartenProgramm();
        for (const QString& z : zeilen) {
            bool ueberspringen = false;
            for (const QString& k : std::as_const(versteckt))
                if (z.contains(QStringLiteral("class=\"") + k + u'"')) {
                    ueberspringen = true;
                    break;
                }
            if (ueberspringen)
                continue;
            if (z.contains(QStringLiteral("<![CDATA[")) && !z.contains(QStringLiteral("]]>"))) {
                imCData = true;
                continue;
            }
            if (imCData) {
                if (z.contains(QStringLiteral("]]>")))
                    imCData = false;
                continue;
            }
            if (imNamen) {
                if (z.contains(QStringLiteral("Lookups")) || z.contains(QStringLiteral("Mailing"))
                    || z.contains(QStringLiteral("Use mouse"))) {
                    imNamen = false;
                    nameGesehen = false;
                    continue;
                }
                if (!karte.isEmpty() && z.contains(karte))
                    continue;
                if (z.contains(QStringLiteral("href"))) {
                    imNamen = false;
                    nameGesehen = false;
                    continue;
                }
                QString w = grundReinigung(z);
                w.replace(QStringLiteral(" > "), QStringLiteral(" to "));
                w = ohneGroesserVorTag(w);
                w = Utf8Repariert(ToStrings.trim(ohneTags(w, QStringLiteral(","))));
                while (w.contains(QStringLiteral(",,")))
                    w.replace(QStringLiteral(",,"), QStringLiteral(","));
                w.remove(rufGross, Qt::CaseInsensitive);
                if (w == u",")
                    w.clear();
                n = OhneRollenhinweis(fuegeAn(n, NameGrossKlein(w)));
            }
            if (z.contains(QStringLiteral("csign")))
                nameGesehen = true;
            if (nameGesehen)
                imNamen = true;
            leseAlleFelder(z, r);
        }
    }

    if (n.toLower().contains(kLoginDetail.toLower()))
        n.clear();
    if (n.startsWith(u','))
        n.remove(0, 1);
    n = OhneRollenhinweis(n, 1);
    const bool gefunden = !ToStrings.trim(n).isEmpty();
    n = Utf8Repariert(n);

    r[1] = n;
    r[8] = Label();
    r[26] = gefunden ? QStringLiteral("1") : QStringLiteral("0");
    r[0] = ToStrings.AnsiUpperCase(call);
    LastResult = r;
    if (gefunden && Koordinator && ToSetups.getExtern()->Callbook().alteversion())
        Koordinator->UebertrageWennAktuell(LastResult);
    ssProt(QStringLiteral("WebQRZ_P out (") + LastResult[26] + u')', prot);
    return gefunden;
}

// ---- browser step ----

namespace {

const QString kLoginTexte[] = {
    QStringLiteral("Login is required for additional detail"),
    QStringLiteral("Please Login to Continue"),
    QStringLiteral("input type=\"password\""),
};

// What a step of one page load needs after its page operations have answered.
struct BrowAblauf
{
    TWebbrowSeite* seite = nullptr;
    QPointer<QTimer> timer;
    bool* closeverlangt = nullptr;
    TBrowFertigProc fertig;

    bool schliessenVerlangt() const { return closeverlangt && *closeverlangt; }

    void ende() const
    {
        seite->webbrowclick = WBC_NONE;
        if (timer) {
            timer->stop();
            timer->setProperty("tag", 0);
        }
        if (fertig)
            fertig();
    }

    void arm(int tag) const
    {
        if (timer && !timer->isActive()) {
            if (!schliessenVerlangt())
                timer->start();
            timer->setProperty("tag", tag);
        }
    }
};

QStringList leseZeilen(const QString& datei)
{
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return {};
    return TdbWebbase::AntwortZeilen(f.readAll());
}

// Forms n, n+1, … up to anz − 1 in order: the first with an element "cmdlogin", or −1.
void sucheLoginKnopf(TWebbrowSeite* seite, int n, int anz, std::function<void(int)> fertig)
{
    if (n >= anz) {
        fertig(-1);
        return;
    }
    seite->FindeElementI(quint8(n), QStringLiteral("cmdlogin"), [seite, n, anz, fertig](bool da) {
        if (da)
            fertig(n);
        else
            sucheLoginKnopf(seite, n + 1, anz, fertig);
    });
}

// Whether form nr has both login fields.
void hatLoginFelder(TWebbrowSeite* seite, quint8 nr, std::function<void(bool)> fertig)
{
    seite->FindeElementI(nr, QStringLiteral("username"), [seite, nr, fertig](bool user) {
        if (!user) {
            fertig(false);
            return;
        }
        seite->FindeElementI(nr, QStringLiteral("password"), fertig);
    });
}

} // namespace

QString& TdbwebQRZcom::LogbuchHost()
{
    static QString h = QStringLiteral("logbook.qrz.com");
    return h;
}

QUrl TdbwebQRZcom::LoginSeite()
{
    // The login goes over https whatever the scheme setting says.
    return TWebUrl::Baue(QStringLiteral("https://") + Domain(), { QStringLiteral("login") });
}

QUrl TdbwebQRZcom::LogbuchSeite()
{
    return QUrl(Schema() + QStringLiteral("://") + LogbuchHost() + u'/');
}

QString TdbwebQRZcom::SeitenDatei(const QString& kopf, quint8 nr)
{
    return ToSetups.DirTemp() + kopf + QString::number(nr) + QStringLiteral(".txt");
}

bool TdbwebQRZcom::DarfLoginFuellen(const QUrl& seite)
{
    if (!seite.isValid() || seite.scheme() != u"https")
        return false;
    const QString host = seite.host().toLower();
    const QString domain = Domain().toLower();
    if (!domain.isEmpty() && (host == domain || host.endsWith(u'.' + domain)))
        return true;
    // The web host may carry a port (a test server); then the page's port must match too.
    const QUrl web(QStringLiteral("https://") + WebHost());
    return web.isValid() && !web.host().isEmpty() && host == web.host().toLower()
        && (web.port() < 0 || seite.port(443) == web.port());
}

void TdbwebQRZcom::WebBrowFkt(const TWebDBBrowRec& t)
{
    TWebbrowSeite* seite = t.webbrow;
    if (!seite)
        return;
    BrowAblauf ab { seite, t.timer, t.closeverlangt, t.FertigProcQRZ };
    switch (seite->webbrowclick) {
    case WBC_QRZ_LOGIN:
        PruefeLogin(seite, t.WebbrowNr, [ab](quint8 r) {
            if (r == 0) {
                ab.ende();
            } else if (r == 1) {
                ab.seite->webbrowclick = WBC_NONE;
                ab.arm(1);
            } else {
                ab.arm(3);
            }
        });
        break;
    case WBC_QRZ_LOGIN2: {
        const quint8 nr = t.WebbrowNr == 0 ? 1 : t.WebbrowNr;
        const bool mitCall = !t.call.isEmpty();
        const QString call = mitCall ? t.call : ToSetups.GetGlobCall();
        const QString basis = ToPrefix.CallAusCall(call);
        const QString user = t.qrzcom_user;
        const QString pw = t.qrzcom_pw;
        FuelleLogin(seite, basis, nr, user, pw, mitCall, [ab, mitCall, user, pw](bool ok) {
            if (ok || ab.schliessenVerlangt())
                return;
            auto danach = [ab, mitCall] {
                if (!mitCall) {
                    ab.seite->webbrowclick = WBC_NONE;
                    ab.seite->NavigateTo(LogbuchSeite().toString());
                }
            };
            if (ab.seite->webbrowclick != WBC_QRZ_LOGGED) {
                ab.ende();
                danach();
                return;
            }
            FuelleLoginFormular(ab.seite, user, pw, [ab, danach](bool ok2) {
                if (!ok2)
                    ab.ende();
                danach();
            });
        });
        break;
    }
    case WBC_QRZ_LOGGED:
        seite->webbrowclick = WBC_NONE;
        ab.arm(1);
        if (t.call.isEmpty())
            seite->NavigateTo(LogbuchSeite().toString());
        break;
    default:
        break;
    }
}

void TdbwebQRZcom::PruefeLogin(TWebbrowSeite* webbrow, quint8 nr, std::function<void(quint8)> fertig)
{
    webbrow->SaveAsHTML(SeitenDatei(QStringLiteral("qrz"), nr), [webbrow, fertig](const QString& datei) {
        const QStringList zeilen = datei.isEmpty() ? QStringList() : leseZeilen(datei);
        bool loginNoetig = false;
        bool angemeldet = false;
        for (const QString& z : zeilen) {
            for (const QString& marke : kLoginTexte)
                loginNoetig = loginNoetig || z.contains(marke);
            angemeldet = angemeldet || z.contains(QStringLiteral("Lookups:"));
        }
        if (!loginNoetig) {
            if (angemeldet) {
                webbrow->webbrowclick = WBC_NONE;
                fertig(1);
            } else {
                fertig(2);
            }
            return;
        }
        webbrow->anzFormsI([webbrow, fertig](int anz) {
            sucheLoginKnopf(webbrow, 0, anz, [webbrow, fertig](int n) {
                if (n < 0) {
                    webbrow->webbrowclick = WBC_NONE;
                    fertig(0);
                    return;
                }
                webbrow->webbrowclick = WBC_QRZ_LOGIN2;
                webbrow->ClickElementI(quint8(n), QStringLiteral("cmdlogin"), false, false, {});
                fertig(2);
            });
        });
    });
}

void TdbwebQRZcom::FuelleLogin(TWebbrowSeite* webbrow, const QString& callEin, quint8 nr, const QString& user,
    const QString& pw, bool mitCall, std::function<void(bool)> fertig)
{
    const QString call = ToStrings.EntferneStrichNull(callEin.trimmed().toLower());
    webbrow->webbrowclick = WBC_NONE;
    if (webbrow->loginImLauf.call != call)
        webbrow->loginImLauf = { call, false, false };

    // Steps 5 and 6: the login form on form 0 or 1, else the login page.
    auto login = [webbrow, user, pw, mitCall, fertig] {
        auto sende = [webbrow, user, pw](quint8 form, bool mitTest) -> bool {
            // A login refused once in this lookup is not sent again.
            if (!DarfLoginFuellen(webbrow->SeitenUrl()) || webbrow->loginImLauf.loginGesendet)
                return false;
            webbrow->SetElementTextI(form, QStringLiteral("username"), user, true, false, {});
            webbrow->SetElementTextI(form, QStringLiteral("password"), pw, true, false, {});
            webbrow->webbrowclick = WBC_QRZ_LOGGED;
            webbrow->loginImLauf.loginGesendet = true;
            webbrow->ClickElementI(form, QStringLiteral("Continue"), mitTest, false, {});
            return true;
        };
        auto ohneForm = [webbrow, mitCall, fertig] {
            if (!mitCall) {
                webbrow->webbrowclick = WBC_QRZ_LOGGED;
                fertig(false);
                return;
            }
            // Opening it again would only bring back the page that led here: the panel would keep
            // jumping to the login page, and after a refused login send the same login again.
            TWebbrowSeite::LoginImLauf& lauf = webbrow->loginImLauf;
            if (lauf.loginSeiteGeoeffnet || lauf.loginGesendet) {
                fertig(false);
                return;
            }
            lauf.loginSeiteGeoeffnet = true;
            webbrow->webbrowclick = WBC_QRZ_LOGIN2;
            webbrow->NavigateTo(LoginSeite().toString());
            fertig(true);
        };
        // A login form on a page that is not the web callbook's over https gets nothing.
        auto verweigert = [webbrow, fertig] {
            webbrow->webbrowclick = WBC_NONE;
            fertig(false);
        };
        hatLoginFelder(webbrow, 0, [webbrow, sende, ohneForm, verweigert, fertig](bool form0) {
            if (form0) {
                if (sende(0, false))
                    fertig(true);
                else
                    verweigert();
                return;
            }
            hatLoginFelder(webbrow, 1, [sende, ohneForm, verweigert, fertig](bool form1) {
                if (!form1)
                    ohneForm();
                else if (sende(1, true))
                    fertig(true);
                else
                    verweigert();
            });
        });
    };

    webbrow->anzFormsI([webbrow, call, nr, mitCall, login, fertig](int anz) {
        if (anz <= 0) {
            fertig(false);
            return;
        }
        webbrow->SaveAsHTML(SeitenDatei(QStringLiteral("qrz3"), nr), {});
        if (!mitCall) {
            login();
            return;
        }
        webbrow->FindeElementI(0, QStringLiteral("callsign"), [webbrow, call, login, fertig](bool da) {
            if (!da) {
                login();
                return;
            }
            webbrow->SetElementTextI(
                0, QStringLiteral("callsign"), call, true, true, [webbrow, fertig](quint8 st) {
                    if (st == SeiteErledigt)
                        webbrow->webbrowclick = WBC_QRZ_LOGGED;
                    fertig(false);
                });
        });
    });
}

void TdbwebQRZcom::FuelleLoginFormular(
    TWebbrowSeite* webbrow, const QString& user, const QString& pw, std::function<void(bool)> fertig)
{
    webbrow->webbrowclick = WBC_NONE;
    webbrow->anzFormsI([webbrow, user, pw, fertig](int anz) {
        if (anz <= 5) {
            fertig(false);
            return;
        }
        webbrow->FindeElementI(5, QStringLiteral("username"), [webbrow, user, pw, fertig](bool da) {
            if (!da) {
                webbrow->webbrowclick = WBC_QRZ_LOGIN;
                fertig(true);
                return;
            }
            if (!DarfLoginFuellen(webbrow->SeitenUrl())) {
                webbrow->webbrowclick = WBC_NONE;
                fertig(false);
                return;
            }
            webbrow->SetElementTextI(5, QStringLiteral("username"), user, true, true, {});
            webbrow->SetElementTextI(5, QStringLiteral("password"), pw, true, false, {});
            webbrow->webbrowclick = WBC_QRZ_LOGGED;
            webbrow->ClickElementI(5, QStringLiteral("Continue"), false, false, {});
            fertig(true);
        });
    });
}
