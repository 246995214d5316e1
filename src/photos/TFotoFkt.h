// The program-wide photo functions: bringing a picture table up to date (picture flags,
// legacy pictures joined into one picture column, missing thumbnails), the locator cache of
// picture titles, the import of one DXCC photo file, and the viewer, which a higher layer
// installs through FotoHooks.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TdbFoto;

class TFotoFkt
{
public:
    void WandleFotosFuerSQL(
        TdbFoto& dbFoto, const QString& Meld, bool resetalle, bool resetfehlende, bool resetimages);
    bool getLocCache(const QString& Call, QString& Loc) const;
    void SetLocCache(const QString& Call, const QString& Loc);
    // adir ends with the folder separator; the file is adir + fname.
    bool AddDXCCFoto(const QString& adir, const QString& fname);

    // The picture through the viewer of FotoHooks; false when none is installed.
    bool ShowDBFoto(TdbFoto& dbFoto, uint8_t mitslideshow = 1, const QStringList* ListeMitNummern = nullptr,
        const QString& vonWo = QString());
    bool ShowDBFoto_nichtmodal(TdbFoto& dbFoto, uint8_t mitslideshow = 1,
        const QStringList* ListeMitNummern = nullptr, const QString& vonWo = QString());

private:
    std::unique_ptr<QStringList> TSLocCache;
};

TFotoFkt& FotoFkt();
