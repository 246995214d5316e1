// The call-sign analyser: which part of a logged call is the operator's home call and which part
// decides the entity, the call-suffix rules the statistics use, the entity keys of the ADIF DXCC
// numbers, German country names and the entity lists. It also carries the program-wide switch
// that allows the DXCC choice dialog and the DXCC cache list. One global object.
#pragma once

#include "db/TCallSuffix.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <memory>

class TdbBase;

class TToPrefix
{
public:
    TToPrefix();
    ~TToPrefix();
    TToPrefix(const TToPrefix&) = delete;
    TToPrefix& operator=(const TToPrefix&) = delete;

    static constexpr int AnzahlCallSuffixe = 18;

    // The home-call part of a call; abfrageerlaubt and dbQSO do not change the result.
    QString CallAusCall(const QString& s, bool abfrageerlaubt = false, const TdbBase* dbQSO = nullptr) const;
    // The part that decides the entity.
    QString PrefAusCall(const QString& s, bool abfrageerlaubt = false, const TdbBase* dbQSO = nullptr) const;
    // The statistics class of a call: 255 counts everywhere, 0 nowhere, else one bit per kind of
    // statistic (bit 7 first). The D bytes of every suffix part that matches a rule are combined.
    uint8_t GetCallSuffixNoStat(const QString& c) const;
    // True when c2, behind c1 with a "/", belongs to the call and is no prefix of its own.
    bool SpecialCall(const QString& c1, const QString& c2, uint8_t& Laenge, bool vorne) const;

    // How the resolution reads a call. Designators behind a call (a call-suffix rule's text, QRP)
    // name no entity and are left out. Then the part the call analysis finds deciding
    // (PrefAusCall) is read on its own, wherever it stands: W1AW/KH6 and KH6/W1AW as KH6, and of
    // two parts of equal length the first (VP2V/W1AW). A single digit beside a call is read as
    // its call area: the call with that digit (UA1ABC/9 as UA9ABC). One letter behind a call
    // that is a prefix of its own is read alone (DL1ABC/F as F). What the analysis keeps together
    // is read from its start.
    struct Lesart
    {
        enum class Art {
            Ganz, // from the start, as written
            Teil, // text on its own
            Rufgebiet, // imRufgebiet, the call in the area of the digit; text where that is none
        };
        Art art = Art::Ganz;
        QString text;
        // The call with the digit of its area replaced; empty when it has none to replace or the
        // digit is its own.
        QString imRufgebiet;
        // The call without its designators, parts joined by "/": a whole call's record of this
        // text answers the call.
        QString ohneZusatz;
        // With imRufgebiet: the letters in front of its area digit (its country's prefix; "W" for
        // a call of a US possession, whose digit names a district of the mainland) and the area's
        // prefix, those letters and the digit.
        QString landVorn;
        QString gebietVorn;
    };
    Lesart AufloesungsLesart(const QString& call) const;
    // A part that tells how a station works and names no entity: a call-suffix rule's text, or
    // QRP and QRPP.
    bool IstBetriebsZusatz(QStringView teil) const;
    // teil, one letter behind the call ruf, may be a prefix of its own (F, G, I, K, N, W): no
    // designator, and no letter the analysis keeps with a prefix of two parts (FO/F, JD/M).
    bool IstPrefixBuchstabe(QStringView ruf, QStringView teil) const;
    // A call with one letter behind it (and designators after that: FT5ZU/G, E51ABC/N/P): the
    // call and the letter. False for any other form.
    bool GebietsForm(const QString& call, QString& ruf, QChar& buchstabe) const;
    // The texts "prefix/letter" a territory of two parts could be written as from a call of its
    // home prefix, longest first: every beginning of the call with the letter behind it
    // (FT5ZU/G gives FT5Z/G, FT5/G, FT/G, F/G).
    static QStringList GebietsKandidaten(const QString& ruf, QChar buchstabe);
    // The key of a territory the country file reaches from a prefix that is no territory's text
    // of today (FR5ZQ/G, FR5IZ/E and FR5ZU/T: Réunion's calls on the islands that were
    // administered from it); empty for any other.
    static QString GebietsAlias(QStringView vorn, QChar buchstabe);

    // Rules 1 to 18; an index outside is ignored (set) or reads rule 18 (get).
    void setCallSuffix(int i, const TCallSuffix& cs);
    TCallSuffix getCallSuffix(int i) const;
    void resetCallSuffix();

    // Individual calls that count everywhere with the suffix "A" (a setting; empty by default).
    const QStringList& EinzelCallsA() const { return m_EinzelCallsA; }
    void setEinzelCallsA(const QStringList& calls) { m_EinzelCallsA = calls; }
    static QStringList StandardEinzelCallsA() { return {}; }
    // Kept per user in the registry store, ";"-separated, value "EinzelCallsA" under the
    // program's key; false when nothing is stored (the list keeps its value).
    bool LeseEinzelCallsA();
    bool SchreibeEinzelCallsA() const;

    // While on, the DXCC choice may show its dialog.
    bool GlobPrefixMenue() const { return m_GlobPrefixMenue; }
    void setGlobPrefixMenue(bool b) { m_GlobPrefixMenue = b; }

    // The program-wide cache of DXCC key, ADIF number and country lines (sorted, no duplicates);
    // none until the first cached lookup creates it.
    QStringList* TSCacheAdifCountry(bool erzeugen);
    // Forgets the DXCC cache and the kept entity lists, for a prefix table that was replaced.
    void VergissListen();

    // ADIF numbers and names.
    // The entity key of the number written in Nr, as stored (padded with blanks); empty for no
    // whole number or one outside 1 to 522.
    QString ADIFNr2DXCC(const QString& Nr) const;
    QString ADIFNrInt2DXCC(int b) const;
    // True when s (without blanks) is an entity key of the table, of today or of before.
    bool IstDXCCSchluessel(const QString& s) const;
    QString PrefixDeutsch(const QString& PrefName) const;
    // The DXCC (dxcc_wae) or WAE entities as "key;country;mark" lines added to ts.
    void getPrefixListe(QStringList& ts, bool mitDel, bool dxcc_wae, bool mitLand, bool mitDelKennung);
    bool FindeInPrefixListe(
        const QString& name, const QStringList& tsprefixe, bool mitDel, int& prefindex) const;

private:
    QString ZerlegeCall(const QString& s, bool heimatCall) const;
    // (A', B') of two parts.
    std::pair<QString, QString> OrdneTeile(const QString& A, const QString& B) const;
    QString zweiTeile(const QString& p1, const QString& p2, bool heimatCall) const;

    std::array<TCallSuffix, AnzahlCallSuffixe> CallSuffixe;
    std::unique_ptr<QStringList> PrefixListeMitDel;
    std::unique_ptr<QStringList> PrefixListeOhneDel;
    QSet<QString> m_schluessel;
    bool m_GlobPrefixMenue = true;
    std::unique_ptr<QStringList> m_TSCacheAdifCountry;
    QStringList m_EinzelCallsA;
};

extern TToPrefix ToPrefix;
