#pragma once
// Reads a compiled message catalog (the ".mo" files of gettext): a table of original texts and one
// of their translations. The place-name catalogs key each translation by the place's number.
//
//   offset  size  field
//   0       4     magic 0x950412de, in the byte order of the file
//   4       4     revision (major number 0 or 1 in the high half)
//   8       4     N, number of texts
//   12      4     offset of the originals' table
//   16      4     offset of the translations' table
//   table   8 N   per text: length (without the closing zero), offset of its bytes
//
// Texts are UTF-8. An original may carry a context before a 0x04 byte and a plural after a zero
// byte; a translation holds its plural forms separated by zero bytes. Only the first form counts.

#include <QByteArray>
#include <QHash>
#include <QString>

class MessageCatalog
{
public:
    // Every original with its translation; the header entry (an empty original) and empty
    // translations are left out. False with the byte offset on damage.
    static bool read(const QByteArray& data, QHash<QString, QString>& out, QString* error);
};
