// The label sets whose kind-6 logs carry fewer than the 50 texts of a QSO: a project named after
// one of them writes only the texts its labels print, so a changed QSO keeps its short chain.
#pragma once

#include <QString>

class TEtikettSatz
{
public:
    static constexpr int AlleTexte = 50;
    // How many texts of the chain a kind-6 write lays down for a project of this name: 9, 6 or
    // 2 for the label sets, else all 50. The name is compared as stored, blanks at the ends aside.
    static int Textanzahl(const QString& ProjektName);
};
