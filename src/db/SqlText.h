// The one place where names and values from data become SQL text: identifiers are quoted
// only when they are not a plain word, values become single-quoted literals.
#pragma once

#include <QString>

namespace SqlText {

// A plain word (letter or '_' first, then letters, digits, '_') stays as it is so the usual
// statement shapes are kept; anything else is wrapped in "" with inner " doubled.
QString ident(const QString& name);

// A comma-separated column list with an optional trailing " DESC" or " ASC" per entry; each
// column goes through ident().
QString identList(const QString& columns);

// A value as an SQL literal: single quotes, inner quotes doubled.
QString literal(const QString& value);

// The text with "%", "_" and the backslash escaped by a backslash, so that in a LIKE written
// with ESCAPE '\' they match only themselves.
QString likeMaskiert(const QString& t);

// The smallest text above every text that begins with t (code point order, as SQLite compares
// text); empty when there is none. With it "begins with" becomes a half-open range.
QString naechsterPraefix(const QString& t);

} // namespace SqlText
