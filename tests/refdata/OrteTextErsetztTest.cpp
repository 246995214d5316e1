// The user place files keep Windows-1252 names: a name the place record cannot hold whole is
// stored with "?", and the notice says how many places that hit and names the first ones.
#include "KarteTestUmgebung.h"

#include "base/TErsetztBericht.h"
#include "refdata/TKarteDBQuelle.h"

namespace {

// One German and one world place from the tables, so both user files are read after them.
class OrteErsetztQuelle : public TKarteDBQuelle
{
public:
    // The source is asked list by list. The world list and the German list get one record apiece,
    // and a request for another list delivers nothing but still reports success.
    bool Orte(enumKarteOrte was, const std::function<void(const TOrtRec&)>& ziel) override
    {
        TOrtRec r;
        r.tag = 1;
        if (was == eKarteOrteWelt2) {
            r.caption = QStringLiteral("Berlin");
            ziel(r);
        }
        if (was == eKarteOrteDL2) {
            r.caption = QStringLiteral("Bonn");
            ziel(r);
        }
        return true;
    }
    bool Leuchttuerme(const std::function<void(const TLighthouseRec&)>&) override { return true; }
    void AdifFarben(const std::function<void(int32_t, int32_t)>&) override { }
};

using OrteTextErsetzt = KarteTest;

// Walks a list from its first record until the step function returns null and copies the names out
// in list order. Records with an empty caption are skipped, and a null start gives an empty
// vector.
std::vector<QString> namen(const TOrtRec* o, const std::function<const TOrtRec*()>& weiter)
{
    std::vector<QString> r;
    for (; o; o = weiter())
        if (!o->caption.str().isEmpty())
            r.push_back(o->caption.str());
    return r;
}

TEST_F(OrteTextErsetzt, NamenMitNichtSpeicherbarenZeichenWerdenGezaehltUndGenannt)
{
    struct Fall
    {
        const char* datei;
        QByteArray inhalt;
        std::vector<QString> gespeichert; // the names of that list, the table's first
        // Counts records, not characters: the first ORTE.TXT case loses two characters in one name
        // and still expects 1.
        int ersetzt;
        const char* genannt; // a line the notice names, empty when none
    };
    // Six hits are one more than the notice names, so the sixth must show up in the count and as
    // "..." but not as a line of its own.
    const QByteArray sechs
        = "A \xe8\xb5\xb5;1;1;1;0;0;\nB \xe8\xb5\xb5;1;1;1;0;0;\nC \xe8\xb5\xb5;1;1;1;0;0;\n"
          "D \xe8\xb5\xb5;1;1;1;0;0;\nE \xe8\xb5\xb5;1;1;1;0;0;\nF \xe8\xb5\xb5;1;1;1;0;0;\n";
    const Fall faelle[] = {
        { "DLORTE.TXT", "# Kommentar\nK\xc3\xb6ln;6.95;50.94;1;0;0;\nlianyi \xe8\xb5\xb5;7;51;1;0;0;\n",
            { "Bonn", QStringLiteral("Köln"), "lianyi ?" }, 1,
            "Zeichen ersetzt 3: \"lianyi \xe8\xb5\xb5;7;51;1;0;0;\" "
            "gespeichert als \"lianyi ?;7;51;1;0;0;\"" },
        { "ORTE.TXT", "\xe6\x9d\x8e\xe6\x98\x8e;116.4;39.9;1;0;0;\n\xe2\x82\xac-Stadt;1;1;1;0;0;\n",
            { "Berlin", "??", QStringLiteral("€-Stadt") }, 1,
            "Zeichen ersetzt 1: \"\xe6\x9d\x8e\xe6\x98\x8e;116.4;39.9;1;0;0;\" "
            "gespeichert als \"??;116.4;39.9;1;0;0;\"" },
        { "ORTE.TXT", sechs, { "Berlin", "A ?", "B ?", "C ?", "D ?", "E ?", "F ?" }, 6,
            "Zeichen ersetzt 5: \"E \xe8\xb5\xb5;1;1;1;0;0;\" gespeichert als \"E ?;1;1;1;0;0;\"\n..." },
        { "ORTE.TXT", "K\xc3\xb6ln;6.95;50.94;1;0;0;\n", { "Berlin", QStringLiteral("Köln") }, 0, "" },
    };
    OrteErsetztQuelle quelle;
    KarteDB().setQuelle(&quelle);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei + (u' ' + QString::fromUtf8(f.inhalt.left(20))).toStdString());
        // Both files go, since a file left from the case before would add its own names and its
        // own notice to this one.
        QDir(daten).remove(QStringLiteral("DLORTE.TXT"));
        QDir(daten).remove(QStringLiteral("ORTE.TXT"));
        const QString pfad = daten + QString::fromLatin1(f.datei);
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt);
        // Closing flushes the bytes to disk before Init reads the file.
        d.close();
        // Emptied before Init, so that the checks below see the messages of this case alone.
        dienst.shown.clear();
        monitor.lines.clear();
        KarteDB().Init(true);
        const bool dl = QString::fromLatin1(f.datei) == u"DLORTE.TXT";
        EXPECT_EQ(dl ? namen(KarteDB().OrteDLFirstRec(), [] { return KarteDB().OrteDLNextRec(); })
                     : namen(KarteDB().OrteFirstRec(), [] { return KarteDB().OrteNextRec(); }),
            f.gespeichert);
        // With nothing replaced there must be no notice. The front() in the failure text is
        // evaluated only if the check fails, that is, when a message exists.
        if (f.ersetzt == 0) {
            EXPECT_TRUE(dienst.shown.empty()) << dienst.shown.front().text.toStdString();
            continue;
        }
        // Ends the test on a wrong count, because the next line takes the first element.
        ASSERT_EQ(dienst.shown.size(), 1u);
        const auto& s = dienst.shown[0];
        EXPECT_EQ(s.ueberschrift, QStringLiteral("Nicht alle Zeichen übernommen"));
        const QString satz = f.ersetzt == 1
            ? QStringLiteral("1 Satz mit Zeichen, die nicht gespeichert werden können")
            : QStringLiteral("%1 Sätze mit Zeichen, die nicht gespeichert werden können").arg(f.ersetzt);
        // The first line of the notice is the file's path and the sentence. The comparison stops
        // at the start because the sentence goes on after these words.
        EXPECT_TRUE(s.text.section(u'\n', 0, 0).startsWith(pfad + QStringLiteral(": ") + satz))
            << s.text.toStdString();
        // In the case with six hits the expected text runs over the line break into "...", which
        // proves that the naming ends after the fifth record.
        EXPECT_TRUE(s.text.contains(QString::fromUtf8(f.genannt))) << s.text.toStdString();
        // The protocol names the same lines.
        EXPECT_TRUE(monitor.lines.join(u'\n').contains(QString::fromUtf8(f.genannt).section(u'\n', 0, 0)));
    }
}

