// The text form of the settings files: INI sections and "name=value" lines as the settings store
// has always written them, read back as plain text only. A value never decides how it is read:
// the typed forms a generic settings reader would rebuild ("@Variant(…)", "@DateTime(…)" and the
// like, whose stored lengths it trusts) are skipped as damaged instead of being decoded.
//
// Line forms read:
//   [section]          keys below it are section + "/" + name; "[General]" is the top level;
//                      "[]" names no section and "[/x]", "[a/]" have an empty level: each is
//                      damage, and the keys below it go nowhere; text after "]" ("[S]x",
//                      "[S]=1") is damage too, but the heading stands
//   name=value         name: "\" separates key levels, "%XX" and "%UXXXX" are escaped characters;
//                      a name with an empty level ("\Name", "a\") is damage and read nowhere
//   ; or # …           comment
// Value text: surrounding blanks dropped, "…" quotes removed, C escapes (\n, \t, \\, \", \xHH,
// \0 octal) resolved, other bytes UTF-8 (a character beyond U+FFFF is its one 4-byte sequence,
// a lone UTF-16 half an \x escape); "@@" stands for a leading "@", "@String(x)" and
// "@ByteArray(x)" for x, "@Invalid()" for no value.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class RegistryIni
{
public:
    using Werte = QMap<QString, QString>; // full key ("Software/Zorbin/…/Name") to its text

    // A settings file larger than this is not read at all (it cannot be one the program wrote).
    static constexpr qsizetype kHoechstGroesse = 16 * 1024 * 1024;
    // The most damaged lines described; the notice shows no more, and a file of nothing but
    // damage must not cost a text per line.
    static constexpr int kHoechstSchaeden = 10;

    // Reads text into werte; the first kHoechstSchaeden lines that had to be skipped are described
    // in schaeden ("Zeile 3: …"). Returns the number of all skipped lines. Never fails: what
    // cannot be read is left out.
    static qsizetype Lies(const QByteArray& text, Werte& werte, QStringList& schaeden);
    // The file text of werte, readable by Lies (and by the generic INI reader of earlier versions).
    static QByteArray Schreibe(const Werte& werte);

    // One value's text as stored and back; ok false for a typed or otherwise unreadable value.
    static QString LiesWert(const QByteArray& roh, bool& ok);
    static QByteArray SchreibeWert(const QString& wert);
    static QString LiesSchluessel(const QByteArray& roh);
    static QByteArray SchreibeSchluessel(const QString& schluessel);
};
