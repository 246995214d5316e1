// The global helpers every layer uses: the text hook, the German/English choice, the number
// comparison at a fixed precision and the main window's scaling form and progress display.
#pragma once

#include <QString>

class QWidget;
class QProgressBar;
class QLabel;

// Every user-visible text passes here where it is shown; the program has one language.
inline QString Uebersetze(const QString& text)
{
    return text;
}

// The German text of a German/English pair; the English edition only renames database files.
inline QString DeutschOderEnglisch(const QString& deutsch, const QString& /*englisch*/)
{
    return deutsch;
}

// Compares a and b formatted into the zero-filled mask of `digits` places and `decimals` places
// (rounded half up). op: '!' differ, '<' a sorts first, '=' equal, '>' a sorts last; any other
// op gives false. Signs are lost, and numbers too wide for the mask compare as equal.
bool VergleicheFormZahl(double a, double b, int digits, int decimals, QChar op);

// The zero-filled text VergleicheFormZahl compares ("00014,070" for 14.07 with 5 and 3).
QString FormZahlNullgefuellt(double value, int digits, int decimals);

// The main window as the scaling reference; nullptr before it exists.
QWidget* HauptSkalForm();
// The status-bar progress bar and its label; callers run only while the main window exists.
QProgressBar* HauptFortschritt();
QLabel* HauptFortschrittLabel();
// Shows label text and bar at 0 of gesamt; hides and empties both again. Both do nothing without
// a main window.
void HauptFortschrittZeigen(const QString& text, int gesamt);
void HauptFortschrittVerbergen();
