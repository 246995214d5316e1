// Typed single-line field: numeric writes through the picture mask, typed reads per value type,
// the decimal reading, the selection list and its file.
#include "base/pzstring.h"
#include "platform/Real48.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One text and the number it must read as; unreadable texts read as 0.
struct EditLeseFall
{
    const char* text;
    double wert;
};

} // namespace

TEST(TpzEdit, DecimalReading)
{
    // A comma, if present, is the decimal sign and dots before it only group. Without a comma a
    // single dot is the decimal sign, so "3.5" is 3.5 but "1.234.567" is unreadable.
    const EditLeseFall faelle[] = {
        { "12,5", 12.5 },
        { "-7,5", -7.5 },
        { "12,05", 12.05 },
        { "1,", 1 },
        { "-0,5", -0.5 }, // the sign is the text's, not the integer part's
        { "-,25", -0.25 },
        { ",5", 0.5 },
        { "1.234,5", 1234.5 }, // dots before a decimal comma group thousands
        { "-1.234.567,25", -1234567.25 },
        { "3.5", 3.5 },
        { " 3.5", 3.5 },
        { "-.5", -0.5 },
        { "1e3", 0 },
        { "abc", 0 },
        { "", 0 },
        { "1,2,3", 0 },
        { "1-2", 0 },
        { "1.234.567", 0 },
        { "--5,5", 0 },
    };
    for (const EditLeseFall& f : faelle) {
        SCOPED_TRACE(f.text);
        // Starts at 99, so an expected 0 proves that the reader wrote the result and did not just
        // leave the variable alone.
        double v = 99;
        TpzEdit::LeseDezimal(QString::fromUtf8(f.text), v);
        EXPECT_DOUBLE_EQ(v, f.wert);
        TpzEdit e;
        e.DataType = dtDouble;
        e.setText(QString::fromUtf8(f.text));
        double x = 99;
        // The return value is 0 for unreadable texts such as "abc" too, so it does not tell them
        // from a real zero.
        EXPECT_EQ(e.GetValueX(x), 0);
        EXPECT_DOUBLE_EQ(x, f.wert);
    }
}

TEST(TpzEdit, NumericWritesByTypeAndMask)
{
    struct Fall
    {
        pzeditdatatype typ;
        const char* maske;
        double wert;
        const char* text;
    };
    // The value is first brought into the field's type, then formatted. 300 as a byte is 300 - 256
    // = 44, and 70000 as a word is 70000 - 65536 = 4464. The mask sets the decimal places and the
    // decimal sign, so 2.5 gives "2,50000" under a mask with a comma and five places.
    const Fall faelle[] = {
        { dtLongint, "##########", 1234, "1234" },
        { dtLongint, "###", 1234, "***" }, // overflow form of the mask
        { dtLongint, "", -42, "-42" },
        { dtInteger, "#####", 7, "7" },
        { dtByte, "", 300, "44" }, // a byte holds the low eight bits
        { dtWord, "", 70000, "4464" },
        { dtDouble, "", 3.5, "3.50" },
        { dtSingle, "####.###", 2.25, "2.250" },
        { dtSingle, "##########,#####", 2.5, "2,50000" },
        { dtReal, "", 1.0 / 3.0, "0.33" },
        { dtExtended, "", -12.5, "-12.50" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.maske) + " " + std::to_string(f.wert));
        TpzEdit e;
        e.DataType = f.typ;
        e.SetPictureMask(QString::fromLatin1(f.maske));
        e.SetValue(f.wert);
        EXPECT_EQ(e.text().toStdString(), f.text);
        // Setting an empty mask does not clear it: the type's standard mask remains in force,
        // which is where the two decimals of "3.50" come from.
        if (QByteArray(f.maske).isEmpty()) {
            EXPECT_EQ(e.PictureMask(), TpzEdit::StandardMaske(f.typ)); // the default stays
        }
    }

    TpzEdit e;
    e.SetPictureMask(QStringLiteral("99.9"));
    // A 9 in a mask is stored as #, so reading the mask back need not give the text that was set.
    EXPECT_EQ(e.PictureMask(), QStringLiteral("##.#"));

    // Integer overloads are taken in the field's type as well.
    TpzEdit g;
    g.DataType = dtDouble;
    g.SetValue(int32_t(4));
    EXPECT_EQ(g.text(), QStringLiteral("4.00"));
    TpzEdit c;
    c.DataType = dtChar;
    c.setText(QStringLiteral("x"));
    // A character field ignores numeric writes and keeps its text.
    c.SetValue(5.0);
    EXPECT_EQ(c.text(), QStringLiteral("x"));
}

