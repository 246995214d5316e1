#pragma once
// Renders the entities' small flags from a folder of country-flag SVG files named by their
// lower-case ISO code ("de.svg"), as PNG pictures of the size the lists draw a flag in.

#include "SeedModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class FlagSource
{
public:
    // The cell of a list row holds a flag of 26 x 17 pixels.
    static constexpr int Width = 26;
    static constexpr int Height = 17;

    // The file name (without folder) of an entity's flag: its ISO code, or the flag of its part
    // of the United Kingdom, which the entity list files under one code or a private one; for a
    // deleted entity the flag it flew where the source holds it as it was, else none.
    static QString fileOf(const DxccEntity& e);
    // One picture per entity with a flag file in folder, the current entities' first; a file
    // that is there but cannot be rendered fails the run, a missing one is noted.
    static bool render(const QString& folder, const std::vector<DxccEntity>& entities,
        std::vector<FlagPicture>& out, QStringList& notes, QString* error);
    // One SVG as a PNG of Width x Height; empty when the SVG cannot be read.
    static QByteArray renderSvg(const QByteArray& svg);
};
