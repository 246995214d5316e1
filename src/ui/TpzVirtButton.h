// A small button of the side panel that shows one glyph of a symbol font when that font is
// installed, and otherwise a named picture in the shade that reads on its background.
#pragma once

#include "ui/TpzPaintPanel.h"

#include <QString>
#include <functional>

class QLabel;

class TpzVirtButton : public TpzPaintPanel
{
    Q_OBJECT
public:
    explicit TpzVirtButton(QWidget* owner = nullptr);

    static QString SchriftAssets() { return QStringLiteral("Segoe MDL2 Assets"); }
    static QString SchriftSymbol() { return QStringLiteral("Segoe UI Symbol"); }

    // One known picture: its base name, glyph and size before the caller's factor.
    struct TBildInfo
    {
        const char* name;
        const char* iname;
        char16_t cAssets;
        int breite;
        int hoehe;
    };
    // nullptr for a name outside the table.
    static const TBildInfo* BildInfo(const QString& imgname);
    // The picture shown without a glyph: dark is a white font or a night colour scheme.
    static QString AnzeigeBildname(
        const QString& imgname, const QString& iname, bool dunkel, bool schriftWeiss);

    void SetOnClick(std::function<void(QObject*)> e);
    void SetOnMouseEnter(std::function<void(TpzMousePanel*)> e);
    void SetOnMouseLeave(std::function<void(TpzMousePanel*)> e);
    void SetHint(const QString& s);
    void SetImageName(const QString& s, double skalfaktor);
    void SetCaption(char16_t cAssetc, char16_t cSymbol);

    // Chooses glyph or picture again (after a change of font colour or colour scheme).
    void AktualisiereAnzeige();

    // Whether a font is installed; the screen service asks the font database unless a test
    // stands in.
    std::function<bool(const QString&)> SchriftVorhanden;

    QLabel* lbl = nullptr;
    QLabel* vimg = nullptr;
    char16_t cAssets = 0;
    char16_t csymbol = 0;
    QString iname;
    QString imgname;
    // The picture name shown last ("" while a glyph shows).
    QString AngezeigtesBild() const { return m_bild; }

    void ZeichnePanel(QPainter& p) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Einrichten();
    void GibHandlerWeiter();
    bool Vorhanden(const QString& schrift) const;

    std::function<void(QObject*)> m_onClick;
    QSize m_bildGroesse;
    QString m_bild;
};