TEST(TpzEdit, SameDoubleWrittenTwiceKeepsTypedText)
{
    TpzEdit e;
    e.DataType = dtDouble;
    e.SetValue(3.5);
    e.setText(QStringLiteral("3,5")); // the user's spelling
    // A real write would produce "3.50" through the standard mask, so the surviving comma shows
    // that the text was not touched.
    e.SetValue(3.5);
    EXPECT_EQ(e.text(), QStringLiteral("3,5"));
    e.setText(QStringLiteral("8,25"));
    double v = 0;
    e.GetValueX(v);
    EXPECT_DOUBLE_EQ(v, 8.25);
    e.SetValue(8.25); // just read: nothing to write
    EXPECT_EQ(e.text(), QStringLiteral("8,25"));
    // A different value does replace the typed text, and it appears in the mask's own form with a
    // dot.
    e.SetValue(9.0);
    EXPECT_EQ(e.text(), QStringLiteral("9.00"));

    TpzEdit x;
    x.DataType = dtExtended;
    x.SetValue(1.5);
    x.setText(QStringLiteral("1,5"));
    x.SetValue(1.5);
    EXPECT_EQ(x.text(), QStringLiteral("1,5"));
}

TEST(TpzEdit, TypedReadsPerType)
{
    struct Fall
    {
        pzeditdatatype typ;
        const char* text;
        int64_t ganz; // into a 32-bit integer
        double reell; // into a double
    };
    // Reading goes through the field's type before the target's. "70000" in a word field is 4464
    // for both targets, "-1" in a byte field is 255, and "0,1" in a single field reaches the
    // double with only float precision. Into an integer, -1234.75 rounds to -1235 and 2.5 to the
    // even 2. A character field gives the code of its first non-blank character, 65 for "A".
    const Fall faelle[] = {
        { dtLongint, "1234", 1234, 1234 },
        { dtLongint, " -17", -17, -17 },
        { dtLongint, "12a", 0, 0 },
        { dtLongint, "1,5", 0, 0 },
        { dtWord, "70000", 4464, 4464 },
        { dtByte, "-1", 255, 255 },
        { dtDouble, "-0,5", 0, -0.5 }, // rounded half to even into an integer
        { dtDouble, "2,5", 2, 2.5 },
        { dtSingle, "0,1", 0, double(0.1f) },
        { dtReal, "-1.234,75", -1235, -1234.75 },
        { dtChar, "  A ", 65, 65 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        TpzEdit e;
        e.DataType = f.typ;
        e.setText(QString::fromUtf8(f.text));
        int32_t i = 99;
        e.GetValueX(i);
        EXPECT_EQ(i, f.ganz);
        double d = 99;
        e.GetValueX(d);
        EXPECT_DOUBLE_EQ(d, f.reell);
    }

    // A Real48 field reads into and writes from the stored six bytes.
    TpzEdit r;
    r.DataType = dtReal;
    r.setText(QStringLiteral("-0,5"));
    Real48::Wert w;
    r.GetValueX(w);
    EXPECT_DOUBLE_EQ(w.toDouble(), -0.5);
    const std::array<uint8_t, 6> minusHalb { 0x80, 0, 0, 0, 0, 0x80 };
    // The raw bytes are compared as well, because a correct round trip through double would not
    // reveal a wrong stored layout.
    EXPECT_EQ(w.bytes, minusHalb);
    r.SetValue(Real48::Wert::from(12.345));
    EXPECT_EQ(r.text(), QStringLiteral("12.35"));

    TpzEdit s;
    s.setText(QStringLiteral("ABCDEFGHIJKL"));
    // Room for eight characters, so the twelve in the field are cut without an error.
    pzstring<8> kurz;
    s.GetValue(kurz);
    EXPECT_EQ(kurz.str(), QStringLiteral("ABCDEFGH"));
    s.setText(QStringLiteral("  q  "));
    QChar c;
    s.GetValue(c);
    EXPECT_EQ(c, QChar(u'q'));
    // Blanks around a character are skipped; a field with blanks only gives the null character.
    s.setText(QStringLiteral("   "));
    s.GetValue(c);
    EXPECT_EQ(c.unicode(), 0);
    QByteArray ansi;
    s.setText(QStringLiteral("Grüße"));
    s.GetValue(ansi);
    // The text arrives with one byte per character. The literal is split because the e is a hex
    // digit and would otherwise be read as part of the \xDF escape.
    EXPECT_EQ(ansi,
        QByteArray("Gr\xFC\xDF"
                   "e"));
}

TEST(TpzEdit, SelectionListOrderAndLimit)
{
    TpzEdit e;
    e.resize(120, 23);
    e.AddAuswahl(QStringLiteral("eins"));
    EXPECT_EQ(e.AuswahlEintraege(), QStringList { QStringLiteral("eins") });
    EXPECT_EQ(e.btnauswahlbox(), nullptr); // one entry: no button
    e.AddAuswahl(QStringLiteral("zwei"));
    ASSERT_NE(e.btnauswahlbox(), nullptr);
    EXPECT_FALSE(e.btnauswahlbox()->isHidden());
    // 120 - 18 - 3 = 99 is the button's left edge.
    EXPECT_EQ(e.btnauswahlbox()->geometry(), QRect(120 - 18 - 3, 0, 18, 20));
    e.AddAuswahl(QStringLiteral("eins")); // promoted, no duplicate
    EXPECT_EQ(e.AuswahlEintraege(), (QStringList { QStringLiteral("eins"), QStringLiteral("zwei") }));
    e.AddAuswahl(QStringLiteral("Eins")); // case counts
    EXPECT_EQ(e.AuswahlEintraege().size(), 3);
    e.AddAuswahl(QStringLiteral("   ")); // blank: ignored
    EXPECT_EQ(e.AuswahlEintraege().size(), 3);

    // Three entries plus thirty new ones make 33. The newest stands in front, and "29" down to
    // "10" are the twenty that remain.
    for (int i = 0; i < 30; ++i)
        e.AddAuswahl(QString::number(i));
    const QStringList l = e.AuswahlEintraege();
    ASSERT_EQ(l.size(), TpzEdit::kAuswahlMax);
    EXPECT_EQ(l.front(), QStringLiteral("29"));
    EXPECT_EQ(l.back(), QStringLiteral("10")); // least recently used went first

    // Text writes feed the list; an empty one removes it when empty entries are not allowed.
    e.SetValue(QStringLiteral("15"));
    // "15" was already in the list, so it only moves to the front and the size stays the same.
    EXPECT_EQ(e.AuswahlEintraege().front(), QStringLiteral("15"));
    EXPECT_EQ(e.AuswahlEintraege().size(), TpzEdit::kAuswahlMax);
    e.SetValue(QChar(0));
    EXPECT_TRUE(e.text().isEmpty());
    EXPECT_EQ(e.AuswahlEintraege().size(), TpzEdit::kAuswahlMax); // characters leave the list
    e.SetValue(QString());
    // Both pointers are null from here on, so they have to be fetched anew after such a write and
    // not kept.
    EXPECT_EQ(e.auswahlbox(), nullptr);
    EXPECT_EQ(e.btnauswahlbox(), nullptr);
}

TEST(TpzEdit, SelectionButtonDropsListAndCopiesChoice)
{
    QWidget form;
    form.resize(200, 80);
    TpzEdit e(&form);
    e.setGeometry(10, 10, 120, 23);
    TpzEdit anderes(&form);
    anderes.setGeometry(10, 40, 120, 23);
    form.show();
    e.AddAuswahl(QStringLiteral("alt"));
    e.AddAuswahl(QStringLiteral("neu"));
    e.InitEnterExit();
    // The list and its button take turns: opening one hides the other, and closing the popup
    // reverses this.
    e.btnauswahlbox()->click();
    ASSERT_NE(e.auswahlbox(), nullptr);
    EXPECT_TRUE(e.auswahlbox()->isVisible());
    EXPECT_TRUE(e.btnauswahlbox()->isHidden());
    emit e.auswahlbox()->textActivated(QStringLiteral("alt"));
    EXPECT_EQ(e.text(), QStringLiteral("alt"));
    e.auswahlbox()->hidePopup();
    EXPECT_FALSE(e.auswahlbox()->isVisible());
    EXPECT_FALSE(e.btnauswahlbox()->isHidden());

    // Leaving the field hides the list and shows the button again.
    e.setFocus();
    e.auswahlbox()->show();
    QApplication::setActiveWindow(&form);
    anderes.setFocus();
    // Sent by hand, so leaving the field is noticed even where the platform does not really
    // activate the window.
    emit qApp->focusChanged(&e, &anderes);
    EXPECT_FALSE(e.auswahlbox()->isVisible());
    EXPECT_FALSE(e.btnauswahlbox()->isHidden());
}

TEST(TpzEdit, ListFile)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("auswahl.txt"));
    {
        // The inner block closes the file, so its contents are on disk before LoadAuswahl opens
        // it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 25; ++i)
            f.write(QByteArray::number(i) + '\n');
    }
    TpzEdit e;
    e.LoadAuswahl(datei, 8, false);
    EXPECT_TRUE(e.LeerErlaubt);
    EXPECT_EQ(e.AuswahlEintraege().size(), 25); // no limit while loading
    ASSERT_NE(e.btnauswahlbox(), nullptr);
    e.AddAuswahl(QStringLiteral("x"));
    // The limit is not enforced down to kAuswahlMax: 25 plus one new minus one old stays 25.
    EXPECT_EQ(e.AuswahlEintraege().size(), 25); // one insertion removes one entry

    const QString aus = dir.filePath(QStringLiteral("aus.txt"));
    e.SaveAuswahl(aus);
    TpzEdit f;
    f.LoadAuswahl(aus, 8, false);
    // List equality includes the order, so the file must keep the most recent entry first.
    EXPECT_EQ(f.AuswahlEintraege(), e.AuswahlEintraege());

    TpzEdit leer;
    leer.LeerErlaubt = true;
    leer.AddAuswahl(QStringLiteral(" "));
    const QString nichts = dir.filePath(QStringLiteral("nichts.txt"));
    // With nothing but a blank offered, saving creates no file at all, not an empty one.
    leer.SaveAuswahl(nichts);
    EXPECT_FALSE(QFile::exists(nichts));

    TpzEdit fehlt;
    // A missing file leaves the field as it was: LeerErlaubt stays false and no list is created.
    fehlt.LoadAuswahl(dir.filePath(QStringLiteral("fehlt.txt")), 8, false);
    EXPECT_FALSE(fehlt.LeerErlaubt);
    EXPECT_EQ(fehlt.auswahlbox(), nullptr);
}