// Large counts carry the German thousands point, and only the first records are named.
TEST(ErsetztBericht, ZaehltAlleUndNenntDieErsten)
{
    TErsetztBericht b;
    EXPECT_EQ(b.satz(), QString());
    // A text that Windows-1252 holds whole, here with ü and €, returns false and leaves the count
    // alone.
    EXPECT_FALSE(b.pruefe(1, QStringLiteral("Jürgen €")));
    // 1000 is the smallest count with a thousands point. The check must go on returning true and
    // counting after the naming limit is reached.
    for (int i = 1; i <= 1000; ++i)
        EXPECT_TRUE(b.pruefe(i, QStringLiteral("赵 %1").arg(i)));
    EXPECT_EQ(b.anzahl(), 1000);
    EXPECT_EQ(b.satz(),
        QStringLiteral(
            "1.000 Sätze mit Zeichen, die nicht gespeichert werden können (als \"?\" gespeichert)."));
    const QStringList z = b.zeilen();
    // The named records plus the closing "..." line.
    ASSERT_EQ(z.size(), TErsetztBericht::genannt + 1);
    EXPECT_EQ(z.front(), QStringLiteral("Zeichen ersetzt 1: \"赵 1\" gespeichert als \"? 1\""));
    EXPECT_EQ(z.back(), QStringLiteral("..."));
}

} // namespace
