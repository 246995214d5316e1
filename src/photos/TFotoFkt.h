// The program-wide photo functions: bringing a picture table up to date (picture flags,
// legacy pictures joined into one picture column, missing thumbnails), the locator cache of
// picture titles, the import of one DXCC photo file, and the viewer, which a higher layer
// installs through a hook.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TdbFoto;

class TFotoFkt
{
public:
    // The viewer of a store's current picture; installed by the window layer. mitslideshow 0
    // shows one picture with its back side, 1 adds previous, next and the slideshow, 2 starts
    // with the slideshow colours; ListeMitNummern (may be null) fixes the order of the steps.
    using ViewerHook = std::function<void(TdbFoto& dbFoto, uint8_t mitslideshow,
        const QStringList* ListeMitNummern, const QString& vonWo, bool modal)>;

    void WandleFotosFuerSQL(
        TdbFoto& dbFoto, const QString& Meld, bool resetalle, bool resetfehlende, bool resetimages);
    bool getLocCache(const QString& Call, QString& Loc) const;
    void SetLocCache(const QString& Call, const QString& Loc);
    // adir ends with the folder separator; the file is adir + fname.
    bool AddDXCCFoto(const QString& adir, const QString& fname);

    void setViewer(ViewerHook hook) { m_viewer = std::move(hook); }
    // False when no viewer is installed.
    bool ShowDBFoto(TdbFoto& dbFoto, uint8_t mitslideshow = 1, const QStringList* ListeMitNummern = nullptr,
        const QString& vonWo = QString());
    bool ShowDBFoto_nichtmodal(TdbFoto& dbFoto, uint8_t mitslideshow = 1,
        const QStringList* ListeMitNummern = nullptr, const QString& vonWo = QString());
    bool hatViewer() const { return bool(m_viewer); }

private:
    std::unique_ptr<QStringList> TSLocCache;
    ViewerHook m_viewer;
};

TFotoFkt& FotoFkt();
